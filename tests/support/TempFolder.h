#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pic::test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. Names and paths are UTF-8, as the program's.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string str() const;

    // Writes `bytes` to the file `name` (created or replaced); returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const;
    std::filesystem::path MakeFolder(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A path as the program holds it (UTF-8), and back.
std::string Utf8Path(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& path);

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

} // namespace pic::test
