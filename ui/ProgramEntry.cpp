#include "ProgramEntry.h"

#include "QtUserBoxes.h"
#include "install/SystemInstallation.h"

#include <QApplication>

namespace pic::ui {

MainWindowServices SystemServices() {
    static QtUserBoxes boxes;
    return {SystemRegistry(), SystemPathMapper(), SystemFileLayer(), boxes};
}

void RunProgram(const MainWindowServices& services) {
    TfmMain fmMain(services);
    if (fmMain.ProgramEnded()) {
        return;
    }
    fmMain.show();
    QApplication::exec();
}

} // namespace pic::ui
