#include "DeviceFolderLookup.h"

#include "RegistryReader.h"

namespace pic {

namespace {

// The plain joining of the installation path and "\includes\KDI", as the
// registry's Windows paths join; a drive path is then mapped whole, so that a
// drive alone ("C:") names its root. A path the mapper leaves as it is joins
// with this system's separator.
std::string DeviceFolderOf(const std::string& installation, const PathMapper& paths) {
    const std::string joined = installation + "\\includes\\KDI";
    if (std::string mapped = paths.ToNativePath(joined); mapped != joined) {
        return mapped;
    }
    const char separator = paths.Separator();
    return installation + separator + "includes" + separator + "KDI";
}

} // namespace

DeviceFolderLookup FindDeviceFolder(RegistryStore& registry, const PathMapper& paths) {
    RegistryReader reader(registry);
    if (!reader.OpenKeyReadOnly(kCompilerKey)) {
        return {DeviceFolderLookup::Outcome::EntryMissing, {}, kNoCompilerMessage};
    }
    if (!reader.ValueExists("Path")) {
        return {DeviceFolderLookup::Outcome::PathMissing, {}, kNoCompilerMessage};
    }
    return {
        DeviceFolderLookup::Outcome::Found, DeviceFolderOf(reader.ReadString("Path"), paths), {}};
}

} // namespace pic
