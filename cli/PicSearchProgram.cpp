#include "PicSearchProgram.h"

#include "CommandLine.h"
#include "ResultPrinters.h"
#include "StandardStreams.h"
#include "core/DeviceSearch.h"
#include "core/Error.h"
#include "core/ErrorBoxText.h"
#include "install/DeviceFolderLookup.h"
#include "install/SystemInstallation.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace pic::cli {

namespace {

constexpr int kExitSearchError = 1;
constexpr int kExitUsage = 2;

void WriteError(const std::string& text) {
    WriteText(stderr, text);
}

// As GNU tools do: the one line at fault, and where the usage is.
int UsageFailure(const std::string& message) {
    WriteError("pic-search: " + message + "\nTry 'pic-search --help' for more information.\n");
    return kExitUsage;
}

int SearchFailure(const std::string& message) {
    std::fflush(stdout);
    WriteError(ErrorBoxText(message) + "\n");
    return kExitSearchError;
}

} // namespace

int RunPicSearch(const std::vector<std::string>& arguments, FileLayer& files) {
    UseBinaryOutput();
    SearchRequest request;
    try {
        request = ParseCommandLine(arguments);
    } catch (const UsageError& e) {
        return UsageFailure(e.what());
    }
    if (request.action == SearchRequest::Action::Help) {
        WriteText(stdout, UsageText());
        return 0;
    }
    if (request.action == SearchRequest::Action::Version) {
        // The first line is what scripts read; the licence follows, as GNU tools show it.
        WriteText(stdout, "pic-search " PIC_VERSION "\n"
                          "Copyright (C) 2026 The Orbis PIC Search Tool authors.\n"
                          "License: MIT <https://opensource.org/licenses/MIT>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
        return 0;
    }
    if (!request.folder) {
        try {
            const DeviceFolderLookup lookup =
                FindDeviceFolder(SystemRegistry(), SystemPathMapper());
            if (!lookup.message.empty()) {
                WriteError(lookup.message + "\n");
            }
            if (lookup.outcome == DeviceFolderLookup::Outcome::EntryMissing) {
                return kExitUsage;
            }
            request.folder = lookup.deviceFolder;
        } catch (const Error& e) {
            return SearchFailure(e.what());
        }
    }

    // A folder that is not there is a failure, not an empty list.
    try {
        files.CheckFolder(*request.folder);
    } catch (const SystemError& e) {
        WriteError("pic-search: no device folder \"" + *request.folder +
                   "\": " + std::string(TrimSystemText(e.what())) + "\n");
        return kExitSearchError;
    }

    const OutputFormat format = request.csv    ? OutputFormat::Csv
                                : request.json ? OutputFormat::Json
                                               : OutputFormat::Names;
    const bool flushEachLine = request.lineBuffered || StdoutIsTerminal();
    if (!flushEachLine) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    ResultPrinter printer(stdout, format, request.explain, flushEachLine);
    try {
        DeviceSearch search(files);
        search.RunSearch(*request.folder, request.series, MakeCriteriaSet(request.minimums),
                         printer, request.explain ? &printer : nullptr);
    } catch (const Error& e) {
        return SearchFailure(e.what());
    } catch (const std::exception& e) {
        // Not one of the search's own errors (memory ran out, say): still
        // reported, never a crash.
        return SearchFailure(std::string("pic-search: ") + e.what());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        WriteError("pic-search: cannot write the results\n");
        return kExitSearchError;
    }
    return 0;
}

} // namespace pic::cli
