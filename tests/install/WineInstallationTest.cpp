// The Wine registry store and path mapping on prefixes the tests write.
#include "install/DeviceFolderLookup.h"
#include "install/LetterCasePath.h"
#include "install/WinePathMapper.h"
#include "install/WineRegistryStore.h"
#include "support/FakeFileLayer.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pic {
namespace {

// Single backslashes at run time. In the hive text each one is escaped by another, which makes
// four in a C++ literal.
const std::string kCompilerKey = "Software\\Farlowe\\KestrelIDE\\Compiler";

TEST(WineRegistryStore, ReadsTheUserHiveOfThePrefix) {
    test::TempFolder prefix;
    prefix.Write("user.reg", "WINE REGISTRY Version 2\n"
                             "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                             "\"Path\"=\"C:\\\\Orbis\"\n");
    WineRegistryStore store(prefix.str(), SystemFileLayer());
    for (std::uint32_t mask : {0x20019u, 0x20009u, 0x1u}) {
        const auto key = store.OpenKey(kCompilerKey, mask);
        ASSERT_TRUE(key.has_value()) << mask;
        const auto info = store.QueryValueInfo(*key, "Path");
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->type, 1u);
        EXPECT_EQ(info->size, 9u); // C:\Orbis and its NUL
        EXPECT_FALSE(store.QueryValue(*key, "Path", 8).has_value()) << "buffer too small";
        EXPECT_TRUE(store.QueryValue(*key, "Path", 9).has_value());
        store.CloseKey(*key);
        EXPECT_FALSE(store.QueryValueInfo(*key, "Path").has_value()) << "closed key";
    }
}

// The hive is read through the file layer the store is given.
TEST(WineRegistryStore, ReadsTheHiveThroughItsFileLayer) {
    test::FakeFileLayer files;
    // The fake holds the hive under its bare file name, while the store asks for the full path, as
    // the check of readPaths shows.
    files.entries = {{"user.reg",
                      "WINE REGISTRY Version 2\n"
                      "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                      "\"Path\"=\"D:\\\\Kit\"\n",
                      {}}};
    // This prefix is not on the disk, so a key that opens can have come just from the fake layer.
    WineRegistryStore store("/no/such/prefix", files);
    const auto key = store.OpenKey(kCompilerKey, 0x20019);
    ASSERT_TRUE(key.has_value());
    // Seven bytes are "D:\Kit" and its NUL, the smallest buffer that is enough.
    const auto value = store.QueryValue(*key, "Path", 7);
    ASSERT_TRUE(value.has_value());
    // The length is given because the literal's inner NUL would otherwise end the string after six
    // characters.
    EXPECT_EQ(std::string(value->data.begin(), value->data.end()), std::string("D:\\Kit\0", 7));
    // A single path in the list: opening the key and querying the value read the hive once between
    // them.
    EXPECT_EQ(files.readPaths, std::vector<std::string>{"/no/such/prefix/user.reg"});
    store.CloseKey(*key);
}

TEST(WineRegistryStore, KeyIsMissingWithoutAUserHiveHoldingIt) {
    test::TempFolder prefix;
    const std::string key =
        "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n\"Path\"=\"C:\\\\\"\n";
    WineRegistryStore store(prefix.str(), SystemFileLayer());
    EXPECT_FALSE(store.OpenKey(kCompilerKey, 0x20019).has_value()) << "no user.reg";

    prefix.Write("system.reg", "WINE REGISTRY Version 2\n" + key); // the local machine's hive
    EXPECT_FALSE(store.OpenKey(kCompilerKey, 0x20019).has_value()) << "only in system.reg";

    prefix.MakeFolder("user.reg");
    EXPECT_FALSE(store.OpenKey(kCompilerKey, 0x20019).has_value()) << "user.reg a folder";
}

TEST(WineRegistryStore, ReadsTheFileAfreshAtEachOpen) {
    test::TempFolder prefix;
    WineRegistryStore store(prefix.str(), SystemFileLayer());
    EXPECT_FALSE(store.OpenKey(kCompilerKey, 0x20019).has_value());
    prefix.Write("user.reg",
                 "WINE REGISTRY Version 2\n[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n");
    EXPECT_TRUE(store.OpenKey(kCompilerKey, 0x20019).has_value());
}

