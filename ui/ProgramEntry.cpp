/*
 * Assembles the services and runs the main window on them.
 */
#include "ProgramEntry.h"

#include "QtUserBoxes.h"
#include "core/files/Environment.h"
#include "install/SystemInstallation.h"

#include <QApplication>

namespace pic::ui {

form::FormServices SystemServices() {
    // Static, so the boxes outlive this call and the services returned can go on using them.
    static QtUserBoxes boxes;
    return {SystemRegistry(), SystemPathMapper(), SystemFileLayer(), boxes,
            form::WindowSearchThreads(EnvironmentVariable(kWorkersVariable))};
}

void RunProgram(const form::FormServices& services) {
    TfmMain fmMain(services);
    // Checked before exec(), as construction may already have ended the program.
    if (fmMain.ProgramEnded()) {
        return;
    }
    fmMain.show();
    QApplication::exec();
}

} // namespace pic::ui
