#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pic {

// One device feature a user can ask a minimum for. The key is the label
// caption, the editor's name and the information-block key, all at once.
struct Feature {
    std::string_view key;
    int step; // amount one up/down step of the feature's editor changes
};

inline constexpr std::size_t kFeatureCount = 10;

// Fixed order: it is also the order the keys must follow in a device's block.
inline constexpr std::array<Feature, kFeatureCount> FeatureTable{{
    {"MAXRAM", 128},
    {"MAXCODE", 256},
    {"PORTS", 1},
    {"ADC", 1},
    {"ADRES", 1},
    {"EEPROM", 32},
    {"UART", 1},
    {"USB", 1},
    {"MSSP", 1},
    {"HPWM", 1},
}};

} // namespace pic
