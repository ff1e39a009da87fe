// pic-search on POSIX: the arguments are the system's bytes, UTF-8 by
// convention.
#include "PicSearchProgram.h"
#include "core/files/Environment.h"
#include "core/search/DeviceSearch.h"
#include "core/search/HeapArenas.h"

int main(int argc, char* argv[]) {
    pic::ShareHeapArenas();
    return pic::cli::RunPicSearch(std::vector<std::string>(argv + 1, argv + argc),
                                  pic::SystemFileLayer(),
                                  pic::EnvironmentVariable(pic::kWorkersVariable));
}
