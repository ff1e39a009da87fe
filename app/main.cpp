// pic-search-tool: the window. It reads no arguments and always exits with 0.
#include "ui/ProgramEntry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Desktops find the icon and name through the installed desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("orbis-pic-search-tool"));
    pic::ui::RunProgram(pic::ui::SystemServices());
    return 0;
}
