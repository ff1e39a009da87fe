/*
 * Creates the test key in the current user's registry through the Windows API and hands out the
 * system's store to read it. Constructor and destructor both delete the whole test root, so two of
 * these objects alive together would remove each other's values.
 */
#include "Utf8Wide.h"
#include "WrittenKey.h"
#include "install/SystemInstallation.h"

#include <stdexcept>
#include <windows.h>

namespace pic::test {

namespace {

constexpr const wchar_t* kTestRoot = L"Software\\Orbis PIC Search Tests";

} // namespace

// Empty, as the registry itself holds the key.
struct WrittenKey::Hive {};

WrittenKey::WrittenKey(const std::vector<StoredValue>& values) : hive_(std::make_unique<Hive>()) {
    // Clears what an interrupted run left behind; the error for a missing tree is ignored.
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kPath).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the test key");
    }
    for (const StoredValue& value : values) {
        RegSetValueExW(key, Wide(value.name).c_str(), 0, value.type,
                       reinterpret_cast<const BYTE*>(value.bytes.data()),
                       static_cast<DWORD>(value.bytes.size()));
    }
    RegCloseKey(key);
}

WrittenKey::~WrittenKey() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
}

RegistryStore& WrittenKey::Store() {
    return SystemRegistry();
}

} // namespace pic::test
