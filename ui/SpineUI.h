// One character figure drawn in the UI: a skeleton loaded by asset key with its rank's skin.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"
#include "ui/TweenKill.h"

namespace plumvale {

/// Skins of character skeletons are "Star" followed by the star rank; the game data's skin key
/// "Basic" stands for the rank skin.
class SpineUI : public engine::Component {
public:
    static constexpr const char* kBasicSkin = "Basic";

    /// Set in the editor.
    engine::Ref<engine::SkeletonGraphic> spine;
    engine::Ref<TweenKill> tweenKill;

    /// Loads the skeleton at `key` into `spine` through the asset loader: skin `skin`, or
    /// "Star<rank>" when it is "Basic"; "Idle" looping, default mix 0, fading in.
    void Set(const std::string& key, int rank, const std::string& skin);
    /// Switches a loaded skeleton to `skin` ("Basic" gives "Star1" here, whatever the rank)
    /// and puts it in its set-up pose; nothing when none is loaded.
    void ChangeSkin(const std::string& skin);
    /// Empties the graphic.
    void ClearSpine();
    /// The object's TweenKill, added on first use when there is none; callers register the
    /// figure's tweens there.
    TweenKill& tk();
};

}  // namespace plumvale
