#include "DeviceFolderLookup.h"

#include "RegistryReader.h"

namespace pic {

DeviceFolderLookup FindDeviceFolder(RegistryStore& registry, const PathMapper& paths,
                                    PlainMessageBox& messages) {
    RegistryReader reader(registry);
    if (!reader.OpenKeyReadOnly(kCompilerKey)) {
        messages.Show(kNoCompilerMessage);
        return {DeviceFolderLookup::Outcome::EntryMissing, {}};
    }
    if (!reader.ValueExists("Path")) {
        messages.Show(kNoCompilerMessage);
        return {DeviceFolderLookup::Outcome::PathMissing, {}};
    }
    const std::string installation = paths.ToNativePath(reader.ReadString("Path"));
    const char separator = paths.Separator();
    return {DeviceFolderLookup::Outcome::Found,
            installation + separator + "includes" + separator + "KDI"};
}

} // namespace pic
