// engine::SceneInstance: a scene loaded from the catalogue, with the handle of its scene file.
#pragma once

#include <string>

#include "engine/assets/AssetHandle.h"

namespace engine {

class Scene;

/// Given by a successful scene load. The scene file's handle (and through it every asset the
/// scene's objects refer to) stays live until the instance is released: by
/// engine::Assets::UnloadScene, or by the next Single-mode scene load through engine::Assets.
struct SceneInstance {
    std::string address;
    /// The engine scene's name: the address's last part without its extension.
    std::string sceneName;
    /// The engine scene's handle (Scene::Handle); 0 for an empty instance.
    int sceneHandle = 0;
    AssetHandle sceneAsset;

    /// True while the instance has not been released.
    bool IsValid() const { return sceneAsset.IsValid(); }
    /// The engine scene while it is loaded; none after it has been replaced or unloaded.
    Scene* GetScene() const;
};

}  // namespace engine
