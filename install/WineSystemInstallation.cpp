/*
 * Creates the store and the mapper on first use, each keeping the prefix found at that moment.
 */
#include "SystemInstallation.h"
#include "WinePathMapper.h"
#include "WineRegistryStore.h"

namespace pic {

RegistryStore& SystemRegistry() {
    static WineRegistryStore store(CurrentWinePrefix());
    return store;
}

const PathMapper& SystemPathMapper() {
    static const WinePathMapper mapper(CurrentWinePrefix());
    return mapper;
}

} // namespace pic
