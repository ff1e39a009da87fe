#pragma once

#include "RegistryStore.h"

#include <optional>
#include <string>

namespace pic {

// Reads values of one key of the current user's hive. Holds at most one open
// key and closes it when done, on every path.
class RegistryReader {
public:
    explicit RegistryReader(RegistryStore& store) : store_(store) {}
    RegistryReader(const RegistryReader&) = delete;
    RegistryReader& operator=(const RegistryReader&) = delete;
    ~RegistryReader() { CloseKey(); }

    // Opens the key read-only, trying KEY_READ, then KEY_READ without
    // KEY_NOTIFY, then KEY_QUERY_VALUE alone; the first success wins.
    bool OpenKeyReadOnly(const std::string& path);

    bool ValueExists(const std::string& name);

    // The value as text, cut at its first NUL; the empty text when it has no
    // data, whatever its type. Throws Error "Failed to get data for '<name>'"
    // or "Invalid data type for '<name>'" (anything but REG_SZ and
    // REG_EXPAND_SZ). Environment references are not expanded.
    std::string ReadString(const std::string& name);

    void CloseKey();

private:
    RegistryStore& store_;
    std::optional<RegistryStore::Key> key_;
};

} // namespace pic
