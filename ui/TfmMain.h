#pragma once

#include "ResultBatch.h"
#include "WindowFont.h"
#include "form/MainForm.h"
#include "form/MainFormView.h"

#include <QWidget>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace pic::ui {

class SeriesCombo;

// The main window on Qt Widgets: the instruction text, the series list, the
// ten criterion rows, Search, and the result list. It draws and forwards
// events; the window's flow is form::MainForm. Creating it runs FormCreate:
// rows, series list, folder lookup and the first search.
class TfmMain : public QWidget, private form::MainFormView {
    Q_OBJECT
public:
    // `font` is the window's: its texts are laid out in it.
    explicit TfmMain(form::FormServices services, const QFont& font = WindowFont(),
                     QWidget* parent = nullptr);
    ~TfmMain() override;

    // Whether the folder lookup ended the program: the window is not to be shown.
    bool ProgramEnded() const { return form_.ProgramEnded(); }

    const std::string& DeviceFolder() const { return form_.DeviceFolder(); }

    // The controls of the layout, named as the window's design names them.
    QListWidget* ListBox1;
    QFrame* Panel1;
    QPushButton* Button1;
    QFrame* Panel2;
    QLabel* Label1;
    SeriesCombo* ComboBox1;
    QFrame* Panel3;

private:
    void BuildLayout(const QFont& font);

    // What the window's flow asks of the view.
    form::CriterionEditors BuildCriterionRows() override;
    void FillSeriesList() override;
    int SeriesPosition() const override;
    form::ResultsView& Results() override { return *results_; }

    std::unique_ptr<ResultBatch> results_;
    form::MainForm form_;
};

} // namespace pic::ui
