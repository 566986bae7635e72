// RoundProgress: the round bar at the top of the battle screen: one icon per round on a track,
// the progress fill and the highlight over the round being played.
#pragma once

#include <vector>

#include "battle_scene/IDirectingFlow.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eDirectingType.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace plumvale {

/// A scene component, the directing object "RoundProgressBar": the directing sends it
/// "ResetDirecting" and "PlayDirecting" (with an eDirectingType). Its parts are found by name
/// among its children when it wakes. Animations run on real time. Main thread only.
class RoundProgress final : public engine::Copyable<RoundProgress> {
public:
    /// Units between two round icons.
    static constexpr float kIconGap = 93.0f;
    static constexpr float kIconSize = 28.0f;

    // Set in the scene.
    engine::SpritePtr SpriteRoundIcon;

    /// Builds the bar for `totalRound` rounds: background (n x 93 - 27, 100), track
    /// (n x 93 - 93, 8) with an empty fill, icons centred on the track, the highlight on the first.
    void SetUI(int totalRound);
    /// The state before the entrance: bar raised by 80, icons and highlight at scale 0, back fill 0.
    void ResetDirecting();
    /// `StageInit` plays the entrance, `SetNextRound` the step to the flow's current round; other
    /// types do nothing.
    void PlayDirecting(eDirectingType type);

    int totalRound() const { return totalRound_; }
    const std::vector<engine::Ref<engine::Image>>& listRoundIcon() const { return listRoundIcon_; }
    engine::Image* Background() const { return Background_.Get(); }
    engine::Image* ProgressBack() const { return ProgressBack_.Get(); }
    engine::Image* ProgressBar() const { return ProgressBar_.Get(); }
    engine::Image* CurRoundIcon() const { return CurRoundIcon_.Get(); }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Routine Entrance();
    engine::Routine NextRound();
    engine::GameObject* FirstChild() const;

    int totalRound_ = 0;
    engine::Ref<engine::Image> Background_;
    engine::Ref<engine::Image> ProgressBack_;
    engine::Ref<engine::Image> ProgressBar_;
    engine::Ref<engine::Image> CurRoundIcon_;
    std::vector<engine::Ref<engine::Image>> listRoundIcon_;
    engine::Ref<engine::GameObject> tfIcons_;
    SceneLookup<IDirectingFlow> flowManager;
};

}  // namespace plumvale
