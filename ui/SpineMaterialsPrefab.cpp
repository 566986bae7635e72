// Registration of the shared skeleton materials' component.
#include "ui/SpineMaterialsPrefab.h"

#include "engine/assets/registry/ComponentRegistry.h"

namespace plumvale {

// Registers the component type under the name template files use and ties each key to the member
// it fills. The keys repeat the member names letter for letter, odd spellings included.
void SpineMaterialsPrefab::RegisterType() {
    engine::ComponentRegistry::Register<SpineMaterialsPrefab>("SpineMaterialsPrefab")
        .Field("graphic_default", &SpineMaterialsPrefab::graphic_default)
        .Field("ghrapic_tintblack", &SpineMaterialsPrefab::ghrapic_tintblack)
        .Field("graphic_multifly", &SpineMaterialsPrefab::graphic_multifly)
        .Field("graphic_screen", &SpineMaterialsPrefab::graphic_screen);
}

}  // namespace plumvale
