#pragma once

#include "CriteriaPanel.h"
#include "UserBoxes.h"
#include "core/DeviceSearch.h"
#include "core/FileLayer.h"
#include "install/PathMapper.h"
#include "install/RegistryStore.h"

#include <QWidget>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace pic::ui {

class SeriesComboBox;

// What the window stands on; the program passes the system's own, tests
// their stand-ins.
struct MainWindowServices {
    RegistryStore& registry;
    const PathMapper& paths;
    FileLayer& files;
    UserBoxes& boxes;
};

// The main window: the instruction text, the series list, the ten criterion
// rows, Search, and the result list. Creating it runs FormCreate: rows,
// series list, folder lookup and the first search.
class TfmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~TfmMain() override;

    // Whether the folder lookup ended the program: the window is not to be shown.
    bool ProgramEnded() const { return programEnded_; }

    const std::string& DeviceFolder() const { return deviceFolder_; }

    // The controls of the layout, named as the window's design names them.
    QListWidget* ListBox1;
    QFrame* Panel1;
    QPushButton* Button1;
    QFrame* Panel2;
    QLabel* Label1;
    SeriesComboBox* ComboBox1;
    QFrame* Panel3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void FormCreate();
    void FormDestroy();
    void Button1Click();
    void ComboBox1Click();
    void RunSearch();

    MainWindowServices services_;
    std::unique_ptr<CriterionEditors> criterionEditors_;
    std::unique_ptr<DeviceSearch> search_; // holds the line list every search reuses
    std::string deviceFolder_;
    bool programEnded_ = false;
    bool centred_ = false;
};

} // namespace pic::ui
