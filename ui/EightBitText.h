#pragma once

#include "core/text/Utf16.h"

#include <QString>
#include <string_view>

namespace pic::ui {

// The program's UTF-8 text (file names, messages), for showing. Bytes that
// are not UTF-8 come from the device files of a Windows installation (a
// value quoted in a message, a name), so they read as Windows-1252: every
// byte shows as a character, none is dropped.
inline QString FromEightBit(std::string_view text) {
    return QString::fromStdU16String(Utf16FromUtf8(text, Windows1252Characters));
}

} // namespace pic::ui