TEST(WinePathMapper, MapsDriveLettersThroughThePrefix) {
    test::TempFolder prefix;
    const std::string p = prefix.str();
    const WinePathMapper mapper(p, SystemFileLayer());
    EXPECT_EQ(mapper.ToNativePath("C:\\Orbis"), p + "/drive_c/Orbis") << "no dosdevices link";

    prefix.MakeFolder("dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix.path() / "dosdevices" / "c:");
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Orbis", p + "/dosdevices/c:/Orbis"},
        {"c:\\Program Files\\Orbis\\", p + "/dosdevices/c:/Program Files/Orbis/"},
        {"D:\\Tools\\Orbis", p + "/dosdevices/d:/Tools/Orbis"},
        {"Z:\\home\\user", p + "/dosdevices/z:/home/user"},
        {"C:\\", p + "/dosdevices/c:/"},
        {"C:/Orbis", p + "/dosdevices/c:/Orbis"},
        {"d:/Tools\\Orbis/", p + "/dosdevices/d:/Tools/Orbis/"},
        {"C:/", p + "/dosdevices/c:/"},
        {"C:", p + "/dosdevices/c:/"},
        {"C:Orbis", p + "/dosdevices/c:/Orbis"}, // from the root, the drive's current folder
        {"\\\\server\\share", p + "/dosdevices/unc/server/share/"},
        {"/opt/orbis", "/opt/orbis"}, // from the current drive's root: Z:, "/"
        {"", ""},
        {"1:\\x", "1:/x"}, // no drive: a folder "1:" of the current one
    };
    for (const auto& [windows, native] : cases) {
        EXPECT_EQ(mapper.ToNativePath(windows), native) << windows;
    }
}

// Windows reads the text before it asks the disk: a ".." never climbs out
// through a link, and a form Windows refuses names nothing here either.
TEST(WinePathMapper, ReadsThePathByWindowsRulesFirst) {
    test::TempFolder prefix;
    const std::string p = prefix.str();
    const std::string c = p + "/dosdevices/c:";
    const std::string unc = p + "/dosdevices/unc/server/share";
    prefix.MakeFolder("dosdevices/c:");
    const WinePathMapper mapper(p, SystemFileLayer());
    const struct {
        const char* windows;
        std::string native;
    } cases[] = {
        {"C:\\Missing\\..\\Orbis", c + "/Orbis"},
        {"C:\\..\\..\\Orbis", c + "/Orbis"},
        {"C:\\.\\Orbis\\.\\KDI\\.", c + "/Orbis/KDI"},
        {"C:\\\\\\Orbis//KDI", c + "/Orbis/KDI"},
        {"C:\\Orbis\\\\..\\x", c + "/x"}, // ".." after a run of separators
        {"C:\\Orbis.\\KDI", c + "/Orbis/KDI"},
        {"C:\\Orbis..\\KDI", c + "/Orbis./KDI"},  // one dot a folder
        {"C:\\Orbis \\KDI", c + "/Orbis /KDI"},   // a folder keeps its space
        {"C:\\Orbis\\KDI. . ", c + "/Orbis/KDI"}, // the path's end loses both
        {"C:\\Orbis.\\..\\x", c + "/x"},
        {"C:\\....\\Orbis", c + "/.../Orbis"},
        {"C:\\...\\Orbis", "C:\\...\\Orbis"}, // would be ".."
        {"C:\\Orbis\\KDI\\", c + "/Orbis/KDI/"},
        {"c:Orbis\\KDI", c + "/Orbis/KDI"},
        {"\\\\server\\share\\Orbis", unc + "/Orbis"},
        {"//server/share/Orbis", unc + "/Orbis"},
        {"\\\\server\\share\\..\\..\\Orbis", unc + "/Orbis"}, // not above the share
        {"\\\\server", "\\\\server"},
        {"\\\\server\\", "\\\\server\\"},
        {"\\\\?\\C:\\Orbis\\KDI", c + "/Orbis/KDI"},
        {"\\\\?\\C:\\Orbis.\\KDI", c + "/Orbis./KDI"}, // the literal form as written
        {"\\\\?\\C:\\Missing\\..\\Orbis", "\\\\?\\C:\\Missing\\..\\Orbis"},
        {"\\\\?\\C:\\Orbis\\\\KDI", "\\\\?\\C:\\Orbis\\\\KDI"},
        {"\\\\?\\C:\\Orbis/KDI", "\\\\?\\C:\\Orbis/KDI"},
        {"\\\\?\\C:\\", c + "/"},
        {"\\\\?\\UNC\\server\\share\\Orbis", unc + "/Orbis"},
        {"\\\\?\\unc\\server\\share", unc + "/"},
        {"\\\\?\\UNC\\server", "\\\\?\\UNC\\server"},
        {"\\\\?\\Volume{1}\\Orbis", "\\\\?\\Volume{1}\\Orbis"},
        {"\\\\.\\C:\\Missing\\..\\Orbis", c + "/Orbis"}, // the device form is read
        {"//?/C:/Orbis", c + "/Orbis"},
        {"\\\\.\\UNC\\server\\share\\Orbis", unc + "/Orbis"},
        {"\\\\.\\pipe\\Orbis", "\\\\.\\pipe\\Orbis"},
        {"\\Orbis\\..\\..\\x", "/x"},
        {"\\", "/"},
        {"Orbis\\..\\..\\x\\.", "../x"}, // from the current folder
        {"Orbis\\KDI", "Orbis/KDI"},
        {"a\\Orbis", "a/Orbis"},           // one letter, then a separator: no share
        {"C:\\Orbis\\. .", c + "/Orbis/"}, // a last name of dots and spaces alone
        {".", "."},
    };
    for (const auto& [windows, native] : cases) {
        EXPECT_EQ(mapper.ToNativePath(windows), native) << windows;
    }
}

