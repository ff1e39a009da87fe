#include "TfmMain.h"

#include "Dpi.h"
#include "EditSelection.h"
#include "Panel.h"
#include "WideText.h"
#include "Win32Keys.h"
#include "WindowFont.h"
#include "WindowProcedures.h"
#include "core/text/Win32Text.h"
#include "form/InstructionFit.h"
#include "form/TabOrder.h"
#include "form/WindowDesign.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace pic::win32ui {

namespace {

// Puts `text` on the clipboard as Unicode text, for `owner`.
void CopyToClipboard(HWND owner, const wchar_t* text) {
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return;
    }
    std::memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
}

namespace design = form::design;

constexpr wchar_t kWindowClass[] = L"TfmMain";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

// The list items' height at 96 dots per inch.
constexpr int kItemHeight = 13;

const std::wstring& Instruction() {
    static const std::wstring text = WideFromUtf8(design::kInstruction);
    return text;
}

// A place of the design, at the window's density.
RECT Scaled(const design::Place& place, UINT dpi, int down = 0) {
    return ScaledRect(place.left, place.top + down, place.width, place.height, dpi);
}

HWND CreateControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, HWND parent,
                   DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A label for the system's screen readers, which name a control without a
// text of its own after the label just before it: of no size, as the
// window's design shows none there.
void LabelForScreenReaders(const wchar_t* name, HWND parent) {
    CreateControl(L"STATIC", name, SS_LEFT | SS_NOPREFIX, parent);
}

// A text's size in a font, on one line or wrapped at `width`.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text, int width = 0) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {box.right, box.bottom};
}

// The rectangle moved down by `down` and made taller by `taller`.
RECT Grown(RECT rect, int down, int taller) {
    OffsetRect(&rect, 0, down);
    rect.bottom += taller;
    return rect;
}

} // namespace

TfmMain::TfmMain(form::FormServices services) : form_(services, *this) {
    BuildLayout();
    form_.Dispatch([this] { form_.FormCreate(); });
}

TfmMain::~TfmMain() {
    form_.Dispatch([this] { form_.FormDestroy(); });
    DestroyWindow(window_);
    DeleteObject(font_);
}

void TfmMain::BuildLayout() {
    RegisterWindowClass(kWindowClass, WindowProc, GetSysColorBrush(COLOR_BTNFACE));
    window_ = CreateWindowExW(kExStyle, kWindowClass, WideFromUtf8(design::kCaption).c_str(),
                              kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    dpi_ = GetDpiForWindow(window_);
    font_ = CreateWindowFont(dpi_);

    // Created in Tab's order within each parent: the z-order follows it.
    LabelForScreenReaders(L"Matching devices", window_);
    // A list box shows no text of its own: some screen readers name it by it.
    ListBox1 = CreateControl(L"LISTBOX", L"Matching devices",
                             WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, window_);
    Subclass(ListBox1, [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        return HandleResultList(message, wParam);
    });
    Panel1 = CreatePanel(window_, Bevel::Raised);
    Panel2 = CreatePanel(window_, Bevel::Raised);
    Label1 = CreateControl(L"STATIC", Instruction().c_str(), SS_LEFT | SS_NOPREFIX, Panel2);
    Button1 = CreateControl(L"BUTTON", WideFromUtf8(design::kSearchCaption).c_str(),
                            WS_TABSTOP | BS_PUSHBUTTON, Panel1);
    Subclass(Button1, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return HandleButton(message, wParam, lParam);
    });
    LabelForScreenReaders(L"Series", Panel1);
    ComboBox1 = std::make_unique<SeriesCombo>(
        Panel1, [this] { form_.Dispatch([this] { form_.ComboBox1Click(); }); });
    SetWindowTextW(ComboBox1->Field(), L"ComboBox1");
    Panel3 = CreatePanel(Panel1, Bevel::None);
    results_ = std::make_unique<ResultBatch>(ListBox1);
    lastFocus_ = ListBox1;
    LayOutFrame();
}

