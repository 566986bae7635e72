// AddressableTest: a developer check of the asset loader's instantiation and instance release.
#pragma once

#include "engine/core/Component.h"

namespace plumvale {

/// The game does not use it; a test scene binds its two operations to buttons. Main thread only.
class AddressableTest final : public engine::Component {
public:
    static constexpr const char* kTemplate = "Ingame_Resources/Characters/Character.prefab";

    /// A copy of `kTemplate` under this object, through the asset loader's `Instantiate`.
    void Instanitate();
    /// Releases the instance that is this object's first child (the object goes at the end of
    /// the frame); nothing without a child.
    void Release();

    /// Lets template and scene files hold it (as "AddressableTest", with both operations);
    /// registering again does nothing.
    static void RegisterType();
};

}  // namespace plumvale
