#include "DecidedEntry.h"

#include <algorithm>

namespace pic {

namespace {

// Room enough for the value texts of a typical device.
constexpr std::size_t kKeptTextRoom = 256;

} // namespace

void DecidedEntry::Reset(FolderEntry entry) {
    entry_ = std::move(entry);
    Release();
}

void DecidedEntry::Release() {
    verdict_.reset();
    texts_.clear();
    if (texts_.capacity() > kKeptTextRoom) {
        std::string().swap(texts_); // a spare keeps no large text's room
    }
    values_ = {};
    failure_ = nullptr;
}

std::size_t DecidedEntry::TextBytes(const EntryVerdict& verdict) {
    std::size_t length = verdict.value.size() + verdict.message.size();
    if (verdict.values != nullptr) {
        for (const std::string_view value : *verdict.values) {
            length += value.size();
        }
    }
    return length;
}

void DecidedEntry::HoldInPlace(const EntryVerdict& verdict) {
    verdict_ = verdict;
    if (verdict.values != nullptr) {
        values_ = *verdict.values;
        verdict_->values = &values_;
    }
}

void DecidedEntry::Hold(const EntryVerdict& verdict) {
    // The texts are copied one after another into the entry's own room, or
    // for longer ones into one string, which is then left alone, and the
    // views are pointed into it.
    const std::size_t length = TextBytes(verdict);
    texts_.clear();
    char* room = inline_.data();
    if (length > inline_.size()) {
        texts_.resize(length);
        room = texts_.data();
    }
    std::size_t at = 0;
    const auto copy = [&](std::string_view text) {
        std::copy(text.begin(), text.end(), room + at);
        at += text.size();
        return std::string_view(room + at - text.size(), text.size());
    };
    verdict_ = verdict;
    verdict_->value = copy(verdict.value);
    verdict_->message = copy(verdict.message);
    if (verdict.values != nullptr) {
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            values_[i] = copy((*verdict.values)[i]);
        }
        verdict_->values = &values_;
    }
}

} // namespace pic
