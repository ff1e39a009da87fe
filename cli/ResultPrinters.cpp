#include "ResultPrinters.h"

#include "core/InfoLine.h"

namespace pic::cli {

namespace {

void WriteLine(std::FILE* out, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

} // namespace

void NamePrinter::Append(const DeviceMatch& match) {
    WriteLine(out_, match.name);
}

CsvPrinter::CsvPrinter(std::FILE* out) : out_(out) {
    std::string header = "name";
    for (const Feature& feature : FeatureTable) {
        header += ',';
        header += feature.key;
    }
    WriteLine(out_, header);
}

void CsvPrinter::Append(const DeviceMatch& match) {
    row_ = CsvField(match.name);
    for (std::string_view value : match.values) {
        row_ += ',';
        row_ += CsvField(TrimInfoValue(value));
    }
    WriteLine(out_, row_);
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace pic::cli
