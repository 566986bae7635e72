// InteractiveCanvas: the loading canvas's root: its canvas group, the character figure and the
// animated loading label.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/CanvasGroup.h"

namespace plumvale {

class CharacterSettingData;

/// Parts are found on first use: the group on the same object, the skeletons of the children
/// "SpineCharacter" and "SpineLoading". Main thread only.
class InteractiveCanvas final : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cG;
    engine::Ref<engine::SkeletonGraphic> spineCharacter;
    engine::Ref<engine::SkeletonGraphic> textspine;

    engine::CanvasGroup* canvasGroup();
    engine::SkeletonGraphic* Spine();
    engine::SkeletonGraphic* TextSpine();

    /// The figure: the skeleton at `resourceKey`, skin "Star1", "Idle" looping, faded in.
    void SetResource(const std::string& resourceKey);
    /// The figure of an owned character in its worn costume ("Basic" shows as "Star1").
    void SetResource(const CharacterSettingData& settingData);
    /// "Hit" once, then "Idle" looping again.
    void ClickSpine();

protected:
    void Start() override;

private:
    void LoadFigure(const std::string& path, const std::string& skin);
};

}  // namespace plumvale
