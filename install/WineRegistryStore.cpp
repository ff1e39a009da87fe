/*
 * Answers registry queries from the text of a prefix's user.reg. Opening a key parses the file and
 * keeps a copy of that key's values under a new handle; the queries then read only this copy until
 * the key is closed. A change to the file is therefore seen only by opening the key again.
 */
#include "WineRegistryStore.h"

#include "core/files/Error.h"

#include <limits>

namespace pic {

std::optional<RegistryStore::Key> WineRegistryStore::OpenKey(const std::string& path,
                                                             std::uint32_t /*access*/) {
    std::vector<char> buffer;
    std::size_t length = 0;
    try {
        // The file layer refuses FIFOs and devices, so a hostile prefix
        // cannot make the lookup block.
        length = files_.ReadWhole(prefix_ + "/user.reg", buffer);
    } catch (const SystemError&) {
        return std::nullopt;
    }
    std::optional<WineKey> key = FindWineKey(std::string_view(buffer.data(), length), path);
    if (!key) {
        return std::nullopt;
    }
    // Handles count up from 1 and are not reused after closing, so a stale one finds no entry.
    const Key handle = nextKey_++;
    open_.emplace(handle, std::move(*key));
    return handle;
}

std::optional<RegistryValueInfo> WineRegistryStore::QueryValueInfo(Key key,
                                                                   const std::string& name) {
    const auto open = open_.find(key);
    const RegistryValue* value = open == open_.end() ? nullptr : open->second.Find(name);
    // An unknown handle and a missing name both give nothing, as does a size that would not fit
    // the 32-bit field.
    if (value == nullptr || value->data.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return RegistryValueInfo{value->type, static_cast<std::uint32_t>(value->data.size())};
}

std::optional<RegistryValue> WineRegistryStore::QueryValue(Key key, const std::string& name,
                                                           std::uint32_t bufferSize) {
    const auto open = open_.find(key);
    const RegistryValue* value = open == open_.end() ? nullptr : open->second.Find(name);
    // A buffer of exactly the value's size is enough; a smaller one gives nothing rather than a
    // cut value.
    if (value == nullptr || value->data.size() > bufferSize) {
        return std::nullopt;
    }
    return *value;
}

void WineRegistryStore::CloseKey(Key key) {
    open_.erase(key);
}

} // namespace pic
