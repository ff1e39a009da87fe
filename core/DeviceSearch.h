#pragma once

#include "Criteria.h"
#include "EntryVerdict.h"
#include "FileLayer.h"
#include "InfoBlock.h"
#include "MatchInfoBlock.h"
#include "ResultList.h"
#include "SeriesTable.h"

#include <string>

namespace pic {

// The device search with the working state it reuses from file to file and
// from search to search (the read buffer and the line list). It runs on the
// caller's thread; while the files come from the disk rather than the page
// cache, the file layer is asked to fetch the next few admitted ones.
class DeviceSearch {
public:
    explicit DeviceSearch(FileLayer& files = SystemFileLayer()) : files_(files), reader_(files) {}

    // Appends to `results`, in folder order, the name of every "*.KDI" entry
    // of `deviceFolder` that the series choice admits and whose block meets
    // every criterion. A folder that cannot be enumerated gives nothing. A file
    // that cannot be opened, or a compared value that is not a number, throws
    // Error; the names appended before it stay. With `verdicts`, every entry's
    // verdict goes there as it is decided, the error's too before it is thrown.
    void RunSearch(const std::string& deviceFolder, SeriesChoice series,
                   const CriteriaSet& criteria, ResultList& results,
                   VerdictSink* verdicts = nullptr);

private:
    // Reads, matches and reports one admitted entry.
    void Decide(const std::string& folderPrefix, const std::string& name,
                const CriteriaSet& criteria, ResultList& results, VerdictSink* verdicts);
    // Why a block the scan did not accept was passed over.
    EntryVerdict Explain(const BlockMatch& match, InfoBlock block, const CriteriaSet& criteria);

    FileLayer& files_;
    InfoBlockReader reader_;
    bool readsFromDisk_ = true; // until a read shows the page cache serves them
};

} // namespace pic