TEST(WinePathMapper, AsksTheFileLayerItIsGivenWhetherTheDriveLinkIsThere) {
    test::FakeFileLayer files;
    const WinePathMapper mapper("/prefix", files);
    EXPECT_EQ(mapper.ToNativePath("C:\\Orbis"), "/prefix/drive_c/Orbis");
    // The mapper stays the same while the layer gains the link, and its answer changes: the link
    // is looked for at each call, not once at construction.
    files.entries.push_back({"c:", "", std::nullopt});
    EXPECT_EQ(mapper.ToNativePath("C:\\Orbis"), "/prefix/dosdevices/c:/Orbis");
}

TEST(CurrentWinePrefix, FallsBackToHomeWhenUnsetOrEmpty) {
    const char* savedPrefix = std::getenv("WINEPREFIX");
    // Copied at once, since the calls to setenv below may invalidate the pointer getenv gave.
    // Afterwards the pointer serves just to tell whether the variable was set.
    const std::string saved = savedPrefix ? savedPrefix : "";
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    const std::string home = std::getenv("HOME");

    ::setenv("WINEPREFIX", "/srv/prefix", 1);
    EXPECT_EQ(CurrentWinePrefix(), "/srv/prefix");
    ::setenv("WINEPREFIX", "", 1);
    // An empty value counts as unset; taken literally it would give an empty prefix.
    EXPECT_EQ(CurrentWinePrefix(), home + "/.wine");
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(CurrentWinePrefix(), home + "/.wine");

    // If the variable was unset at the start, the unsetenv above has already left it that way.
    if (savedPrefix) {
        ::setenv("WINEPREFIX", saved.c_str(), 1);
    }
}

