/*
 * Converts through UTF-16 and back, reading undecodable runs as Windows-1252.
 */
#include "DeviceText.h"
#include "Utf16.h"

namespace pic {

std::string Utf8FromDeviceText(std::string_view bytes) {
    return Utf8FromUtf16(Utf16FromUtf8(bytes, Windows1252Characters));
}

} // namespace pic
