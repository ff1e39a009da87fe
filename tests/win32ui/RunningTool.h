#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// The built pic-search-tool.exe in a process of its own, found and read from
// outside through the controls' messages, as accessibility tools read them.
namespace pic::test {

// Waits until `done` holds, asking every 20 ms, for at most `ms`: only ever
// a bound for a hang.
bool WaitFor(const std::function<bool()>& done, int ms = 20000);

// The window's descendants of the class, top to bottom as they stand; the
// combo box's own children left out.
std::vector<HWND> ChildrenOf(HWND window, const wchar_t* windowClass);

// The pointer moved onto the point, then a click, as a hand does it: a
// window of another process sees the pointer arrive before the press.
void PointAndClick(POINT screen);

class RunningTool {
public:
    RunningTool();  // starts the program
    ~RunningTool(); // ends it, if it still runs
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    static std::wstring Program();

    bool Started() const { return started_; }
    DWORD Id() const { return process_.dwProcessId; }
    // The exit code once the process has ended within the wait, else nothing.
    std::optional<DWORD> ExitCode(int ms) const;

    HWND Window() const;
    HWND List() const;
    // The instruction's label, at the window's top.
    HWND Instruction() const;
    HWND Series() const;
    std::vector<HWND> Editors() const;
    // The result list's names, in list order.
    std::vector<std::string> Listed() const;

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

} // namespace pic::test
