#pragma once

#include "install/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// A value as the registry stores it: a string type's bytes are UTF-16LE.
struct StoredValue {
    std::string name;
    std::uint32_t type;
    std::string bytes;
};

// A key of the current user's hive written for one case into the registry
// this build reads (a throwaway Wine prefix's user.reg on Linux, the real
// registry on Windows), and removed with it.
class WrittenKey {
public:
    static constexpr const char* kPath = "Software\\Orbis PIC Search Tests\\Contract";

    explicit WrittenKey(const std::vector<StoredValue>& values);
    WrittenKey(const WrittenKey&) = delete;
    WrittenKey& operator=(const WrittenKey&) = delete;
    ~WrittenKey();

    // The build's store, reading the hive the key was written to.
    RegistryStore& Store();

private:
    struct Hive;
    std::unique_ptr<Hive> hive_;
};

} // namespace pic::test
