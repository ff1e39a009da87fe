/*
 * Punctuates an error message for display.
 */
#include "ErrorBoxText.h"

namespace pic {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Compared unsigned, so a UTF-8 ending gets its stop too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace pic
