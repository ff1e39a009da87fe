// pic-search-bench: what cutting a device file into lines costs, on typical
// and pathological texts. Figures are best of several runs, page cache aside.
#include "core/LineCutter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kSize = 100u << 20; // 100 MB

struct Input {
    const char* name;
    std::string text;
};

std::string TypicalLines() {
    // 30-byte lines with CR LF, the shape of a device file's body.
    const std::string line = "SFR PORTA  = 0x0F80 ; port a\r\n";
    std::string text;
    text.reserve(kSize + line.size());
    while (text.size() < kSize) {
        text += line;
    }
    return text;
}

std::string NulAtOneMegabyte() {
    std::string text = TypicalLines();
    text[1u << 20] = '\0';
    return text;
}

double SecondsToCut(const std::string& text, std::vector<std::string_view>& lines) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        pic::CutLines(text, lines);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main() {
    const Input inputs[] = {
        {"typical 30-byte lines", TypicalLines()},
        {"lone CRs", std::string(kSize, '\r')},
        {"one 100 MB line", std::string(kSize, 'x')},
        {"NUL at 1 MB", NulAtOneMegabyte()},
    };
    std::vector<std::string_view> lines;
    std::printf("%-24s %12s %10s %14s\n", "line cutter input", "lines", "MB/s", "ns per byte");
    for (const Input& input : inputs) {
        const double seconds = SecondsToCut(input.text, lines);
        const double megabytes = static_cast<double>(input.text.size()) / 1e6;
        std::printf("%-24s %12zu %10.0f %14.3f\n", input.name, lines.size(), megabytes / seconds,
                    seconds * 1e9 / static_cast<double>(input.text.size()));
    }
    return 0;
}
