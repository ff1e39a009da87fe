#include "DeviceSearch.h"

#include "MatchInfoBlock.h"
#include "SeriesFilter.h"

namespace pic {

void DeviceSearch::RunSearch(const std::string& deviceFolder, SeriesChoice series,
                             const CriteriaSet& criteria, ResultList& results) {
    const std::string folderPrefix = deviceFolder + files_.Separator();
    const std::unique_ptr<FolderEntries> entries = files_.Enumerate(folderPrefix + "*.KDI");
    if (!entries) {
        return;
    }
    while (const std::optional<std::string> name = entries->Next()) {
        if (!SeriesAdmits(series, *name)) {
            continue;
        }
        const InfoBlock block = reader_.ReadInfoBlock(folderPrefix + *name);
        if (const std::optional<MatchedValues> values = MatchInfoBlock(block, criteria)) {
            results.Append(DeviceMatch{*name, *values});
        }
    }
}

} // namespace pic
