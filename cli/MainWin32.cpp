// pic-search.exe: the arguments as the system holds them, UTF-16 (the C
// runtime's wide entry splits them as it splits the 8-bit ones), so that any
// path can be given.
#include "PicSearchProgram.h"
#include "core/files/Environment.h"
#include "core/search/DeviceSearch.h"
#include "core/text/Win32Text.h"

int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(pic::Utf8FromWide(argv[i]));
    }
    return pic::cli::RunPicSearch(arguments, pic::SystemFileLayer(),
                                  pic::EnvironmentVariable(pic::kWorkersVariable));
}
