#include "SystemInstallation.h"
#include "WinePathMapper.h"
#include "WineRegistryStore.h"

namespace pic {

RegistryStore& SystemRegistry() {
    static WineRegistryStore store(CurrentWinePrefix(), SystemFileLayer());
    return store;
}

const PathMapper& SystemPathMapper() {
    static const WinePathMapper mapper(CurrentWinePrefix(), SystemFileLayer());
    return mapper;
}

} // namespace pic
