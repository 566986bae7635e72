// ThemeTheater: one theme shown as a staged scene in the theme theatre.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"

namespace plumvale {

/// At the root of the theme template. Main thread only.
class ThemeTheater final : public engine::Copyable<ThemeTheater> {
public:
    static constexpr const char* kComponentName = "ThemeTheater";

    /// The staged scene.
    engine::Ref<engine::GameObject> tr_theme;
    /// The theme's number: the chapter of its side stories.
    std::string id;

    void SetActiveTheme(bool on);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
