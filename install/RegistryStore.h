#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pic {

// Registry value types and access masks, with the numbers the Windows
// registry gives them.
namespace reg {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kExpandSz = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
inline constexpr std::uint32_t kMultiSz = 7;

// The types whose data is text.
inline bool IsStringType(std::uint32_t type) {
    return type == kSz || type == kExpandSz || type == kMultiSz;
}

inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyReadWithoutNotify = 0x20009;
inline constexpr std::uint32_t kKeyQueryValue = 0x1;
} // namespace reg

struct RegistryValueInfo {
    std::uint32_t type = reg::kNone;
    std::uint32_t size = 0; // bytes of data as stored: the room QueryValue needs
};

struct RegistryValue {
    std::uint32_t type = reg::kNone;
    std::vector<char> data;
};

// The four read-only operations on the current user's hive that the lookup
// stands on, with UTF-8 text (names, and the data of string values). Implementations: the Windows
// registry, a Wine prefix's user.reg, and scripted stores in tests.
class RegistryStore {
public:
    using Key = std::uintptr_t;

    virtual ~RegistryStore() = default;

    // Opens a key below the hive's root with the access mask; nothing when
    // it cannot be opened (missing, or the access is refused).
    virtual std::optional<Key> OpenKey(const std::string& path, std::uint32_t access) = 0;

    // The value's type and size without its data; nothing when the query fails.
    virtual std::optional<RegistryValueInfo> QueryValueInfo(Key key, const std::string& name) = 0;

    // The value's type and data, read into a buffer of `bufferSize` bytes
    // (and a string's then given as UTF-8); nothing when the read fails (the
    // value went, or no longer fits).
    virtual std::optional<RegistryValue> QueryValue(Key key, const std::string& name,
                                                    std::uint32_t bufferSize) = 0;

    virtual void CloseKey(Key key) = 0;
};

} // namespace pic
