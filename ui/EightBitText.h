#pragma once

#include <QString>
#include <string_view>

namespace pic::ui {

// The program's 8-bit text (file names, messages) in the system's encoding,
// for showing: bytes that are not valid there become replacement characters,
// so nothing is ever dropped.
inline QString FromEightBit(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace pic::ui
