// Runs the setup program as a user does, without /S, and reads its first page
// from outside: the window's caption, then every visible control of the page
// as "CLASS: TEXT" in the order the page creates them. It then leaves the
// setup as a user does, Cancel and Yes to the question, and ends with
// "question: TEXT", "exit: CODE" and, after "licence:", the licence text, its
// lines ended by LF, the last one too.
// packaging/check-windows-installer.sh checks what it prints.
//   pic_setup_licence_page SETUP_EXE
// Exits with 1 when the page or the question does not show up, or the setup
// does not end.
#include "WindowReading.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using pic::test::ClassOf;
using pic::test::TextOf;

// A bound for a hang only, long enough for a loaded machine.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) {
            return true;
        }
        Sleep(20);
    }
    return done();
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// A one-line text without the spaces at its end, which nobody sees.
std::wstring AsShown(std::wstring text) {
    while (!text.empty() && text.back() == L' ') {
        text.pop_back();
    }
    return text;
}

// A text's lines ended by LF, whether the control gave CR LF or CR alone,
// the last line too.
std::string WithLineFeeds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out + '\n';
}

// The visible descendants of a window, in the order they were created.
std::vector<HWND> VisibleChildren(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            if (IsWindowVisible(child)) {
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool IsRichEdit(HWND window) {
    return ClassOf(window).rfind(L"RichEdit", 0) == 0 || ClassOf(window).rfind(L"RICHEDIT", 0) == 0;
}

// The page's rich edit control once it holds its text, else null.
HWND FilledRichEdit(HWND window) {
    for (HWND child : VisibleChildren(window)) {
        if (IsRichEdit(child) && !TextOf(child).empty()) {
            return child;
        }
    }
    return nullptr;
}

int Fail(const char* what) {
    std::fprintf(stderr, "pic_setup_licence_page: %s\n", what);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: pic_setup_licence_page SETUP_EXE\n", stderr);
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION setup{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &setup)) {
        return Fail("cannot start the setup program");
    }
    // Whatever happens below, the setup does not outlive this program.
    struct Ending {
        PROCESS_INFORMATION& process;
        ~Ending() {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 99);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    } ending{setup};

    HWND window = nullptr;
    HWND licence = nullptr;
    if (!WaitFor([&] {
            window = pic::test::VisibleWindowOf(setup.dwProcessId, L"#32770");
            return window != nullptr && (licence = FilledRichEdit(window)) != nullptr;
        })) {
        return Fail("no page with a licence text");
    }
    std::printf("window: %s\n", Utf8(AsShown(TextOf(window))).c_str());
    for (HWND control : VisibleChildren(window)) {
        // An icon's text is the ordinal of its resource (0xFFFF, then the number).
        const std::wstring text = AsShown(TextOf(control));
        if (control != licence && !text.empty() && text.front() != L'\xFFFF') {
            std::printf("%s: %s\n", Utf8(ClassOf(control)).c_str(), Utf8(text).c_str());
        }
    }
    const std::string licenceText = WithLineFeeds(Utf8(TextOf(licence)));

    // Cancel, then Yes to "Are you sure you want to quit": posted, as the
    // question holds the setup's thread until it is answered.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
    HWND question = nullptr;
    if (!WaitFor([&] {
            return (question = pic::test::VisibleWindowOf(setup.dwProcessId, L"#32770", window)) !=
                   nullptr;
        })) {
        return Fail("no question after Cancel");
    }
    for (HWND control : VisibleChildren(question)) {
        if (ClassOf(control) == L"Static" && !TextOf(control).empty()) {
            std::printf("question: %s\n", Utf8(AsShown(TextOf(control))).c_str());
        }
    }
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(question, IDYES)));
    if (WaitForSingleObject(setup.hProcess, 20000) != WAIT_OBJECT_0) {
        return Fail("the setup did not end after Cancel and Yes");
    }
    DWORD code = 0;
    GetExitCodeProcess(setup.hProcess, &code);
    std::printf("exit: %lu\nlicence:\n%s", code, licenceText.c_str());
    return 0;
}
