#pragma once

#include "CriterionEdit.h"
#include "FocusCauses.h"
#include "ResultBatch.h"
#include "SeriesCombo.h"
#include "form/MainForm.h"
#include "form/MainFormView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace pic::win32ui {

// The main window on the Win32 API, with the system's own controls: the
// instruction text, the series list, the ten criterion rows, Search and the
// result list. It draws and forwards events; the window's flow is
// form::MainForm. Creating it makes the window, hidden, and runs FormCreate:
// rows, series list, folder lookup and the first search.
class TfmMain final : private form::MainFormView {
public:
    explicit TfmMain(form::FormServices services);
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;
    ~TfmMain() override;

    // Whether the folder lookup ended the program: the window is not to be shown.
    bool ProgramEnded() const { return form_.ProgramEnded(); }
    const std::string& DeviceFolder() const { return form_.DeviceFolder(); }

    HWND Handle() const { return window_; }
    // Shows the window centred on the screen's work area, and activates it.
    void ShowCentred();
    // Handles a message the event loop took: what the window decides first
    // (Tab and Shift+Tab move the focus through the tab order), the rest
    // translated and dispatched to its window.
    void HandleMessage(const MSG& message);

    // The controls of the layout, named as the window's design names them.
    HWND ListBox1 = nullptr;
    HWND Panel1 = nullptr;
    HWND Button1 = nullptr;
    HWND Panel2 = nullptr;
    HWND Label1 = nullptr;
    std::unique_ptr<SeriesCombo> ComboBox1;
    HWND Panel3 = nullptr;

    const std::vector<std::unique_ptr<CriterionEdit>>& CriterionRows() const { return editors_; }
    const std::vector<HWND>& CriterionLabels() const { return labels_; }
    // ListBox1, Button1, ComboBox1 and the editors, in Tab's order.
    std::vector<HWND> TabOrder() const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleResultList(UINT message, WPARAM wParam);
    std::optional<LRESULT> HandleButton(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildLayout();
    void LayOut();
    void LayOutFrame();
    void LayOutRows();
    void SizeClientTo(int width, int height);
    void ChangeDpi(UINT dpi, const RECT& suggested);
    void Activate(bool active);
    bool PreTranslate(const MSG& message);
    void FocusControl(HWND control, form::FocusCause cause);
    void Search();

    // What the window's flow asks of the view.
    form::CriterionEditors BuildCriterionRows() override;
    void FillSeriesList() override;
    int SeriesPosition() const override { return ComboBox1->Position(); }
    form::ResultsView& Results() override { return *results_; }

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    FocusCauses focusCauses_;
    HWND lastFocus_ = nullptr; // the control that gets the focus back on activation
    std::vector<std::unique_ptr<CriterionEdit>> editors_;
    std::vector<HWND> labels_;
    std::unique_ptr<ResultBatch> results_;
    form::MainForm form_;
};

} // namespace pic::win32ui
