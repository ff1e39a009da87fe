#include "DeviceSearch.h"

#include "Error.h"
#include "SeriesFilter.h"

namespace pic {

void DeviceSearch::RunSearch(const std::string& deviceFolder, SeriesChoice series,
                             const CriteriaSet& criteria, ResultList& results,
                             VerdictSink* verdicts) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    while (const std::optional<std::string> name = entries->Next()) {
        if (!SeriesAdmits(series, *name)) {
            if (verdicts != nullptr) {
                verdicts->Verdict(*name, {.kind = EntryVerdict::Kind::Series});
            }
            continue;
        }
        InfoBlock block;
        BlockMatch match;
        try {
            block = reader_.ReadInfoBlock(folderPrefix + *name);
            match = ScanInfoBlock(block, criteria);
        } catch (const Error& e) {
            if (verdicts != nullptr) {
                verdicts->Verdict(*name, {.kind = EntryVerdict::Kind::Error, .message = e.what()});
            }
            throw;
        }
        if (match.outcome == BlockMatch::Outcome::Met) {
            results.Append(DeviceMatch{*name, match.values});
            if (verdicts != nullptr) {
                verdicts->Verdict(*name,
                                  {.kind = EntryVerdict::Kind::Listed, .values = &match.values});
            }
        } else if (verdicts != nullptr) {
            verdicts->Verdict(*name, Explain(match, block, criteria));
        }
    }
}

EntryVerdict DeviceSearch::Explain(const BlockMatch& match, InfoBlock block,
                                   const CriteriaSet& criteria) {
    const BlockLocation location = LocateInfoBlock(reader_.Lines());
    if (location.problem != BlockLocation::Problem::None) {
        const bool noEnd = location.problem == BlockLocation::Problem::NoEndMarker;
        return {.kind = EntryVerdict::Kind::NoBlock,
                .missing = kEndMarker,
                .below = noEnd ? std::string_view() : kStartMarker};
    }
    const std::size_t feature = match.feature;
    if (match.outcome == BlockMatch::Outcome::BelowMinimum) {
        return {.kind = EntryVerdict::Kind::BelowMinimum,
                .feature = feature,
                .value = match.value,
                .minimum = criteria[feature].minimum};
    }
    if (feature > 0 && KeyLineAbove(block, criteria[feature].key, match.previousKeyLine)) {
        return {.kind = EntryVerdict::Kind::KeyOutOfOrder,
                .feature = feature,
                .line = location.first + match.previousKeyLine + 1};
    }
    return {.kind = EntryVerdict::Kind::KeyMissing, .feature = feature};
}

} // namespace pic
