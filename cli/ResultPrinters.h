#pragma once

#include "core/ResultList.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace pic::cli {

// Writes each match's name on a line of its own, byte for byte, flushed at
// once so names found before an error are out before its message.
class NamePrinter final : public ResultList {
public:
    explicit NamePrinter(std::FILE* out) : out_(out) {}
    void Append(const DeviceMatch& match) override;

private:
    std::FILE* out_;
};

// CSV: a header row, then per match its name and the trimmed value texts of
// the ten key lines it matched on.
class CsvPrinter final : public ResultList {
public:
    explicit CsvPrinter(std::FILE* out);
    void Append(const DeviceMatch& match) override;

private:
    std::FILE* out_;
    std::string row_;
};

// A CSV field, quoted as RFC 4180 asks when it holds a comma, a quotation
// mark, CR or LF.
std::string CsvField(std::string_view text);

} // namespace pic::cli
