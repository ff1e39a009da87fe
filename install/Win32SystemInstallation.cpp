// The real registry of the current user, read with the wide calls: names go
// in and text comes out as UTF-8.
#ifdef _WIN32

#include "SystemInstallation.h"
#include "core/text/Utf16.h"
#include "core/text/Win32Text.h"

#include <windows.h>

namespace pic {

namespace {

// The store interface passes keys as its own Key type, so this cast and the reverse one in OpenKey
// carry the HKEY through it unchanged.
HKEY AsHkey(RegistryStore::Key key) {
    return reinterpret_cast<HKEY>(key);
}

// A string value's UTF-16 data as UTF-8.
std::vector<char> Utf8Data(const std::vector<char>& data) {
    // Any terminating NUL in the data is converted along with the text, so it still counts in the
    // result's size.
    const std::string text =
        Utf8FromUtf16(Utf16FromLittleEndian(std::string_view(data.data(), data.size())));
    return {text.begin(), text.end()};
}

class Win32RegistryStore final : public RegistryStore {
public:
    std::optional<Key> OpenKey(const std::string& path, std::uint32_t access) override {
        HKEY key = nullptr;
        // The path is relative to HKEY_CURRENT_USER. Each key opened here holds a system handle
        // until it is passed to CloseKey.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(path).c_str(), 0, access, &key) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        return reinterpret_cast<Key>(key);
    }

    std::optional<RegistryValueInfo> QueryValueInfo(Key key, const std::string& name) override {
        DWORD type = 0;
        DWORD size = 0;
        // With no data buffer the call reports only type and size. For a string the size counts
        // UTF-16 bytes, which is what QueryValue's buffer must hold, not the length of the UTF-8
        // it returns: "C:\" with its NUL is 8 bytes here and 4 there.
        if (RegQueryValueExW(AsHkey(key), WideFromUtf8(name).c_str(), nullptr, &type, nullptr,
                             &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return RegistryValueInfo{type, size};
    }

    std::optional<RegistryValue> QueryValue(Key key, const std::string& name,
                                            std::uint32_t bufferSize) override {
        RegistryValue value;
        value.data.resize(bufferSize);
        DWORD type = 0;
        DWORD size = bufferSize;
        // `size` goes in as the buffer's capacity and comes out as the bytes stored. A value
        // larger than the buffer fails the call and gives nothing.
        if (RegQueryValueExW(AsHkey(key), WideFromUtf8(name).c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(value.data.data()), &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        value.type = type;
        // Cut to the stored bytes before converting, or the unused zeros of a larger buffer would
        // become extra NULs in the text.
        value.data.resize(size);
        if (reg::IsStringType(type)) {
            value.data = Utf8Data(value.data);
        }
        return value;
    }

    void CloseKey(Key key) override { RegCloseKey(AsHkey(key)); }
};

// Windows paths are this system's paths.
class Win32PathMapper final : public PathMapper {
public:
    std::string ToNativePath(const std::string& registryPath) const override {
        return registryPath;
    }
    char Separator() const override { return '\\'; }
};

} // namespace

RegistryStore& SystemRegistry() {
    static Win32RegistryStore store;
    return store;
}

const PathMapper& SystemPathMapper() {
    static const Win32PathMapper mapper;
    return mapper;
}

} // namespace pic

#endif // _WIN32
