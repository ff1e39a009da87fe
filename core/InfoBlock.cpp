#include "InfoBlock.h"

#include "AsciiCase.h"
#include "Error.h"
#include "LineCutter.h"
#include "ReadToEnd.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pic {

namespace {

// The first CR, LF or NUL of `text` at or after `from`, or its size; with
// SSE2, sixteen bytes at a time.
std::size_t FindBreakOrNul(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; from + 16 <= text.size(); from += 16) {
        __m128i bytes;
        std::memcpy(&bytes, text.data() + from, sizeof bytes);
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, nul));
        if (const int mask = _mm_movemask_epi8(found); mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    while (from < text.size() && text[from] != '\n' && text[from] != '\r' && text[from] != '\0') {
        ++from;
    }
    return from;
}

// Follows a text as it is read, line by line, for the first of each marker.
// Once both have been seen nothing further can change the block (a marker
// further down is an ordinary line), and the text up to there decides it.
class MarkerWatch {
public:
    // Looks at the lines that `text`, all that is read so far, completes;
    // at its end the last line counts without a break. True once the text
    // that decides the block is known.
    bool Decided(std::string_view text, bool atEnd) {
        while (!decided_) {
            const std::size_t at = FindBreakOrNul(text, scanned_);
            scanned_ = at;
            if (at == text.size()) {
                if (atEnd) {
                    Decide(text.size());
                }
                return decided_;
            }
            if (text[at] == '\0') {
                Decide(at); // the text ends there
                break;
            }
            Look(text.substr(lineStart_, at - lineStart_));
            lineStart_ = scanned_ = at + 1;
            if (sawStart_ && sawEnd_) {
                Decide(at + 1);
            }
        }
        return true;
    }

    std::size_t DecidingLength() const { return length_; }

private:
    void Look(std::string_view line) {
        if (!sawStart_ && AsciiEqualNoCase(line, kStartMarker)) {
            sawStart_ = true;
        } else if (!sawEnd_ && AsciiEqualNoCase(line, kEndMarker)) {
            sawEnd_ = true;
        }
    }
    void Decide(std::size_t length) {
        decided_ = true;
        length_ = length;
    }

    std::size_t lineStart_ = 0; // where the line being read begins
    std::size_t scanned_ = 0;   // how far its break has been sought
    bool sawStart_ = false;
    bool sawEnd_ = false;
    bool decided_ = false;
    std::size_t length_ = 0;
};

} // namespace

BlockLocation LocateInfoBlock(std::span<const std::string_view> lines) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t start = none;
    std::size_t end = none;
    for (std::size_t i = 0; i < lines.size() && (start == none || end == none); ++i) {
        if (start == none && AsciiEqualNoCase(lines[i], kStartMarker)) {
            start = i;
        } else if (end == none && AsciiEqualNoCase(lines[i], kEndMarker)) {
            end = i;
        }
    }
    const std::size_t first = start == none ? 0 : start + 1;
    if (end == none) {
        return {{}, first, BlockLocation::Problem::NoEndMarker};
    }
    if (end < first) {
        return {{}, first, BlockLocation::Problem::EndNotBelow};
    }
    return {lines.subspan(first, end - first), first, BlockLocation::Problem::None};
}

InfoBlock InfoBlockReader::ReadInfoBlock(const std::string& path) {
    return Read(path, [&] { return files_.OpenForReading(path); });
}

InfoBlock InfoBlockReader::ReadInfoBlock(const FolderEntries& folder, const FolderEntry& entry,
                                         const std::string& path) {
    return Read(path, [&] { return files_.OpenEntry(folder, entry, path); });
}

template <typename Open> InfoBlock InfoBlockReader::Read(const std::string& path, Open open) {
    const auto openError = [&](std::string_view reason) {
        return Error("Cannot open file \"" + path + "\". " + std::string(TrimSystemText(reason)));
    };
    try {
        const std::unique_ptr<OpenedFile> file = open();
        return ReadOpened(*file);
    } catch (const SystemError& e) {
        throw openError(e.what());
    } catch (const std::bad_alloc&) {
        // A huge file may want more memory than there is: named as any failure.
        throw openError(std::strerror(ENOMEM));
    }
}

void InfoBlockReader::Trim() {
    constexpr std::size_t kKeptBytes = 1 << 20;
    if (buffer_.capacity() > kKeptBytes) {
        std::vector<char>().swap(buffer_);
    }
    lines_.Trim(kKeptBytes / sizeof(std::string_view));
    location_ = {};
}

InfoBlock InfoBlockReader::ReadOpened(OpenedFile& file) {
    MarkerWatch watch;
    const std::size_t length = ReadPieces(
        buffer_, [&] { return file.Size(); }, firstPiece_,
        [&](char* where, std::size_t room) { return file.ReadSome(where, room); },
        [&](std::size_t read) {
            return !watch.Decided(std::string_view(buffer_.data(), read), false);
        });
    watch.Decided(std::string_view(buffer_.data(), length), true);
    CutLines(std::string_view(buffer_.data(), watch.DecidingLength()), lines_);
    location_ = LocateInfoBlock(lines_.lines());
    return location_.block;
}

} // namespace pic