// Each component that differs from the disk in letter case resolves, every
// letter either way, to the first entry in byte order; a path with a
// component that matches nothing stays as written.
TEST(ResolveLetterCase, FindsTheFoldersAsTheDiskNamesThem) {
    // These folders need a disk that tells letter case apart: on another, "Two/KDI" and "Two/kdi"
    // would be one folder.
    test::TempFolder folder;
    folder.MakeFolder("Orbis/Includes/kdi");
    // The two alphabets differ by the final 0 as well as in case, so each query has one match.
    // Together they try each letter from upper to lower and back.
    folder.MakeFolder("abcdefghijklmnopqrstuvwxyz");
    folder.MakeFolder("ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
    folder.MakeFolder("Two/KDI");
    folder.MakeFolder("Two/kdi");
    const std::string f = folder.str();
    // Doubled and trailing slashes survive. In the last row "ORBIS" alone would resolve to
    // "Orbis", but "none" matches nothing, so even the part before it stays as written.
    const std::pair<std::string, std::string> cases[] = {
        {f + "/Orbis/includes/KDI", f + "/Orbis/Includes/kdi"},
        {f + "/ORBIS/INCLUDES/kdi/", f + "/Orbis/Includes/kdi/"},
        {f + "/ABCDEFGHIJKLMNOPQRSTUVWXYZ", f + "/abcdefghijklmnopqrstuvwxyz"},
        {f + "/abcdefghijklmnopqrstuvwxyz0", f + "/ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
        {f + "/two/Kdi", f + "/Two/KDI"},                         // "KDI" < "kdi"
        {f + "/Orbis//Includes/kdi", f + "/Orbis//Includes/kdi"}, // there as written
        {f + "/ORBIS/none/kdi", f + "/ORBIS/none/kdi"},
    };
    for (const auto& [written, onDisk] : cases) {
        EXPECT_EQ(ResolveLetterCase(written, SystemFileLayer()), onDisk) << written;
    }
}

// A Path line that ends in a backslash before its line break ends no
// string: the value is not there, whatever follows, as a user.reg Wine
// wrote never has it.
TEST(FindDeviceFolder, APathLineEndingInABackslashIsNoPath) {
    for (const char* after : {"", "\n", "\n\"Other\"=\"x\"\n", "\r\n\"Path2\"=\"y\"\r\n"}) {
        test::TempFolder prefix;
        prefix.Write("user.reg", std::string("WINE REGISTRY Version 2\n"
                                             "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                                             "\"Path\"=\"C:\\\\Orbis\\\n") +
                                     after);
        WineRegistryStore store(prefix.str(), SystemFileLayer());
        const DeviceFolderLookup lookup =
            FindDeviceFolder(store, WinePathMapper(prefix.str(), SystemFileLayer()));
        EXPECT_EQ(lookup.outcome, DeviceFolderLookup::Outcome::PathMissing) << after;
        EXPECT_EQ(lookup.message, "Cannot find Kestrel IDE") << after;
        EXPECT_EQ(lookup.deviceFolder, "") << after;
    }
}

// A whole lookup on a prefix as Wine lays it out.
TEST(FindDeviceFolder, FindsTheFolderThroughAWinePrefix) {
    // The Path as the registry file holds it: backslashes escaped, or "/".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\\\Orbis", "/drive_c/Orbis/includes/KDI"},
        {"C:/Orbis", "/drive_c/Orbis/includes/KDI"},
        {"C:\\\\Orbis\\\\", "/drive_c/Orbis/includes/KDI"}, // "\\\\" taken as one
        {"C:", "/drive_c/includes/KDI"},                    // the drive alone: its root
        {"d:", "/dosdevices/d:/includes/KDI"},
    };
    for (const auto& [path, folder] : cases) {
        test::TempFolder prefix;
        prefix.Write("user.reg", std::string("WINE REGISTRY Version 2\n"
                                             "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                                             "\"Path\"=\"") +
                                     path + "\"\n");
        WineRegistryStore store(prefix.str(), SystemFileLayer());
        const DeviceFolderLookup lookup =
            FindDeviceFolder(store, WinePathMapper(prefix.str(), SystemFileLayer()));
        EXPECT_EQ(lookup.outcome, DeviceFolderLookup::Outcome::Found) << path;
        EXPECT_EQ(lookup.message, "") << path;
        EXPECT_EQ(lookup.deviceFolder, prefix.str() + folder) << path;
    }
}

} // namespace
} // namespace pic
