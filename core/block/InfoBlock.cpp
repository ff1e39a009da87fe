#include "InfoBlock.h"

#include "LineCutter.h"
#include "core/files/Error.h"
#include "core/files/ReadToEnd.h"
#include "core/files/SystemReason.h"
#include "core/text/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

namespace pic {

namespace {

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

// Follows a text as it is read for the first line of each marker. Once both
// have been seen nothing further can change the block (a marker further
// down is an ordinary line), and the text up to there decides it. Every
// marker line ends with "]", so only the text around each "]" is looked at,
// and the text is searched once however it arrives.
class MarkerWatch {
public:
    // Looks further into `text`, all that is read so far; `atEnd` when no
    // more will come. True once the text that decides the block is known.
    bool Decided(std::string_view text, bool atEnd) {
        if (decided_) {
            return true;
        }
        while (scanned_ < text.size()) {
            const void* found = std::memchr(text.data() + scanned_, ']', text.size() - scanned_);
            if (found == nullptr) {
                scanned_ = text.size();
                break;
            }
            const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
            if (const std::optional<std::size_t> nul = NulBefore(text, at)) {
                return Decide(*nul); // the text ended before this "]"
            }
            if (at + 1 == text.size() && !atEnd) {
                scanned_ = at; // its line may go on in the next piece
                return false;
            }
            scanned_ = at + 1;
            if (Look(text, at) && sawStart_ && sawEnd_) {
                return Decide(std::min(at + 2, text.size()));
            }
        }
        if (const std::optional<std::size_t> nul = NulBefore(text, text.size())) {
            return Decide(*nul);
        }
        return atEnd && Decide(text.size());
    }

    std::size_t DecidingLength() const { return length_; }

private:
    // The first NUL of `text` before `limit`; each byte is sought once.
    std::optional<std::size_t> NulBefore(std::string_view text, std::size_t limit) {
        if (nulScanned_ < limit) {
            if (const void* nul =
                    std::memchr(text.data() + nulScanned_, '\0', limit - nulScanned_)) {
                return static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
            }
            nulScanned_ = limit;
        }
        return std::nullopt;
    }

    // Whether the "]" at `at` ends the first line of a marker not seen yet:
    // the marker's text, in any letter case, and nothing else on its line.
    // (A NUL after it ends the text there, which decides as well.)
    bool Look(std::string_view text, std::size_t at) {
        if (at + 1 < text.size() && !IsBreak(text[at + 1])) {
            return false;
        }
        const auto isLine = [&](std::string_view marker) {
            if (at + 1 < marker.size()) {
                return false;
            }
            const std::size_t start = at + 1 - marker.size();
            return (start == 0 || IsBreak(text[start - 1])) &&
                   AsciiEqualNoCase(text.substr(start, marker.size()), marker);
        };
        if (!sawStart_ && isLine(kStartMarker)) {
            return sawStart_ = true;
        }
        if (!sawEnd_ && isLine(kEndMarker)) {
            return sawEnd_ = true;
        }
        return false;
    }

    bool Decide(std::size_t length) {
        decided_ = true;
        length_ = length;
        return true;
    }

    std::size_t nulScanned_ = 0; // how far a NUL has been sought
    std::size_t scanned_ = 0;    // how far "]" has been sought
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
    return Read(path, [&] { return folder.Open(entry, path); });
}

template <typename Open> InfoBlock InfoBlockReader::Read(const std::string& path, Open open) {
    const auto openError = [&](std::string_view reason) {
        return "Cannot open file \"" + path + "\". " + std::string(TrimSystemText(reason));
    };
    try {
        const std::unique_ptr<OpenedFile> file = open();
        return ReadOpened(*file);
    } catch (const SystemError& e) {
        throw Error(openError(e.what()),
                    e.NoDescriptorLeft() ? Shortage::Resources : Shortage::None);
    } catch (const std::bad_alloc&) {
        // A huge file may want more memory than there is: named as any failure.
        throw Error(openError(SystemReason(ENOMEM)), Shortage::Resources);
    }
}

void InfoBlockReader::Trim() {
    GiveBackLargeText();
    if (buffer_.capacity() > kKeptBytes) {
        std::vector<char>().swap(buffer_);
    }
    lines_.Trim(kKeptBytes / sizeof(std::string_view));
    location_ = {};
}

InfoBlock InfoBlockReader::ReadOpened(OpenedFile& file) {
    MarkerWatch watch;
    // Text past kLargeText, or of a file that tells a size past it, moves
    // to the gate's storage before it grows, so the lines of a text that
    // long are cut there too, and a reader's own room stays a small text's.
    const auto grow = [&](std::size_t read, std::size_t needed, std::size_t expected) {
        if (needed > LargeTextGate::kLargeText ||
            (expected != kUntoldSize && expected > LargeTextGate::kLargeText)) {
            EnterLargeText(read);
        } else if (gate_ != nullptr) {
            // The reader's own room is never reserved past a small text.
            expected = std::min(expected, LargeTextGate::kLargeText);
        }
        GrowBuffer{buffer_}(read, needed, expected);
    };
    const std::size_t length = ReadPieces(
        buffer_, [&] { return file.Size(); }, firstPiece_,
        [&](char* where, std::size_t room) { return file.ReadSome(where, room); },
        [&](std::size_t read) {
            return !watch.Decided(std::string_view(buffer_.data(), read), false);
        },
        grow);
    watch.Decided(std::string_view(buffer_.data(), length), true);
    CutLines(std::string_view(buffer_.data(), watch.DecidingLength()), lines_);
    location_ = LocateInfoBlock(lines_.lines());
    return location_.block;
}

void InfoBlockReader::EnterLargeText(std::size_t kept) {
    if (gate_ == nullptr || large_ != nullptr) {
        return;
    }
    large_ = &gate_->Enter();
    buffer_.swap(large_->text);
    lines_.swap(large_->lines);
    // Only what was read is kept: growing copies nothing of an earlier file.
    buffer_.resize(kept);
    std::memcpy(buffer_.data(), large_->text.data(), kept);
}

std::size_t InfoBlockReader::OwnBytes() const {
    const LargeTextGate::Storage* own = large_;
    const std::size_t text = own != nullptr ? own->text.capacity() : buffer_.capacity();
    const std::size_t lines = own != nullptr ? own->lines.Room() : lines_.Room();
    return text + lines * sizeof(std::string_view);
}

void InfoBlockReader::GiveBackLargeText() {
    if (large_ == nullptr) {
        return;
    }
    buffer_.swap(large_->text);
    lines_.swap(large_->lines);
    large_ = nullptr;
    location_ = {};
    gate_->Leave();
}

} // namespace pic
