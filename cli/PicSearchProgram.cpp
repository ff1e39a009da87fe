#include "PicSearchProgram.h"

#include "CommandLine.h"
#include "Options.h"
#include "ResultPrinters.h"
#include "StandardStreams.h"
#include "core/files/Error.h"
#include "core/files/ErrorBoxText.h"
#include "core/search/DeviceSearch.h"
#include "install/DeviceFolderLookup.h"
#include "install/SystemInstallation.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <vector>

namespace pic::cli {

namespace {

constexpr int kExitSearchError = 1;
constexpr int kExitUsage = 2;

// Nothing is left to tell when stderr fails too.
void WriteError(const std::string& text) {
    try {
        WriteText(stderr, text);
    } catch (const OutputError&) {
    }
}

// As GNU tools do: the one line at fault, and where the usage is.
int UsageFailure(const std::string& message) {
    WriteError("pic-search: " + message + "\nTry 'pic-search --help' for more information.\n");
    return kExitUsage;
}

// The results found before the error go out first; when they cannot, that
// is said after the search's error.
int SearchFailure(const std::string& message) {
    std::string unwritten;
    try {
        FlushText(stdout);
    } catch (const OutputError& e) {
        unwritten = std::string(e.what()) + "\n";
    }
    WriteError(ErrorBoxText(message) + "\n" + unwritten);
    return kExitSearchError;
}

// --help and --version, and the search past the command line; a failed
// write to stdout ends either by OutputError.
int Tell(SearchRequest::Action action);
int Run(const SearchRequest& request, FileLayer& files, const SearchThreads& threads);

} // namespace

int RunPicSearch(const std::vector<std::string>& arguments, FileLayer& files,
                 const std::optional<std::string>& askedWorkers) {
    UseBinaryOutput();
    SearchRequest request;
    try {
        request = ParseCommandLine(arguments);
    } catch (const UsageError& e) {
        return UsageFailure(e.what());
    }
    try {
        if (request.action != SearchRequest::Action::Search) {
            return Tell(request.action);
        }
        // Only a search asks how many threads: help and version are
        // answered whatever the environment holds.
        SearchThreads threads;
        try {
            threads = SearchThreadsAsAsked(askedWorkers);
        } catch (const Error& e) {
            WriteError("pic-search: " + std::string(e.what()) + "\n");
            return kExitUsage;
        }
        return Run(request, files, threads);
    } catch (const OutputError& e) {
        WriteError(std::string(e.what()) + "\n");
        return kExitSearchError;
    }
}

namespace {

int Tell(SearchRequest::Action action) {
    if (action == SearchRequest::Action::Help) {
        WriteText(stdout, HelpText());
    } else {
        // The first line is what scripts read; the licence follows, as GNU tools show it.
        WriteText(stdout, "pic-search " PIC_VERSION "\n"
                          "Copyright (C) 2026 The Orbis PIC Search Tool authors.\n"
                          "License: MIT <https://opensource.org/licenses/MIT>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
    }
    FlushText(stdout);
    return 0;
}

// The folder to search: as given, or the installation's, found as the
// window finds it. Nothing, with the exit status, when there is none to
// search: a folder that is not there is a failure, not an empty list.
std::optional<std::string> FolderToSearch(const SearchRequest& request, FileLayer& files,
                                          int& exitStatus) {
    std::string folder;
    if (request.folder) {
        folder = *request.folder;
    } else {
        try {
            const DeviceFolderLookup lookup =
                FindDeviceFolder(SystemRegistry(), SystemPathMapper());
            if (!lookup.message.empty()) {
                WriteError(lookup.message + "\n");
            }
            if (lookup.outcome == DeviceFolderLookup::Outcome::EntryMissing) {
                exitStatus = kExitUsage;
                return std::nullopt;
            }
            folder = lookup.deviceFolder;
        } catch (const Error& e) {
            exitStatus = SearchFailure(e.what());
            return std::nullopt;
        }
    }
    try {
        files.CheckFolder(folder);
    } catch (const UnlistableFolder& e) {
        WriteError("pic-search: cannot list the device folder \"" + folder +
                   "\": " + std::string(TrimSystemText(e.what())) + "\n");
        exitStatus = kExitSearchError;
        return std::nullopt;
    } catch (const SystemError& e) {
        WriteError("pic-search: no device folder \"" + folder +
                   "\": " + std::string(TrimSystemText(e.what())) + "\n");
        exitStatus = kExitSearchError;
        return std::nullopt;
    }
    return folder;
}

// The folder as an absolute path and the one separator before each name: a
// path that opens from any folder, and that no command takes for an option.
std::string FullPathPrefix(FileLayer& files, const std::string& folder) {
    std::string prefix = files.FolderOnDisk(folder);
    if (!prefix.ends_with(files.Separator())) {
        prefix += files.Separator();
    }
    return prefix;
}

PrintStyle StyleAsked(const SearchRequest& request, FileLayer& files, const std::string& folder) {
    return {.format = request.csv    ? OutputFormat::Csv
                      : request.json ? OutputFormat::Json
                                     : OutputFormat::Names,
            .explain = request.explain,
            .flushEachLine = request.lineBuffered || StdoutIsTerminal(),
            .pathPrefix = request.fullPath ? FullPathPrefix(files, folder) : std::string(),
            .lineEnd = request.null ? '\0' : '\n'};
}

int Run(const SearchRequest& request, FileLayer& files, const SearchThreads& threads) {
    int exitStatus = 0;
    const std::optional<std::string> folder = FolderToSearch(request, files, exitStatus);
    if (!folder) {
        return exitStatus;
    }
    PrintStyle style;
    try {
        style = StyleAsked(request, files, *folder);
    } catch (const SystemError& e) {
        return SearchFailure("pic-search: cannot tell the current folder: " +
                             std::string(TrimSystemText(e.what())));
    }
    if (!style.flushEachLine) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    ResultPrinter printer(stdout, style);
    try {
        DeviceSearch search(files, threads);
        search.RunSearch(*folder, request.series, MakeCriteriaSet(request.minimums), printer,
                         request.explain ? &printer : nullptr);
    } catch (const Error& e) {
        return SearchFailure(e.what());
    } catch (const OutputError&) {
        throw;
    } catch (const std::bad_alloc&) {
        return SearchFailure("pic-search: out of memory");
    } catch (const std::exception& e) {
        // Not one of the search's own errors: still reported, never a crash.
        return SearchFailure(std::string("pic-search: ") + e.what());
    }
    FlushText(stdout);
    return 0;
}

} // namespace

} // namespace pic::cli
