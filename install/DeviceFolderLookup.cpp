#include "DeviceFolderLookup.h"

#include "RegistryReader.h"

namespace pic {

DeviceFolderLookup FindDeviceFolder(RegistryStore& registry, const PathMapper& paths) {
    RegistryReader reader(registry);
    if (!reader.OpenKeyReadOnly(kCompilerKey)) {
        return {DeviceFolderLookup::Outcome::EntryMissing, {}, kNoCompilerMessage};
    }
    if (!reader.ValueExists("Path")) {
        return {DeviceFolderLookup::Outcome::PathMissing, {}, kNoCompilerMessage};
    }
    const std::string installation = paths.ToNativePath(reader.ReadString("Path"));
    const char separator = paths.Separator();
    return {DeviceFolderLookup::Outcome::Found,
            installation + separator + "includes" + separator + "KDI",
            {}};
}

} // namespace pic
