/*
 * Starts the program as a child process and reads its controls through window messages. Window
 * finds the main window by process id and class; the control getters search its children afresh on
 * each call, so no handle is cached. Callers first wait for Window to be non-null, then read. The
 * destructor ends a process still running and closes both handles.
 */
#include "RunningTool.h"

#include "Win32Input.h"
#include "WindowReading.h"
#include "support/RunProgram.h"
#include "support/Utf8Wide.h"

#include <algorithm>

namespace pic::test {

bool WaitFor(const std::function<bool()>& done, int ms) {
    // Counts only the sleeps, so time spent inside done comes on top. The check after the loop
    // catches a condition met during the last sleep.
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) {
            return true;
        }
        Sleep(20);
    }
    return done();
}

std::vector<HWND> ChildrenOf(HWND window, const wchar_t* windowClass) {
    struct Search {
        const wchar_t* windowClass;
        std::vector<HWND> found;
    } search{windowClass, {}};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            // A combo box has an edit child of its own; the parent test keeps it out of Editors,
            // whose positions callers use as row numbers.
            if (ClassOf(child) == s.windowClass && ClassOf(GetParent(child)) != L"ComboBox") {
                s.found.push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Top to bottom, as the rows stand.
    std::sort(search.found.begin(), search.found.end(), [](HWND a, HWND b) {
        RECT ra;
        RECT rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return search.found;
}

void PointAndClick(POINT screen) {
    input::MoveTo(screen);
    Sleep(150);
    input::Click(screen);
}

RunningTool::RunningTool() {
    // CreateProcessW may write to the command line, so it needs a mutable buffer. The quotes keep
    // a path with spaces in one piece.
    std::wstring command = L"\"" + Program() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_) != FALSE;
}

RunningTool::~RunningTool() {
    if (started_) {
        // A zero timeout only asks whether the process still runs.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            // Gone before the next case starts: a window still going away
            // would take the activation from the next program's.
            WaitForSingleObject(process_.hProcess, 10000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

std::wstring RunningTool::Program() {
    return Wide(ProgramBesideTests("pic-search-tool.exe"));
}

std::optional<DWORD> RunningTool::ExitCode(int ms) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

HWND RunningTool::Window() const {
    return VisibleWindowOf(Id(), L"TfmMain");
}

HWND RunningTool::Instruction() const {
    for (const HWND label : ChildrenOf(Window(), L"Static")) {
        if (IsWindowVisible(label)) {
            return label;
        }
    }
    return nullptr;
}

HWND RunningTool::List() const {
    // Throws std::out_of_range when there is no such child, so the window must be up with its
    // controls made.
    return ChildrenOf(Window(), L"ListBox").at(0);
}

HWND RunningTool::Series() const {
    return ChildrenOf(Window(), L"ComboBox").at(0);
}

std::vector<HWND> RunningTool::Editors() const {
    return ChildrenOf(Window(), L"Edit");
}

std::vector<std::string> RunningTool::Listed() const {
    std::vector<std::string> names;
    const HWND list = List();
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The program may be filling the list anew meanwhile: an item
        // gone since the count was read ends the reading.
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        if (length == LB_ERR) {
            break;
        }
        // The reported length leaves out the terminating null that LB_GETTEXT writes:
        // "P12F675.KDI" gives 11 and needs 12. c_str() below then drops the extra character.
        std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
        if (SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(name.data())) == LB_ERR) {
            break;
        }
        names.push_back(Utf8(name.c_str()));
    }
    return names;
}

} // namespace pic::test
