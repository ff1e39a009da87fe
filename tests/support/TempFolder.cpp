/*
 * Makes a randomly named folder for a test, fills it, and deletes it with its content. Names pass
 * through the UTF-8 conversions at the end, so they do not depend on the platform's narrow
 * encoding. Failing to set up throws, while failing to clean up is silent.
 */
#include "TempFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace pic::test {

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("pic-test-" + std::to_string(random()));
        // False means the folder already exists: that name is passed over and another drawn, so
        // two runs never share a folder.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

std::string TempFolder::str() const {
    return Utf8Path(path_);
}

TempFolder::~TempFolder() {
    // With an error_code remove_all reports a failure instead of throwing it, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / PathFromUtf8(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + Utf8Path(file));
    }
    return file;
}

std::filesystem::path TempFolder::MakeFolder(const std::string& name) const {
    const std::filesystem::path folder = path_ / PathFromUtf8(name);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty or unopened file inserts nothing and sets the fail state of `text`; str() is then
    // empty in both cases.
    text << in.rdbuf();
    return text.str();
}

} // namespace pic::test
