// pic-search-tool: the window. It reads no arguments and always exits with 0.
#include "ui/ProgramEntry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    pic::ui::RunProgram(pic::ui::SystemServices());
    return 0;
}
