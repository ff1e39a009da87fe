/*
 * Answers registry calls from fields that a test sets, so the code under test can be led through
 * each outcome without a real registry. A successful open raises keysOpen and hands out one fixed
 * key, which the value queries ignore; a close lowers it again, so zero at the end means that
 * opens and closes balanced.
 */
#pragma once

#include "install/RegistryStore.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pic::test {

// A registry of one key whose behaviour a test sets: which masks it
// refuses, which values it holds, whether reading data fails. Counts what the
// code under test did with it.
class ScriptedRegistryStore final : public RegistryStore {
public:
    bool keyExists = true;
    // Compared as whole masks, not bit by bit: refusing 0x20019 still lets 0x20119 through.
    std::set<std::uint32_t> refusedMasks;
    std::map<std::string, RegistryValue> values;
    bool dataReadFails = false;

    std::vector<std::pair<std::string, std::uint32_t>> opensTried;
    int keysOpen = 0;
    int closes = 0;

    std::optional<Key> OpenKey(const std::string& path, std::uint32_t access) override {
        // Recorded before the refusal check, so failed attempts are kept too, in order.
        opensTried.emplace_back(path, access);
        if (!keyExists || refusedMasks.contains(access)) {
            return std::nullopt;
        }
        ++keysOpen;
        return 42;
    }

    std::optional<RegistryValueInfo> QueryValueInfo(Key, const std::string& name) override {
        // Takes no notice of dataReadFails, so a test can have the size reported and the read
        // after it fail.
        const auto value = values.find(name);
        if (value == values.end()) {
            return std::nullopt;
        }
        return RegistryValueInfo{value->second.type,
                                 static_cast<std::uint32_t>(value->second.data.size())};
    }

    std::optional<RegistryValue> QueryValue(Key, const std::string& name,
                                            std::uint32_t bufferSize) override {
        const auto value = values.find(name);
        // A value of exactly bufferSize bytes fits; a longer one gives nothing rather than a cut
        // value.
        if (dataReadFails || value == values.end() || value->second.data.size() > bufferSize) {
            return std::nullopt;
        }
        return value->second;
    }

    void CloseKey(Key) override {
        --keysOpen;
        ++closes;
    }
};

inline RegistryValue Value(std::uint32_t type, const std::string& bytes) {
    return RegistryValue{type, std::vector<char>(bytes.begin(), bytes.end())};
}

} // namespace pic::test
