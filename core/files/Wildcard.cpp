#include "Wildcard.h"

#include "core/text/AsciiCase.h"

namespace pic {

bool WildcardMatchNoCase(std::string_view mask, std::string_view name) {
    // The common mask, "*" and a plain ending ("*.KDI"), is an ending's compare.
    if (mask.starts_with('*') && mask.find_first_of("*?", 1) == std::string_view::npos) {
        const std::string_view ending = mask.substr(1);
        return name.size() >= ending.size() &&
               AsciiEqualNoCase(name.substr(name.size() - ending.size()), ending);
    }
    // Greedy match with one backtrack point: the last "*" seen. Linear for
    // masks with one "*", at worst quadratic, never exponential.
    std::size_t m = 0;
    std::size_t n = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || AsciiUpper(mask[m]) == AsciiUpper(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

} // namespace pic
