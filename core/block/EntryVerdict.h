#pragma once

#include "ResultList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pic {

// What the search decided about one entry of the folder, and why.
struct EntryVerdict {
    enum class Kind {
        Listed,        // every criterion met; `values` holds its value texts, trimmed
        Series,        // the series filter does not admit the name: never opened
        NoBlock,       // no information block: `missing` marker, `below` the other when given
        KeyMissing,    // the block ended while the scan awaited `feature`'s key
        KeyOutOfOrder, // `feature`'s key stands above the key before it, on file line `line`
        BelowMinimum,  // `feature`'s `value` is below `minimum`
        Error,         // the search stops here with `message`
    };
    Kind kind = Kind::Listed;
    std::size_t feature = 0;
    std::size_t line = 0; // 1-based, in the file
    std::string_view value{};
    std::int32_t minimum = 0;
    std::string_view missing{};
    std::string_view below{};
    std::string_view message{};
    const MatchedValues* values = nullptr;
};

// Where the search tells its decisions, entry by entry in folder order, when
// asked to. The views last only for the call.
class VerdictSink {
public:
    virtual ~VerdictSink() = default;
    virtual void Verdict(std::string_view name, const EntryVerdict& verdict) = 0;
};

} // namespace pic
