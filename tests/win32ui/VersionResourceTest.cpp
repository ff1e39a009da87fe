// Both built programs carry what Properties > Details shows: their
// description, the product, its version and the copyright, and a manifest
// that names the systems they are made for.
#include "support/RunProgram.h"
#include "support/Utf8Wide.h"

#include <cwchar>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pic::test {
namespace {

// A string of the program's version resource, found as Explorer finds it:
// through the first language and code page its Translation names.
std::wstring VersionString(const std::wstring& program, const wchar_t* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, block.data())) {
        return L"(no version resource)";
    }
    const WORD* translation = nullptr;
    UINT translationBytes = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(const_cast<WORD**>(&translation)),
                        &translationBytes) ||
        translationBytes < 2 * sizeof(WORD)) {
        return L"(no Translation)";
    }
    wchar_t language[9] = {};
    swprintf(language, 9, L"%04x%04x", translation[0], translation[1]);
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return L"(none)";
    }
    return std::wstring(value, length - 1);
}

// The program's manifest resource, as its bytes.
std::string Manifest(const std::wstring& program) {
    const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC found =
        module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    std::string manifest;
    if (found != nullptr) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        manifest.assign(bytes, SizeofResource(module, found));
    }
    if (module != nullptr) {
        FreeLibrary(module);
    }
    return manifest;
}

TEST(VersionResource, BothProgramsSayWhatTheyAreAndWhichSystemsTheyAreFor) {
    const struct {
        const char* file;
        const wchar_t* description;
    } programs[] = {
        {"pic-search-tool.exe", L"Orbis PIC Search Tool"},
        {"pic-search.exe", L"Orbis PIC Search Tool, the command-line search"},
    };
    for (const auto& program : programs) {
        const std::wstring path = Wide(ProgramBesideTests(program.file));
        EXPECT_EQ(VersionString(path, L"FileDescription"), program.description) << program.file;
        EXPECT_EQ(VersionString(path, L"ProductName"), L"Orbis PIC Search Tool") << program.file;
        EXPECT_EQ(VersionString(path, L"ProductVersion"), Wide(PIC_VERSION)) << program.file;
        EXPECT_EQ(VersionString(path, L"OriginalFilename"), Wide(program.file)) << program.file;
        EXPECT_EQ(VersionString(path, L"CompanyName"), Wide(PIC_PUBLISHER)) << program.file;
        EXPECT_EQ(VersionString(path, L"LegalCopyright"),
                  L"Copyright (c) 2026 The Orbis PIC Search Tool authors")
            << program.file;
        const std::string manifest = Manifest(path);
        // Windows 10 and 11's, and 7's: the first and the last of those named.
        EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos)
            << program.file;
        EXPECT_NE(manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string::npos)
            << program.file;
    }
}

} // namespace
} // namespace pic::test
