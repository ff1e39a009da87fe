/*
 * Valid UTF-8 gathers in a run that the JSON library escapes whole; any other byte first flushes
 * that run, then is escaped by hand, because the library's dump() throws on invalid UTF-8.
 */
#include "JsonText.h"

#include "core/text/Utf8.h"

#include <nlohmann/json.hpp>

namespace pic::cli {

std::string JsonString(std::string_view text) {
    std::string literal = "\"";
    std::size_t run = 0; // the start of the valid run not written yet
    const auto flush = [&](std::size_t end) {
        if (end > run) {
            const std::string escaped =
                nlohmann::json(std::string(text.substr(run, end - run))).dump();
            // dump() adds its own quotes; the first and last characters are dropped.
            literal.append(escaped, 1, escaped.size() - 2);
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        flush(at);
        const auto byte = static_cast<unsigned char>(text[at]);
        constexpr char kHex[] = "0123456789abcdef";
        literal += "\\udc";
        literal += kHex[byte >> 4];
        literal += kHex[byte & 0xF];
        run = ++at;
    }
    flush(text.size());
    literal += '"';
    return literal;
}

} // namespace pic::cli
