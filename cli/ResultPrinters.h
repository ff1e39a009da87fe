#pragma once

#include "core/EntryVerdict.h"
#include "core/ResultList.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace pic::cli {

enum class OutputFormat {
    Names, // a name a line (with --explain: NAME, a tab, the verdict)
    Csv,   // a header row, then a name and the ten value texts a row (with --explain: a verdict
           // column after the name)
    Json,  // JSON Lines: an object per device (with --explain: per entry, with a "verdict" object)
};

// pic-search's output. Without --explain it is the search's result list:
// each listed device is written the moment it is found. With --explain it is
// the search's verdict sink: each entry of the folder is written with its
// verdict. Lines are flushed one by one when `flushEachLine` (someone
// watches, or a script asked for it), else in blocks.
class ResultPrinter final : public ResultList, public VerdictSink {
public:
    ResultPrinter(std::FILE* out, OutputFormat format, bool explain, bool flushEachLine);
    void Append(const DeviceMatch& match) override;
    void Verdict(std::string_view name, const EntryVerdict& verdict) override;

private:
    void WriteLine();

    std::FILE* out_;
    OutputFormat format_;
    bool explain_;
    bool flushEachLine_;
    std::string line_;
};

// A CSV field, quoted as RFC 4180 asks when it holds a comma, a quotation
// mark, CR or LF.
std::string CsvField(std::string_view text);

} // namespace pic::cli
