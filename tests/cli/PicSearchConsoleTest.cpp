// pic-search.exe writing to a console, which shows UTF-16 characters: the
// test gives the program a console of its own making and reads back what
// the console holds.
#include "PicSearchRun.h"
#include "support/Utf8Wide.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace pic {
namespace {

// The console's screen from its top, as many characters as `lines` fill
// there: each line takes whole rows of the screen, the rest blank.
std::pair<std::wstring, std::wstring> ScreenAndExpected(HANDLE console,
                                                        const std::vector<std::wstring>& lines) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
    std::wstring expected;
    for (const std::wstring& line : lines) {
        // The outer % keeps a line that ends exactly at the right edge from gaining a blank row:
        // at width 80, 12 characters get 68 blanks and 80 get none.
        expected += line + std::wstring((width - line.size() % width) % width, L' ');
    }
    std::wstring screen(expected.size(), L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, screen.data(), static_cast<DWORD>(screen.size()),
                                COORD{0, 0}, &read);
    // A short read shortens the screen text, so the comparison fails on length.
    screen.resize(read);
    return {screen, expected};
}

TEST(PicSearchConsole, NamesAndMessagesReachAConsoleAsCharacters) {
    test::TempFolder folder;
    const std::string greek = "P18F_\xce\xa9.KDI";
    folder.Write(greek, test::Device("2048"));
    folder.MakeFolder("P16F_\xe4\xb8\xad.KDI");

    // A process has at most one console, so the one it may have inherited goes first; AllocConsole
    // would fail otherwise.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // TRUE makes the handle inheritable; with handle inheritance also on in CreateProcessW, the
    // child can write through it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // CONOUT$ names the console's screen even when the test's own output is redirected. Read
    // access is for ReadConsoleOutputCharacterW.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    DWORD mode = 0;
    ASSERT_TRUE(GetConsoleMode(console, &mode));

    // Series 18 lists the Greek-named device on stdout; series 16 meets the folder named like a
    // device, and its failed open goes to stderr. Both streams share the console.
    const std::string steps[][2] = {{"--series", "18"}, {"--series", "16"}};
    for (const auto& [option, series] : steps) {
        std::wstring command = L"\"" + test::Wide(test::PicSearchProgram()) + L"\" --folder \"" +
                               test::Wide(folder.str()) + L"\" " + test::Wide(option) + L" " +
                               test::Wide(series);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = console;
        startup.hStdError = console;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into its command line, so it gets the string's own buffer.
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &process));
        // Waiting for one run before starting the next keeps the name above the message on the
        // screen.
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    const auto [screen, expected] = ScreenAndExpected(
        console, {test::Wide(greek),
                  test::Wide("Cannot open file \"" + folder.str() + "\\P16F_\xe4\xb8\xad.KDI\". " +
                             test::SystemTextForFolder() + ".")});
    EXPECT_EQ(screen, expected);
    CloseHandle(console);
    FreeConsole();
}

} // namespace
} // namespace pic
