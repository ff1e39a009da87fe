#pragma once

#include "LargeTextGate.h"
#include "LineCutter.h"
#include "core/files/FileLayer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

// The lines between a device file's "[INFOSTART]" and "[INFOEND]" lines.
using InfoBlock = std::span<const std::string_view>;

inline constexpr std::string_view kStartMarker = "[INFOSTART]";
inline constexpr std::string_view kEndMarker = "[INFOEND]";

// Where a file's block stands, and when there is none, why.
struct BlockLocation {
    enum class Problem {
        None,        // the block was found (it may be empty)
        NoEndMarker, // no end marker at all
        EndNotBelow, // an end marker, but none below the start marker
    };
    InfoBlock block;   // empty unless Problem::None
    std::size_t first; // the index of the block's first line among the file's lines
    Problem problem;
};

// The block within a file's cut lines: after the first start marker (or from
// the top without one) up to the first end marker; empty without an end
// marker, when the end marker stands above the start marker, and when the
// two are adjacent.
BlockLocation LocateInfoBlock(std::span<const std::string_view> lines);

// Reads device files' blocks, reusing one buffer and one line list for every
// file, so a search allocates nothing per file once they have grown.
class InfoBlockReader {
public:
    // The first read of a file: a device file's block stands near its top.
    static constexpr std::size_t kFirstPiece = 4096;

    // With a `gate`, a large text is read into the storage it keeps, while
    // no other reader of it holds a large text.
    explicit InfoBlockReader(FileLayer& files, std::size_t firstPiece = kFirstPiece,
                             LargeTextGate* gate = nullptr)
        : files_(files), firstPiece_(firstPiece), gate_(gate) {}
    InfoBlockReader(const InfoBlockReader&) = delete;
    InfoBlockReader& operator=(const InfoBlockReader&) = delete;
    ~InfoBlockReader() { GiveBackLargeText(); }

    // Reads the file from its start, cuts it into lines and returns its
    // block, valid until the next call or GiveBackLargeText. The read stops as soon as nothing
    // further can change the block: after the line that holds the second of
    // the two markers, or at the first NUL byte, where the text ends; what
    // it gives is what reading the whole file gives. Throws Error "Cannot
    // open file "<path>". <reason>" when the file cannot be opened or read,
    // or when memory runs out reading it.
    InfoBlock ReadInfoBlock(const std::string& path);
    // The same for `entry` of the enumeration `folder`, `path` its full path.
    InfoBlock ReadInfoBlock(const FolderEntries& folder, const FolderEntry& entry,
                            const std::string& path);

    // Hands the gate's storage back, when the last file was large: its block
    // and location are gone. Nothing to do for a small file.
    void GiveBackLargeText();
    bool HoldsLargeText() const { return large_ != nullptr; }
    // The bytes of the reader's own storage, the gate's not counted.
    std::size_t OwnBytes() const;

    // What Trim keeps: room for typical device files, here and in a gate.
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

    // Gives back what a huge file needed, keeping what typical device files
    // need for the next search. The last block and location are gone.
    void Trim();

    // Where the last file's block stood among its lines, and why there was
    // none when there was none.
    const BlockLocation& LastLocation() const { return location_; }

private:
    template <typename Open> InfoBlock Read(const std::string& path, Open open);
    InfoBlock ReadOpened(OpenedFile& file);
    // Moves to the gate's storage, the first `kept` bytes read so far with it.
    void EnterLargeText(std::size_t kept);

    FileLayer& files_;
    std::size_t firstPiece_;
    LargeTextGate* gate_;
    LargeTextGate::Storage* large_ = nullptr; // the gate's, while it is held
    // The reader's own storage, or while it holds the gate the gate's.
    std::vector<char> buffer_;
    LineList lines_;
    BlockLocation location_{};
};

} // namespace pic
