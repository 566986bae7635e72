// The lobby's small buttons: home, the forum page, and the link from a scene button to a panel of
// another file.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace plumvale {

/// Closes every open panel; closing the last brings the lobby back.
class HomeButton final : public engine::Copyable<HomeButton> {
public:
    static constexpr const char* kComponentName = "HomeButton";
    void OnButton();
};

/// Opens the game's forum page (the platform settings' `cafeUrl`) in the platform's web view.
class CafeButton final : public engine::Copyable<CafeButton> {
public:
    static constexpr const char* kComponentName = "CafeButton";
    engine::Ref<engine::Button> btn_cafe;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Replaces the button's listeners with the opening of the page.
    void Start() override;
};

/// A button of one file that runs a registered operation of a panel made from another (the
/// lobby's buttons and its panels' templates): the first component of the loaded scenes whose
/// registered type is `target`, inactive ones included; a miss is logged.
class PanelLink final : public engine::Copyable<PanelLink> {
public:
    static constexpr const char* kComponentName = "PanelLink";
    /// The registered component type name, e.g. "UIPanel_Menu".
    std::string target;
    /// Its operation without argument.
    std::string operation = "Open";

    void OnClick();
};

}  // namespace plumvale
