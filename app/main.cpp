// pic-search-tool: the window. It reads no arguments and always exits with 0.
#include "core/search/HeapArenas.h"
#include "ui/ProgramEntry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    pic::ShareHeapArenas();
    QApplication application(argc, argv);
    // Desktops find the icon and name through the installed desktop file: on
    // Wayland by the desktop file's name (the app id), on X11 by the window's
    // class (WM_CLASS), which is the application's name and the file's
    // StartupWMClass.
    QCoreApplication::setApplicationName(QStringLiteral("orbis-pic-search-tool"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orbis-pic-search-tool"));
    pic::ui::RunProgram(pic::ui::SystemServices());
    return 0;
}
