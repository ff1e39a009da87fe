/*
 * Reads text values through one open key at a time: OpenKeyReadOnly sets the key that the other
 * methods use, and without one they report no value or empty text.
 */
#include "RegistryReader.h"

#include "core/files/Error.h"

#include <algorithm>

namespace pic {

bool RegistryReader::OpenKeyReadOnly(const std::string& path) {
    // Overwriting key_ while a key is open would lose the handle unclosed.
    CloseKey();
    for (std::uint32_t access : {reg::kKeyRead, reg::kKeyReadWithoutNotify, reg::kKeyQueryValue}) {
        key_ = store_.OpenKey(path, access);
        if (key_) {
            return true;
        }
    }
    return false;
}

bool RegistryReader::ValueExists(const std::string& name) {
    return key_ && store_.QueryValueInfo(*key_, name).has_value();
}

std::string RegistryReader::ReadString(const std::string& name) {
    if (!key_) {
        return {};
    }
    const std::optional<RegistryValueInfo> info = store_.QueryValueInfo(*key_, name);
    if (!info || info->size == 0) {
        return {};
    }
    // The size comes from the earlier query, so a value that has outgrown it since fails here and
    // throws.
    const std::optional<RegistryValue> value = store_.QueryValue(*key_, name, info->size);
    if (!value) {
        throw Error("Failed to get data for '" + name + "'");
    }
    if (value->type != reg::kSz && value->type != reg::kExpandSz) {
        throw Error("Invalid data type for '" + name + "'");
    }
    // Data without a NUL is kept whole, since find then returns the end.
    const auto end = std::find(value->data.begin(), value->data.end(), '\0');
    return std::string(value->data.begin(), end);
}

void RegistryReader::CloseKey() {
    if (key_) {
        store_.CloseKey(*key_);
        key_.reset();
    }
}

} // namespace pic
