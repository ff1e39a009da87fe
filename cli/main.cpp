// pic-search: the device search from a shell. Exit status 0 when the search
// ran (whatever it found), 1 when it or the folder lookup ended with an
// error or the device folder is not there, 2 on bad usage or when the
// compiler's registry entry is missing.
#include "BinaryOutput.h"
#include "CommandLine.h"
#include "ResultPrinters.h"
#include "core/DeviceSearch.h"
#include "core/Error.h"
#include "core/ErrorBoxText.h"
#include "install/DeviceFolderLookup.h"
#include "install/SystemInstallation.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int kExitSearchError = 1;
constexpr int kExitUsage = 2;

// As GNU tools do: the one line at fault, and where the usage is.
int UsageFailure(const std::string& message) {
    std::fprintf(stderr, "pic-search: %s\nTry 'pic-search --help' for more information.\n",
                 message.c_str());
    return kExitUsage;
}

int SearchFailure(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", pic::ErrorBoxText(message).c_str());
    return kExitSearchError;
}

} // namespace

int main(int argc, char* argv[]) {
    pic::cli::UseBinaryOutput();
    using pic::cli::SearchRequest;
    SearchRequest request;
    try {
        request = pic::cli::ParseCommandLine(argc - 1, argv + 1);
    } catch (const pic::cli::UsageError& e) {
        return UsageFailure(e.what());
    }
    if (request.action == SearchRequest::Action::Help) {
        std::fputs(pic::cli::UsageText().c_str(), stdout);
        return 0;
    }
    if (request.action == SearchRequest::Action::Version) {
        // The first line is what scripts read; the licence follows, as GNU tools show it.
        std::fputs("pic-search " PIC_VERSION "\n"
                   "Copyright (C) 2026 The Orbis PIC Search Tool authors.\n"
                   "License: MIT <https://opensource.org/licenses/MIT>.\n"
                   "This is free software: you are free to change and redistribute it.\n"
                   "There is NO WARRANTY, to the extent permitted by law.\n",
                   stdout);
        return 0;
    }
    if (!request.folder) {
        try {
            const pic::DeviceFolderLookup lookup =
                pic::FindDeviceFolder(pic::SystemRegistry(), pic::SystemPathMapper());
            if (!lookup.message.empty()) {
                std::fprintf(stderr, "%s\n", lookup.message.c_str());
            }
            if (lookup.outcome == pic::DeviceFolderLookup::Outcome::EntryMissing) {
                return kExitUsage;
            }
            request.folder = lookup.deviceFolder;
        } catch (const pic::Error& e) {
            return SearchFailure(e.what());
        }
    }

    // A folder that is not there is a failure, not an empty list.
    try {
        pic::SystemFileLayer().CheckFolder(*request.folder);
    } catch (const pic::SystemError& e) {
        std::fprintf(stderr, "pic-search: no device folder \"%s\": %s\n", request.folder->c_str(),
                     std::string(pic::TrimSystemText(e.what())).c_str());
        return kExitSearchError;
    }

    using pic::cli::OutputFormat;
    const OutputFormat format = request.csv    ? OutputFormat::Csv
                                : request.json ? OutputFormat::Json
                                               : OutputFormat::Names;
    const bool flushEachLine = request.lineBuffered || pic::cli::StdoutIsTerminal();
    if (!flushEachLine) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    pic::cli::ResultPrinter printer(stdout, format, request.explain, flushEachLine);
    try {
        pic::DeviceSearch search;
        search.RunSearch(*request.folder, request.series, pic::MakeCriteriaSet(request.minimums),
                         printer, request.explain ? &printer : nullptr);
    } catch (const pic::Error& e) {
        return SearchFailure(e.what());
    } catch (const std::exception& e) {
        // Not one of the search's own errors (memory ran out, say): still
        // reported, never a crash.
        return SearchFailure(std::string("pic-search: ") + e.what());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("pic-search: cannot write the results\n", stderr);
        return kExitSearchError;
    }
    return 0;
}
