// LobbyPanels: the lobby scene's panels made from their template files when the scene loads.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"

namespace plumvale {

/// Sits on the parent of the panels; each template is made under it in list order, at the
/// creation of the scene, so the lobby and its panels find each other from their first start.
/// Main thread only.
class LobbyPanels final : public engine::Copyable<LobbyPanels> {
public:
    static constexpr const char* kComponentName = "LobbyPanels";

    std::vector<std::shared_ptr<const engine::ObjectTemplate>> panels;

protected:
    void Awake() override;

private:
    bool made_ = false;
};

}  // namespace plumvale
