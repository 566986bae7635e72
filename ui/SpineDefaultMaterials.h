// The process-wide holder of the shared materials the asset loader gives every UI skeleton.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "ui/SpineMaterialsPrefab.h"

namespace plumvale {

/// Kept across scene loads. Main thread only.
class SpineDefaultMaterials : public MonoSingleton<SpineDefaultMaterials> {
public:
    static constexpr const char* kMaterialsAddress = "SpineCharacter/DefaultMaterials.prefab";

    /// The materials; none while the asset is missing.
    engine::Ref<SpineMaterialsPrefab> materials;

    /// When `materials` is not set, instantiates the default materials asset from the catalogue
    /// and takes its SpineMaterialsPrefab. The copy is kept under this manager's object, so it
    /// survives scene changes with it.
    void Init() override;
};

}  // namespace plumvale
