// The Wine registry file: any text parses without harm, no value holds more
// bytes than the file does, and reading "Path" as text through the registry
// reader gives at most that many bytes or one of its two errors.
#include "core/files/Error.h"
#include "install/RegistryReader.h"
#include "install/WineRegistryFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// One parsed key as a registry store, so the reader's rules run on it.
class ParsedKeyStore final : public pic::RegistryStore {
public:
    explicit ParsedKeyStore(const pic::WineKey& key) : key_(key) {}
    std::optional<Key> OpenKey(const std::string&, std::uint32_t) override { return 1; }
    std::optional<pic::RegistryValueInfo> QueryValueInfo(Key, const std::string& name) override {
        const pic::RegistryValue* value = key_.Find(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return pic::RegistryValueInfo{value->type, static_cast<std::uint32_t>(value->data.size())};
    }
    std::optional<pic::RegistryValue> QueryValue(Key, const std::string& name,
                                                 std::uint32_t bufferSize) override {
        const pic::RegistryValue* value = key_.Find(name);
        if (value == nullptr || value->data.size() > bufferSize) {
            return std::nullopt;
        }
        return *value;
    }
    void CloseKey(Key) override {}

private:
    const pic::WineKey& key_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* path : {"Software\\Farlowe\\KestrelIDE\\Compiler", "A"}) {
        const std::optional<pic::WineKey> key = pic::FindWineKey(text, path);
        if (!key) {
            continue;
        }
        for (const auto& [name, value] : key->values) {
            Require(name.size() <= size);
            Require(value.data.size() <= size);
        }
        ParsedKeyStore store(*key);
        pic::RegistryReader reader(store);
        Require(reader.OpenKeyReadOnly(path));
        try {
            Require(reader.ReadString("Path").size() <= size);
        } catch (const pic::Error& e) {
            const std::string message = e.what();
            Require(message == "Invalid data type for 'Path'" ||
                    message == "Failed to get data for 'Path'");
        }
    }
    return 0;
}
