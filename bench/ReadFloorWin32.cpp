// pic-search-floor.exe [--threads T] DIR: the lean floor on Windows, the
// least a search of DIR must do there: every *.KDI entry, as the basic
// listing with large fetches gives them, opened, read once (at most 4 KiB)
// and closed, on T threads that each take the next; nothing is matched or
// written. The Windows bench measures pic-search.exe against it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
    int threads = 1;
    int arg = 1;
    if (argc == 4 && std::wstring(argv[1]) == L"--threads") {
        threads = std::max(1, _wtoi(argv[2]));
        arg = 3;
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: pic-search-floor [--threads T] DIR\n");
        return 2;
    }
    const std::wstring folder = argv[arg];
    std::vector<std::wstring> paths;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW((folder + L"\\*.KDI").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            paths.push_back(folder + L"\\" + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> total{0};
    const auto readShare = [&] {
        std::vector<char> buffer(4096);
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            const HANDLE file = CreateFileW(paths[i].c_str(), GENERIC_READ, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                continue;
            }
            DWORD got = 0;
            if (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
                total += got;
            }
            CloseHandle(file);
        }
    };
    std::vector<std::thread> others;
    for (int t = 1; t < threads; ++t) {
        others.emplace_back(readShare);
    }
    readShare();
    for (std::thread& thread : others) {
        thread.join();
    }
    return total > 0 || paths.empty() ? 0 : 1;
}
