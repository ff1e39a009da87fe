// The file layer on Windows: the system's own wildcard enumeration, a shared
// read-only open, and the system's texts for its error codes, all through the
// wide calls, so that any name and any length of path works.
#ifdef _WIN32

#include "Error.h"
#include "FileLayer.h"
#include "core/text/Win32Text.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <windows.h>

namespace pic {

namespace {

[[noreturn]] void ThrowLastError() {
    const DWORD code = GetLastError();
    if (code == ERROR_TOO_MANY_OPEN_FILES) {
        throw SystemError(SystemErrorText(code), Shortage::Resources);
    }
    throw SystemError(SystemErrorText(code));
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

class Win32OpenedFile final : public OpenedFile {
public:
    explicit Win32OpenedFile(Handle handle) : handle_(std::move(handle)) {}

    std::size_t Size() override {
        if (!size_) {
            LARGE_INTEGER size{};
            if (!GetFileSizeEx(handle_.get(), &size)) {
                ThrowLastError();
            }
            size_ = static_cast<std::size_t>(size.QuadPart);
        }
        return *size_;
    }

    std::size_t ReadSome(char* where, std::size_t room) override {
        const DWORD chunk = room > 0x40000000u ? 0x40000000u : static_cast<DWORD>(room);
        DWORD got = 0;
        if (!ReadFile(handle_.get(), where, chunk, &got, nullptr)) {
            ThrowLastError();
        }
        return static_cast<std::size_t>(got);
    }

private:
    Handle handle_;
    std::optional<std::size_t> size_;
};

// A plain file as the listing says is read as it is; anything else is
// asked first, and only a file on disk is read.
std::unique_ptr<OpenedFile> OpenAs(const std::wstring& path, EntryKind kind) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        ThrowLastError();
    }
    Handle handle(opened);
    // A device name such as "CON.KDI" opens a device that may never end.
    if (kind != EntryKind::File && GetFileType(handle.get()) != FILE_TYPE_DISK) {
        throw SystemError(SystemErrorText(ERROR_NOT_SUPPORTED));
    }
    return std::make_unique<Win32OpenedFile>(std::move(handle));
}

class Win32FolderEntries final : public FolderEntries {
public:
    Win32FolderEntries(HANDLE search, const WIN32_FIND_DATAW& first)
        : search_(search), data_(first) {}
    Win32FolderEntries(const Win32FolderEntries&) = delete;
    Win32FolderEntries& operator=(const Win32FolderEntries&) = delete;
    ~Win32FolderEntries() override { FindClose(search_); }

    // An entry whose name finds no memory stays pending for the next call.
    std::optional<FolderEntry> Next() override {
        if (!pending_) {
            if (!FindNextFileW(search_, &data_)) {
                return std::nullopt;
            }
            pending_ = true;
        }
        FolderEntry entry{Utf8FromWide(data_.cFileName)};
        pending_ = false;
        constexpr DWORD kAsked = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                 FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_OFFLINE;
        if ((data_.dwFileAttributes & kAsked) == 0 && !NamesADevice(entry.name)) {
            entry.kind = EntryKind::File;
        }
        return entry;
    }

    // A listed name the system takes for a device by its plain path
    // ("CON.KDI") is opened in the literal form, as the file it listed.
    std::unique_ptr<OpenedFile> Open(const FolderEntry& entry,
                                     const std::string& path) const override {
        if (NamesADevice(entry.name)) {
            // Only the folder is made full: the system makes "…\CON.KDI" "\\.\CON".
            const std::string folder = path.substr(0, path.size() - entry.name.size());
            return OpenAs(LiteralWidePath(folder) + WideFromUtf8(entry.name), entry.kind);
        }
        return OpenAs(WidePath(path), entry.kind);
    }

private:
    HANDLE search_;
    WIN32_FIND_DATAW data_;
    bool pending_ = true; // data_ holds an entry not yet given
};

class Win32FileLayer final : public FileLayer {
public:
    char Separator() const override { return '\\'; }

    // Every attribute is admitted, folders included. The basic information
    // leaves out the short name, and the large fetch takes many entries a call.
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        WIN32_FIND_DATAW first;
        const HANDLE search =
            FindFirstFileExW(WidePath(pattern).c_str(), FindExInfoBasic, &first,
                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return std::make_unique<Win32FolderEntries>(search, first);
    }

    void CheckFolder(const std::string& folder) override {
        const DWORD attributes =
            GetFileAttributesW(WidePath(folder.empty() ? "\\" : folder).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            ThrowLastError();
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw SystemError(SystemErrorText(ERROR_DIRECTORY));
        }
        const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
        WIN32_FIND_DATAW first;
        const HANDLE search =
            FindFirstFileW(WidePath(folder + (separated ? "*" : "\\*")).c_str(), &first);
        if (search == INVALID_HANDLE_VALUE) {
            // A root with nothing in it has not even "." to list.
            if (GetLastError() != ERROR_FILE_NOT_FOUND) {
                throw UnlistableFolder(SystemErrorText(GetLastError()));
            }
            return;
        }
        FindClose(search);
    }

    std::string FolderOnDisk(const std::string& folder) override {
        const std::wstring full = FullWidePath(WideFromUtf8(folder.empty() ? "\\" : folder));
        // A share's or a literal path's leading "\\" stays; any other run
        // of separators is one, and none ends the path but a root's.
        std::wstring path = full.substr(0, std::min<std::size_t>(full.size(), 2));
        for (std::size_t i = path.size(); i < full.size(); ++i) {
            if (full[i] != L'\\' || path.back() != L'\\') {
                path += full[i];
            }
        }
        const bool root = path.size() <= 3 && path.size() >= 2 && path[1] == L':';
        if (!root && path.size() > 1 && path.back() == L'\\') {
            path.pop_back();
        }
        return Utf8FromWide(path);
    }

    bool EntryExists(const std::string& path) override {
        return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        return OpenAs(WidePath(path), EntryKind::Unknown);
    }
};

} // namespace

FileLayer& SystemFileLayer() {
    static Win32FileLayer layer;
    return layer;
}

} // namespace pic

#endif // _WIN32
