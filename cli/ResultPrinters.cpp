/*
 * Turns what a search finds into lines of plain names, CSV or JSON Lines. The search hands listed
 * devices to Append and, when verdicts are asked for, entries to Verdict; both build one whole
 * line in line_ and pass it to WriteLine, which ends and writes it. The CSV header is written
 * during construction, so it comes before any row, and creating a printer can already throw
 * OutputError.
 */
#include "ResultPrinters.h"

#include "JsonText.h"
#include "StandardStreams.h"
#include "VerdictText.h"
#include "core/criteria/FeatureTable.h"

#include <utility>

namespace pic::cli {

namespace {

// The ten value texts as CSV fields after a comma each.
void AppendCsvValues(std::string& line, const MatchedValues* values) {
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        line += ',';
        // Without values the commas still go out, so the row keeps as many columns as the header.
        if (values != nullptr) {
            line += CsvField((*values)[i]);
        }
    }
}

// The ten value texts as JSON members after a comma each.
void AppendJsonValues(std::string& line, const MatchedValues& values) {
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        // The key goes in unescaped, so a key in FeatureTable must hold no quotation mark or
        // backslash.
        line += ",\"" + std::string(FeatureTable[i].key) + "\":";
        line += JsonString(values[i]);
    }
}

// The verdict as a JSON object: its kind, its text, and the details it has.
std::string JsonVerdict(const EntryVerdict& verdict) {
    using Kind = EntryVerdict::Kind;
    std::string object = "{\"kind\":" + JsonString(VerdictKind(verdict.kind)) +
                         ",\"text\":" + JsonString(VerdictText(verdict));
    const auto key = [&](const char* member, std::size_t feature) {
        object += ",\"" + std::string(member) + "\":" + JsonString(FeatureTable[feature].key);
    };
    switch (verdict.kind) {
    case Kind::NoBlock:
        object += ",\"missing\":" + JsonString(verdict.missing);
        break;
    case Kind::KeyMissing:
        key("key", verdict.feature);
        break;
    case Kind::KeyOutOfOrder:
        key("key", verdict.feature);
        // "above" is the feature just before this one in FeatureTable, so this kind needs a
        // feature position of at least 1.
        key("above", verdict.feature - 1);
        object += ",\"line\":" + std::to_string(verdict.line);
        break;
    case Kind::BelowMinimum:
        key("key", verdict.feature);
        object += ",\"value\":" + JsonString(verdict.value);
        object += ",\"minimum\":" + std::to_string(verdict.minimum);
        break;
    case Kind::Error:
        object += ",\"message\":" + JsonString(verdict.message);
        break;
    case Kind::Listed:
    case Kind::Series:
        break;
    }
    return object + "}";
}

} // namespace

ResultPrinter::ResultPrinter(std::FILE* out, PrintStyle style)
    : out_(out), style_(std::move(style)) {
    if (style_.format == OutputFormat::Csv) {
        line_ = style_.pathPrefix.empty() ? "name" : "path";
        if (style_.explain) {
            line_ += ",verdict";
        }
        for (const Feature& feature : FeatureTable) {
            line_ += ',';
            line_ += feature.key;
        }
        WriteLine();
    }
}

void ResultPrinter::Append(const DeviceMatch& match) {
    if (style_.explain) {
        return; // the listed verdict writes it
    }
    switch (style_.format) {
    case OutputFormat::Names:
        line_ = Named(match.name);
        break;
    case OutputFormat::Csv:
        line_ = CsvField(Named(match.name));
        AppendCsvValues(line_, &match.values);
        break;
    case OutputFormat::Json:
        line_ = JsonNameMember(match.name);
        AppendJsonValues(line_, match.values);
        line_ += '}';
        break;
    }
    WriteLine();
}

void ResultPrinter::Verdict(std::string_view name, const EntryVerdict& verdict) {
    switch (style_.format) {
    case OutputFormat::Names:
        line_ = Named(name);
        line_ += '\t';
        line_ += VerdictText(verdict);
        break;
    case OutputFormat::Csv:
        // The prefix is joined on before quoting: a comma in the folder then puts the whole path
        // in quotes, not just a part of it.
        line_ = CsvField(Named(name)) + ',' + CsvField(VerdictText(verdict));
        AppendCsvValues(line_, verdict.values);
        break;
    case OutputFormat::Json:
        // JsonNameMember leaves the object open for the members that follow; the brace added last
        // closes it.
        line_ = JsonNameMember(name) + ",\"verdict\":" + JsonVerdict(verdict);
        // Unlike a CSV row, an object without values leaves their members out.
        if (verdict.values != nullptr) {
            AppendJsonValues(line_, *verdict.values);
        }
        line_ += '}';
        break;
    }
    WriteLine();
}

// A name, or with full paths the path: its member opens the device's object.
std::string ResultPrinter::JsonNameMember(std::string_view name) const {
    return style_.pathPrefix.empty() ? "{\"name\":" + JsonString(name)
                                     : "{\"path\":" + JsonString(Named(name));
}

std::string ResultPrinter::Named(std::string_view name) const {
    return style_.pathPrefix + std::string(name);
}

// Does not clear line_ afterwards: each caller starts its next line by assigning to line_, not by
// appending.
void ResultPrinter::WriteLine() {
    line_ += style_.lineEnd;
    // The text is passed with its length, so a NUL as line end is written like any other
    // character.
    WriteText(out_, line_);
    if (style_.flushEachLine) {
        FlushText(out_);
    }
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        // A quotation mark inside the field is doubled: 3" disk becomes "3"" disk".
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace pic::cli
