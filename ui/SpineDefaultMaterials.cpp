// The shared skeleton materials, instantiated once from the catalogue.
#include "ui/SpineDefaultMaterials.h"

#include "assets/AddressablesManager.h"

namespace plumvale {

void SpineDefaultMaterials::Init() {
    if (materials.IsAlive()) return;
    SpineMaterialsPrefab::RegisterType();
    AddressablesManager* loader = AddressablesManager::Instance();
    if (loader == nullptr) return;
    // Under this object: a copy left in the scene would go with the first scene change and
    // leave every later skeleton without its materials.
    engine::GameObject* copy = loader->Instantiate(kMaterialsAddress, &GetGameObject());
    if (copy == nullptr) return;
    materials = copy->GetComponent<SpineMaterialsPrefab>();
    if (!materials.IsAlive()) {
        PrintLog::LogError("[SpineDefaultMaterials] " + std::string(kMaterialsAddress) +
                           " has no SpineMaterialsPrefab");
    }
}

}  // namespace plumvale
