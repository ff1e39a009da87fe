// Cases every registry store must meet, run on the one this build reads.
#include "support/WrittenKey.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pic {
namespace {

using namespace std::string_literals;
using test::StoredValue;
using test::WrittenKey;

// UTF-16LE bytes, as the registry stores a string.
std::string Utf16Bytes(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        // The low byte goes first, as little-endian order asks: the unit 0x00DC becomes the bytes
        // DC 00. Swapping these two lines would store other characters.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Copies by range, so NULs inside and at the end count in a comparison; building the string from a
// char pointer would stop at the first one.
std::string Text(const RegistryValue& value) {
    return std::string(value.data.begin(), value.data.end());
}

// A value read as the lookup reads it: its size first, then its data into a
// buffer of that size.
std::optional<RegistryValue> ReadValue(RegistryStore& store, const std::string& name) {
    const auto key = store.OpenKey(WrittenKey::kPath, reg::kKeyRead);
    if (!key) {
        ADD_FAILURE() << "the written key does not open";
        return std::nullopt;
    }
    std::optional<RegistryValue> value;
    // A missing value leaves the result empty and still falls through to CloseKey below, so the
    // key is closed whether or not the value was there.
    if (const auto info = store.QueryValueInfo(*key, name)) {
        value = store.QueryValue(*key, name, info->size);
    }
    store.CloseKey(*key);
    return value;
}

TEST(RegistryStoreCases, TheKeyOpensWithEachMaskTheLookupTriesInAnyLetterCase) {
    WrittenKey written({{"Path", reg::kSz, Utf16Bytes(u"C:\\Orbis\0"s)}});
    RegistryStore& store = written.Store();
    // The masks are KEY_READ, the same without KEY_NOTIFY, and KEY_QUERY_VALUE alone. The second
    // path differs from the written one just in letter case.
    for (const std::uint32_t mask : {0x20019u, 0x20009u, 0x1u}) {
        for (const std::string path :
             {WrittenKey::kPath, "SOFTWARE\\orbis pic search tests\\CONTRACT"}) {
            const auto key = store.OpenKey(path, mask);
            ASSERT_TRUE(key.has_value()) << path << " with " << mask;
            store.CloseKey(*key);
        }
    }
    // A key below the written one and one beside it do not exist, so a store that matched by
    // prefix would fail here.
    EXPECT_FALSE(store.OpenKey(std::string(WrittenKey::kPath) + "\\Below", reg::kKeyRead));
    EXPECT_FALSE(store.OpenKey("Software\\Orbis PIC Search Tests\\Other", reg::kKeyRead));
}

// A string stored without its NUL comes out as each system gives it (Wine's
// registry adds one); the reader takes a string up to its first NUL anyway.
TEST(RegistryStoreCases, StringsComeOutAsUtf8WithTheirTypeAndNul) {
    // The UTF-8 column spells out the conversion: the lone unit D83D comes out as ED A0 BD, while
    // the pair for U+1F600 becomes the four bytes F0 9F 98 80. The Latin literal is split because
    // the "be" after \x9c would be read as more hex digits.
    const struct {
        const char* name;
        std::u16string stored;
        std::string utf8;
    } rows[] = {
        {"ASCII", u"C:\\Orbis\0"s, "C:\\Orbis\0"s},
        {"Latin", u"C:\\\u00dcbersicht\0"s, "C:\\\xc3\x9c"s + "bersicht\0"s},
        {"a pair", u"\U0001F600\0"s, "\xf0\x9f\x98\x80\0"s},
        {"a lone surrogate, in its three-byte form", u"\xd83d!\0"s, "\xed\xa0\xbd!\0"s},
    };
    for (const auto& row : rows) {
        for (const std::uint32_t type : {reg::kSz, reg::kExpandSz}) {
            WrittenKey written({{"Path", type, Utf16Bytes(row.stored)}});
            const auto value = ReadValue(written.Store(), "Path");
            ASSERT_TRUE(value.has_value()) << row.name;
            EXPECT_EQ(value->type, type) << row.name;
            EXPECT_EQ(Text(*value), row.utf8) << row.name;
        }
    }
}

TEST(RegistryStoreCases, OtherTypesComeOutAsStored) {
    // The s suffix keeps the zero bytes: the dword 10 is the four bytes 0A 00 00 00, where a plain
    // literal would end after the first.
    WrittenKey written(
        {{"Flags", reg::kDword, "\x0a\0\0\0"s}, {"Blob", reg::kBinary, "\x01\xff"s}});
    const auto flags = ReadValue(written.Store(), "Flags");
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(flags->type, reg::kDword);
    EXPECT_EQ(Text(*flags), "\x0a\0\0\0"s);
    const auto blob = ReadValue(written.Store(), "Blob");
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(blob->type, reg::kBinary);
    EXPECT_EQ(Text(*blob), "\x01\xff"s);
}

TEST(RegistryStoreCases, ValueNamesInAnyLetterCaseAndAMissingValueIsNone) {
    WrittenKey written({{"Path", reg::kSz, Utf16Bytes(u"X\0"s)}});
    const auto other = ReadValue(written.Store(), "pATH");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(Text(*other), "X\0"s);
    // ReadValue reports a failure of its own if the key does not open, so this passes just when
    // the key is there and the value is not.
    EXPECT_FALSE(ReadValue(written.Store(), "Version").has_value());
}

TEST(RegistryStoreCases, ABufferSmallerThanTheSizeGivenReadsNothing) {
    WrittenKey written({{"Path", reg::kSz, Utf16Bytes(u"C:\\Orbis\0"s)}});
    RegistryStore& store = written.Store();
    const auto key = store.OpenKey(WrittenKey::kPath, reg::kKeyRead);
    ASSERT_TRUE(key.has_value());
    const auto info = store.QueryValueInfo(*key, "Path");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->type, reg::kSz);
    // One byte short must give nothing, not a cut value. The limit comes from the store's own
    // size, so the case holds whatever encoding that size counts.
    EXPECT_FALSE(store.QueryValue(*key, "Path", info->size - 1).has_value());
    EXPECT_TRUE(store.QueryValue(*key, "Path", info->size).has_value());
    store.CloseKey(*key);
}

} // namespace
} // namespace pic
