/*
 * Puts together the services the form needs, then runs the main window and its message loop.
 */
#include "ProgramEntry.h"

#include "TfmMain.h"
#include "Win32UserBoxes.h"
#include "core/files/Environment.h"
#include "install/SystemInstallation.h"

namespace pic::win32ui {

form::FormServices SystemServices(Win32UserBoxes& boxes) {
    return {SystemRegistry(), SystemPathMapper(), SystemFileLayer(), boxes,
            form::WindowSearchThreads(EnvironmentVariable(kWorkersVariable))};
}

void RunProgram(const form::FormServices& services, Win32UserBoxes& boxes) {
    TfmMain fmMain(services);
    if (fmMain.ProgramEnded()) {
        return;
    }
    boxes.SetOwner(fmMain.Handle());
    fmMain.ShowCentred();
    MSG message;
    // WM_QUIT gives 0 and an error -1; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        fmMain.HandleMessage(message);
    }
    // The window goes when fmMain does, on return, while boxes lives on.
    boxes.SetOwner(nullptr);
}

} // namespace pic::win32ui
