#include "DeviceSearch.h"

#include "InfoLine.h"
#include "SeriesFilter.h"

namespace pic {

std::optional<MatchedValues> MatchInfoBlock(InfoBlock block, const CriteriaSet& criteria) {
    MatchedValues values;
    std::size_t awaited = 0;
    for (std::string_view line : block) {
        const InfoLine info = SplitInfoLine(line);
        const Criterion& criterion = criteria[awaited];
        if (info.key != criterion.key) {
            continue;
        }
        if (criterion.minimum > 0 && InfoValueToInt(info.value) < criterion.minimum) {
            return std::nullopt;
        }
        values[awaited] = info.value;
        if (++awaited == kFeatureCount) {
            return values;
        }
    }
    return std::nullopt;
}

void DeviceSearch::RunSearch(const std::string& deviceFolder, int seriesChoice,
                             const CriteriaSet& criteria, ResultList& results) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    while (const std::optional<std::string> name = entries->Next()) {
        if (!SeriesAdmits(seriesChoice, *name)) {
            continue;
        }
        const InfoBlock block = reader_.ReadInfoBlock(folderPrefix + *name);
        if (const std::optional<MatchedValues> values = MatchInfoBlock(block, criteria)) {
            results.Append(DeviceMatch{*name, *values});
        }
    }
}

} // namespace pic
