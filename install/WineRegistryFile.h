#pragma once

#include "RegistryStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pic {

// One key of a Wine registry file with its values, as the Windows store
// reports them: strings converted from UTF-16 to UTF-8 (a lone surrogate in
// its three-byte form, as Utf8FromUtf16 keeps it), a terminating NUL counted
// in their size.
struct WineKey {
    std::vector<std::pair<std::string, RegistryValue>> values;

    // The value of that name, without regard to ASCII letter case.
    const RegistryValue* Find(std::string_view name) const;
};

// Looks up a key (its path relative to the hive, without regard to ASCII
// letter case) in the text of a Wine registry file such as user.reg. A key
// exists when it is written or when a key below it is. Nothing when the text
// is not a registry file or holds no such key. Malformed lines are skipped.
std::optional<WineKey> FindWineKey(std::string_view fileText, std::string_view keyPath);

} // namespace pic
