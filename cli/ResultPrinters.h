#pragma once

#include "core/block/EntryVerdict.h"
#include "core/block/ResultList.h"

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

// How pic-search writes what it finds.
struct PrintStyle {
    OutputFormat format = OutputFormat::Names;
    bool explain = false;
    // Lines flushed one by one (someone watches, or a script asked for it),
    // else in blocks.
    bool flushEachLine = false;
    // Put before each name: the folder and its separator, for full paths.
    std::string pathPrefix;
    char lineEnd = '\n'; // a NUL for xargs -0
};

// pic-search's output. Without --explain it is the search's result list:
// each listed device is written the moment it is found. With --explain it is
// the search's verdict sink: each entry of the folder is written with its
// verdict.
class ResultPrinter final : public ResultList, public VerdictSink {
public:
    ResultPrinter(std::FILE* out, PrintStyle style);
    void Append(const DeviceMatch& match) override;
    void Verdict(std::string_view name, const EntryVerdict& verdict) override;

private:
    void WriteLine();
    std::string Named(std::string_view name) const;
    std::string JsonNameMember(std::string_view name) const;

    std::FILE* out_;
    PrintStyle style_;
    std::string line_;
};

// A CSV field, quoted as RFC 4180 asks when it holds a comma, a quotation
// mark, CR or LF.
std::string CsvField(std::string_view text);

} // namespace pic::cli
