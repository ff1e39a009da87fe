/*
 * Converts through UTF-16 and back, reading undecodable runs in the ANSI code page.
 */
#include "DeviceText.h"
#include "Utf16.h"
#include "Win32Text.h"

namespace pic {

std::string Utf8FromDeviceText(std::string_view bytes) {
    return Utf8FromUtf16(Utf16FromUtf8(bytes, AnsiCodePageCharacters));
}

} // namespace pic
