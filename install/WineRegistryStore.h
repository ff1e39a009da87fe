#pragma once

#include "RegistryStore.h"
#include "WineRegistryFile.h"
#include "core/files/FileLayer.h"

#include <map>
#include <string>

namespace pic {

// The current user's hive of a Wine prefix: its user.reg, read afresh each
// time a key is opened and never written. The file keeps no access rights,
// so every mask opens a key that exists. The file is read through `files`.
class WineRegistryStore final : public RegistryStore {
public:
    WineRegistryStore(std::string prefix, FileLayer& files)
        : prefix_(std::move(prefix)), files_(files) {}

    std::optional<Key> OpenKey(const std::string& path, std::uint32_t access) override;
    std::optional<RegistryValueInfo> QueryValueInfo(Key key, const std::string& name) override;
    std::optional<RegistryValue> QueryValue(Key key, const std::string& name,
                                            std::uint32_t bufferSize) override;
    void CloseKey(Key key) override;

private:
    std::string prefix_;
    FileLayer& files_;
    std::map<Key, WineKey> open_;
    Key nextKey_ = 1;
};

} // namespace pic
