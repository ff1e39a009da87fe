/*
 * Runs a program with CreateProcessW and returns its exit code and output. The variables are set
 * in this process for the program to inherit and removed afterwards, so runs must not overlap on
 * several threads. Output goes through inheritable handles into two files in a temporary folder,
 * which are read once the program has ended and the handles are closed.
 */
#include "RunProgram.h"
#include "TempFolder.h"
#include "Utf8Wide.h"

#include <string>
#include <windows.h>

namespace pic::test {

namespace {

// One argument quoted as the C runtime splits a command line.
std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    // Backslashes are held back until the next character tells how they must be written.
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: one
        // backslash and a quote turn into three and a quote. Before any other character they stay
        // as they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Doubled at the end, or the last one would escape the closing quote: two trailing backslashes
    // become four.
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable; without it the program could not use the handle as a
    // standard stream.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

std::string ProgramBesideTests(const std::string& name) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    return Utf8Path(std::filesystem::path(module).parent_path() / PathFromUtf8(name));
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const Environment& environment) {
    RunSettings settings;
    settings.environment = environment;
    return RunProgram(program, arguments, settings);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunSettings& settings) {
    const Environment& environment = settings.environment;
    const TempFolder capture;
    const std::string outPath = capture.str() + "\\out";
    const std::string errPath = capture.str() + "\\err";

    // Built and passed as UTF-16, so that any argument reaches the program.
    std::string commandLine = Quoted(program);
    for (const std::string& argument : arguments) {
        commandLine += " " + Quoted(argument);
    }
    // Must come before the start: CreateProcessW is given no environment block, so the program
    // gets a copy of this process's variables as they are then.
    for (const auto& [name, value] : environment) {
        SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    ProgramRun run;
    // CreateProcessW may write into the command line, so it needs a buffer that can be changed.
    std::wstring wideCommandLine = Wide(commandLine);
    // Under Wine on a busy machine a start failed once with no trace; it is
    // tried again, and the system's error kept for the test to show.
    DWORD startError = 0;
    bool started = false;
    for (int tries = 0; tries < 3 && !started; ++tries) {
        started = CreateProcessW(
            Wide(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
            settings.workingFolder.empty() ? nullptr : Wide(settings.workingFolder).c_str(),
            &startup, &process);
        // Taken right after the failed start, since later system calls may overwrite it.
        startError = started ? 0 : GetLastError();
    }
    if (started) {
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
            // TerminateProcess returns before the process is gone, so its end is awaited before
            // the output is read. exitStatus keeps its -1.
            WaitForSingleObject(process.hProcess, INFINITE);
        } else {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.exitStatus = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Closed whether or not the start succeeded. The files are opened without delete sharing, so
    // they could not be removed while these handles are open.
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        CloseHandle(handle);
    }
    for (const auto& [name, value] : environment) {
        // A null value removes the variable from this process.
        SetEnvironmentVariableW(Wide(name).c_str(), nullptr);
    }
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
    if (!started) {
        // After a failed start the exit status is -1 and both files are empty, so this line is all
        // that err holds.
        run.err += "CreateProcessW failed with error " + std::to_string(startError) + "\n";
    }
    return run;
}

} // namespace pic::test
