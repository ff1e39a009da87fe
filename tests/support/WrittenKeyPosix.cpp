/*
 * Writes the given values as one key of a user.reg file in a temporary folder and hands out a
 * store built on that folder. The store object is built first and the file written after it, so
 * reading belongs after the constructor.
 */
#include "TempFolder.h"
#include "WrittenKey.h"
#include "install/WineRegistryStore.h"

#include <cstdio>

namespace pic::test {

namespace {

// The path with each backslash doubled, as user.reg writes a key's name.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '\\') {
            escaped += c;
        }
    }
    return escaped;
}

// `"name"=hex(type):01,02`, the form that keeps any type and bytes.
std::string ValueLine(const StoredValue& value) {
    char type[16];
    std::snprintf(type, sizeof type, "%x", static_cast<unsigned>(value.type));
    std::string line = "\"" + Escaped(value.name) + "\"=hex(" + type + "):";
    for (std::size_t i = 0; i < value.bytes.size(); ++i) {
        char byte[4];
        // The cast keeps a byte of 0x80 or more from being sign-extended: 0xb5 prints as b5, not
        // ffffffb5.
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(value.bytes[i]));
        line += (i == 0 ? "" : ",") + std::string(byte);
    }
    return line + "\n";
}

} // namespace

struct WrittenKey::Hive {
    // Declared first because the store's initializer calls prefix.str().
    TempFolder prefix;
    WineRegistryStore store{prefix.str(), SystemFileLayer()};
};

WrittenKey::WrittenKey(const std::vector<StoredValue>& values) : hive_(std::make_unique<Hive>()) {
    std::string text = "WINE REGISTRY Version 2\n\n[" + Escaped(kPath) + "] 1700000000\n";
    for (const StoredValue& value : values) {
        text += ValueLine(value);
    }
    hive_->prefix.Write("user.reg", text);
}

WrittenKey::~WrittenKey() = default;

RegistryStore& WrittenKey::Store() {
    return hive_->store;
}

} // namespace pic::test
