#include "DecidedEntry.h"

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
    // The texts are copied one after another into one string, which is then
    // left alone, and the views are pointed into it.
    const std::size_t length = TextBytes(verdict);
    texts_.clear();
    texts_.reserve(length);
    std::size_t at = 0;
    const auto copy = [&](std::string_view text) {
        texts_.append(text);
        at += text.size();
        return at - text.size();
    };
    const std::size_t valueAt = copy(verdict.value);
    const std::size_t messageAt = copy(verdict.message);
    std::array<std::size_t, kFeatureCount> valuesAt{};
    if (verdict.values != nullptr) {
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            valuesAt[i] = copy((*verdict.values)[i]);
        }
    }

    const std::string_view texts = texts_;
    verdict_ = verdict;
    verdict_->value = texts.substr(valueAt, verdict.value.size());
    verdict_->message = texts.substr(messageAt, verdict.message.size());
    if (verdict.values != nullptr) {
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            values_[i] = texts.substr(valuesAt[i], (*verdict.values)[i].size());
        }
        verdict_->values = &values_;
    }
}

} // namespace pic
