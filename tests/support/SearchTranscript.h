#pragma once

#include "core/files/Error.h"
#include "core/search/DeviceSearch.h"

#include <string>
#include <string_view>

namespace pic::test {

// Everything a search gave, in the order it gave it: each name appended with
// its value texts, each verdict, and the error it ended with.
class Transcript : public ResultList, public VerdictSink {
public:
    std::string text;

    void Append(const DeviceMatch& match) override {
        text += "listed " + std::string(match.name);
        for (const std::string_view value : match.values) {
            text += " " + std::string(value);
        }
        text += "\n";
    }
    void Verdict(std::string_view name, const EntryVerdict& verdict) override {
        text += "verdict " + std::string(name) + " " +
                std::to_string(static_cast<int>(verdict.kind)) + " " +
                std::to_string(verdict.feature) + " " + std::to_string(verdict.line) + " " +
                std::string(verdict.value) + " " + std::to_string(verdict.minimum) + " " +
                std::string(verdict.missing) + " " + std::string(verdict.below) + " " +
                std::string(verdict.message) + "\n";
    }
};

// The transcript of one search with MAXRAM 2, PORTS 1 and the rest 0.
template <typename Sink = Transcript>
std::string Searched(FileLayer& files, const std::string& folder, SearchThreads threads,
                     SeriesChoice series, bool explain, Sink transcript = {}) {
    try {
        DeviceSearch(files, threads)
            .RunSearch(folder, series, MakeCriteriaSet({2, 0, 1}), transcript,
                       explain ? &transcript : nullptr);
    } catch (const Error& e) {
        transcript.text += "error " + std::string(e.what()) + "\n";
    }
    return transcript.text;
}

} // namespace pic::test
