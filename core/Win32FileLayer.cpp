// The file layer on Windows: the system's own wildcard enumeration, a shared
// read-only open, and the system's texts for its error codes.
#ifdef _WIN32

#include "Error.h"
#include "FileLayer.h"
#include "ReadToEnd.h"

#include <windows.h>

namespace pic {

namespace {

// FormatMessageA returns the length it wrote, or 0 when it has no text for the code, and the
// result is then empty. Inserts are ignored because no arguments are passed for them.
std::string SystemText(DWORD code) {
    char text[1024] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    return std::string(text, length);
}

// Call straight after the failed system call: another call in between may replace the thread's
// last error. The code is read before the throw unwinds and a Handle closes.
[[noreturn]] void ThrowLastError() {
    throw SystemError(SystemText(GetLastError()));
}

// Owns the search handle and closes it once, hence no copies. FindFirstFileA has already delivered
// the first entry, so Next hands that one out before it asks for more.
class Win32FolderEntries final : public FolderEntries {
public:
    Win32FolderEntries(HANDLE search, const WIN32_FIND_DATAA& first)
        : search_(search), data_(first) {}
    Win32FolderEntries(const Win32FolderEntries&) = delete;
    Win32FolderEntries& operator=(const Win32FolderEntries&) = delete;
    ~Win32FolderEntries() override { FindClose(search_); }

    std::optional<std::string> Next() override {
        if (firstPending_) {
            firstPending_ = false;
            return std::string(data_.cFileName);
        }
        if (!FindNextFileA(search_, &data_)) {
            return std::nullopt;
        }
        return std::string(data_.cFileName);
    }

private:
    HANDLE search_;
    WIN32_FIND_DATAA data_;
    bool firstPending_ = true;
};

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { CloseHandle(handle_); }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

class Win32FileLayer final : public FileLayer {
public:
    char Separator() const override { return '\\'; }

    // FindFirstFileA admits entries of every attribute, folders included.
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        WIN32_FIND_DATAA first;
        const HANDLE search = FindFirstFileA(pattern.c_str(), &first);
        // No object is made for a failed search, since its destructor would pass the invalid
        // handle to FindClose.
        if (search == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return std::make_unique<Win32FolderEntries>(search, first);
    }

    void CheckFolder(const std::string& folder) override {
        // An empty folder is looked up as the root of the current drive.
        const DWORD attributes = GetFileAttributesA(folder.empty() ? "\\" : folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            ThrowLastError();
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // The attribute call succeeded, so there is no last error to report and the code is
            // named here.
            throw SystemError(SystemText(ERROR_DIRECTORY));
        }
    }

    std::size_t ReadWhole(const std::string& path, std::vector<char>& buffer) override {
        const HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened == INVALID_HANDLE_VALUE) {
            ThrowLastError();
        }
        const Handle file(opened);
        // A device name such as "CON.KDI" opens a device that may never end.
        if (GetFileType(file.get()) != FILE_TYPE_DISK) {
            throw SystemError(SystemText(ERROR_NOT_SUPPORTED));
        }
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.get(), &size)) {
            ThrowLastError();
        }
        // An empty file returns 0 without a read. The buffer may be longer than the file, so only
        // the returned count tells where its bytes end.
        return ReadToEnd(buffer, static_cast<std::size_t>(size.QuadPart),
                         [&file](char* where, std::size_t room) {
                             // ReadFile counts in 32 bits, so a larger request is cut to 1 GiB and
                             // ReadToEnd asks again: a 3 GiB file takes three full reads.
                             const DWORD chunk =
                                 room > 0x40000000u ? 0x40000000u : static_cast<DWORD>(room);
                             DWORD got = 0;
                             if (!ReadFile(file.get(), where, chunk, &got, nullptr)) {
                                 ThrowLastError();
                             }
                             return static_cast<std::size_t>(got);
                         });
    }
};

} // namespace

// One object without state, built on the first call and shared by all callers.
FileLayer& SystemFileLayer() {
    static Win32FileLayer layer;
    return layer;
}

} // namespace pic

#endif // _WIN32