form::CriterionEditors TfmMain::BuildCriterionRows() {
    form::CriterionEditors editors;
    for (const Feature& feature : FeatureTable) {
        const std::wstring key = WideFromUtf8(feature.key);
        labels_.push_back(CreateControl(L"STATIC", key.c_str(), SS_LEFT | SS_NOPREFIX, Panel3));
        editors_.push_back(std::make_unique<CriterionEdit>(Panel3, feature, focusCauses_));
        editors.push_back(editors_.back().get());
    }
    SetFontOfTree(Panel3, font_);
    LayOutRows();
    return editors;
}

void TfmMain::FillSeriesList() {
    ComboBox1->SetItems(form::SeriesItems());
    ComboBox1->SelectQuietly(0);
}

std::vector<HWND> TfmMain::TabOrder() const {
    std::vector<HWND> editors;
    for (const auto& editor : editors_) {
        editors.push_back(editor->Handle());
    }
    return form::InTabOrder<HWND>(ListBox1, Button1, ComboBox1->Handle(), editors);
}

// Every control at its design place, scaled to the window's density.
void TfmMain::LayOut() {
    LayOutFrame();
    LayOutRows();
}

// The window and the controls of its design.
void TfmMain::LayOutFrame() {
    SetFontOfTree(window_, font_);
    const design::Place& label = design::kInstructionLabel;
    const int labelWidth = Scaled(label.width, dpi_);
    const SIZE instruction = TextSize(Label1, font_, Instruction(), labelWidth);
    const auto sampleHeight = [&](std::u16string_view sample) {
        return TextSize(Label1, font_, ToWide(sample), labelWidth).cy;
    };
    const form::InstructionLayout fit = form::LayOutInstruction(
        instruction.cy, sampleHeight(form::kOneLineSample), sampleHeight(form::kTwoLinesSample),
        {Scaled(label.top, dpi_), Scaled(label.height, dpi_),
         Scaled(design::kTopPanel.height, dpi_)});
    const int grown = fit.grown;
    SizeClientTo(Scaled(design::kClientWidth, dpi_), Scaled(design::kClientHeight, dpi_) + grown);

    Place(Panel2, Grown(Scaled(design::kTopPanel, dpi_), 0, grown));
    Place(Label1,
          RECT{Scaled(label.left, dpi_), Scaled(label.top, dpi_),
               Scaled(label.left, dpi_) + labelWidth, Scaled(label.top, dpi_) + fit.labelHeight});
    Place(Panel1, Grown(Scaled(design::kLeftPanel, dpi_), grown, 0));
    ComboBox1->SetBounds(Scaled(design::kSeriesField, dpi_), Scaled(kItemHeight, dpi_));
    Place(Panel3, Scaled(design::kRowsPanel, dpi_));
    Place(Button1, Scaled(design::kSearchButton, dpi_));
    Place(ListBox1, Grown(Scaled(design::kResultList, dpi_), grown, 0));
    SendMessageW(ListBox1, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight, dpi_));
}

// The criterion rows on Panel3.
void TfmMain::LayOutRows() {
    for (std::size_t i = 0; i < editors_.size(); ++i) {
        const int top = design::kRowPitch * static_cast<int>(i);
        const SIZE caption = TextSize(labels_[i], font_, WindowText(labels_[i]));
        const int left = Scaled(design::kRowLabelLeft, dpi_);
        const int labelTop = Scaled(top + design::kRowLabelTop, dpi_);
        // As wide as the row's room before its editor, not as the caption's
        // advance: drawn, the glyphs can stand right of their summed advances
        // (2 px for "MAXRAM" at 144 dpi under Wine, with no negative C width
        // to tell), and a label as wide as the advance clips the last stroke.
        const int right = Scaled(design::kRowEditor.left, dpi_);
        Place(labels_[i], RECT{left, labelTop, std::max<LONG>(right, left + caption.cx),
                               labelTop + caption.cy});
        editors_[i]->SetBounds(Scaled(design::kRowEditor, dpi_, top), dpi_);
    }
}

