/*
 * Turns a search verdict into words, either a full sentence with its keys, values and line, or
 * just the fixed name of its kind; both switch over the same kinds, so a new kind needs a case in
 * each.
 */
#include "VerdictText.h"

#include "core/criteria/FeatureTable.h"
#include "core/files/ErrorBoxText.h"

namespace pic::cli {

namespace {

std::string Key(std::size_t feature) {
    return std::string(FeatureTable[feature].key);
}

} // namespace

std::string VerdictText(const EntryVerdict& verdict) {
    using Kind = EntryVerdict::Kind;
    switch (verdict.kind) {
    case Kind::Listed:
        return "listed";
    case Kind::Series:
        return "series";
    // `below` is empty when no end marker was found at all, and names the start marker when one
    // was found but not below it.
    case Kind::NoBlock:
        return "no block: " + std::string(verdict.missing) + " missing" +
               (verdict.below.empty() ? "" : " below " + std::string(verdict.below));
    case Kind::KeyMissing:
        return "key " + Key(verdict.feature) + " missing";
    // Needs a feature above 0, since the key before it is looked up too; Explain gives this kind
    // only then. The line is that earlier key's.
    case Kind::KeyOutOfOrder:
        return "key " + Key(verdict.feature) + " out of order: above " + Key(verdict.feature - 1) +
               " on line " + std::to_string(verdict.line);
    case Kind::BelowMinimum:
        return Key(verdict.feature) + " " + std::string(verdict.value) + " < " +
               std::to_string(verdict.minimum);
    case Kind::Error:
        return "error: " + ErrorBoxText(std::string(verdict.message));
    }
    return {};
}

const char* VerdictKind(EntryVerdict::Kind kind) {
    using Kind = EntryVerdict::Kind;
    switch (kind) {
    case Kind::Listed:
        return "listed";
    case Kind::Series:
        return "series";
    case Kind::NoBlock:
        return "no block";
    case Kind::KeyMissing:
        return "key missing";
    case Kind::KeyOutOfOrder:
        return "key out of order";
    case Kind::BelowMinimum:
        return "below minimum";
    case Kind::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

} // namespace pic::cli