void TfmMain::SizeClientTo(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame drawn may differ from the system's estimate of it (a window
    // manager's frame, a caption not yet scaled): the client area decides.
    RECT client;
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                     outer.bottom - outer.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// On a screen of another density: the place the system suggests, the
// layout and font at the new density.
void TfmMain::ChangeDpi(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    HFONT old = font_;
    font_ = CreateWindowFont(dpi_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
    DeleteObject(old);
}

void TfmMain::ShowCentred() {
    RECT frame;
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void TfmMain::HandleMessage(const MSG& message) {
    if (!PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool TfmMain::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB ||
        (message.hwnd != window_ && !IsChild(window_, message.hwnd)) || KeyDown(VK_CONTROL) ||
        KeyDown(VK_MENU)) {
        return false;
    }
    const std::vector<HWND> order = TabOrder();
    const HWND focus = GetFocus();
    const auto at = std::find_if(order.begin(), order.end(), [focus](HWND control) {
        return control == focus || IsChild(control, focus);
    });
    const int count = static_cast<int>(order.size());
    const int from = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    const bool backwards = KeyDown(VK_SHIFT);
    const int to = backwards ? (from <= 0 ? count - 1 : from - 1) : (from + 1) % count;
    FocusControl(order[static_cast<std::size_t>(to)], form::FocusCause::Keyboard);
    return true;
}

void TfmMain::FocusControl(HWND control, form::FocusCause cause) {
    focusCauses_.Next(cause);
    SetFocus(control);
    focusCauses_.Take(); // unused when the control was focused already
    // Tab into an edit field selects its whole text, as the dialog manager
    // does: the series field's combo box keeps whatever was highlighted.
    const HWND focus = GetFocus();
    if (cause == form::FocusCause::Keyboard && focus != nullptr &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        Select(focus, 0, -1);
    }
}

// Deactivated, the window remembers where its focus was; activated again,
// it gives the focus back there, as a dialog does.
void TfmMain::Activate(bool active) {
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
        return;
    }
    // A minimised window keeps the focus on its frame until it is restored.
    const HWND focus = GetFocus();
    if (IsIconic(window_)) {
        return;
    }
    if (focus == nullptr || focus == window_ || !IsChild(window_, focus)) {
        FocusControl(lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_ : ListBox1,
                     form::FocusCause::WindowRegained);
    }
}

void TfmMain::Search() {
    form_.Dispatch([this] { form_.Button1Click(); });
}

LRESULT CALLBACK TfmMain::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TfmMain>(window, message, lParam);
    if (self == nullptr || self->window_ == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT TfmMain::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (ReflectCommand(wParam, lParam)) {
            return 0;
        }
        break;
    case WM_ACTIVATE:
        Activate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        Activate(true);
        return 0;
    case WM_SYSCOMMAND:
        // Minimised, the system takes the focus from the control before any
        // deactivation tells where it was.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Activate(false);
        }
        break;
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // Closing asks nothing: the event loop ends, and the program after it.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Search: a click, Space (the button's own), or Enter while it has the focus.
// Ctrl+C copies the selected name, as a user keeps a device's name; the
// system's list box copies nothing. Its character (ETX) is no type-ahead.
std::optional<LRESULT> TfmMain::HandleResultList(UINT message, WPARAM wParam) {
    const bool copy = KeyDown(VK_CONTROL) && !KeyDown(VK_MENU) && !KeyDown(VK_SHIFT);
    if (message == WM_CHAR && wParam == 0x03) {
        return 0;
    }
    if (message != WM_KEYDOWN || wParam != 'C' || !copy) {
        return std::nullopt;
    }
    const LRESULT selected = SendMessageW(ListBox1, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        return 0;
    }
    const auto length =
        static_cast<std::size_t>(SendMessageW(ListBox1, LB_GETTEXTLEN, selected, 0));
    std::wstring name(length + 1, L'\0');
    SendMessageW(ListBox1, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(name.data()));
    CopyToClipboard(window_, name.c_str());
    return 0;
}

std::optional<LRESULT> TfmMain::HandleButton(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case kReflectedCommand:
        if (HIWORD(wParam) == BN_CLICKED) {
            Search();
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Search();
            return 0;
        }
        return std::nullopt;
    case WM_CHAR:
        return wParam == L'\r' ? std::optional<LRESULT>(0) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace pic::win32ui
