// PanelVictory: the result screen of a won battle: the granted rewards, the EXP count and bar
// across one level-up, and the Retry, Return and Next buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle_scene/StageRewardItemNode.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "protocol/Messages.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A panel of the battle scene on the object "PanelReward". It decides nothing and talks to no
/// server: a result strategy opens it with the reply it applied. The EXP is applied locally only
/// when no level-up happens; otherwise the level-up check fetches the new level. The directing
/// runs on unscaled time. Main thread only.
class PanelVictory : public engine::Copyable<PanelVictory, CanvasGroupControl> {
public:
    using Action = std::function<void()>;
    static constexpr const char* kObjectName = "PanelReward";
    /// Absolute time of the first entry's pop, and the gap between two entries (seconds).
    static constexpr float kFirstEntrySeconds = 2.5f;
    static constexpr float kEntryGapSeconds = 0.1f;

    /// The panel on the scene object "PanelReward"; none when missing.
    static PanelVictory* FindInScene();

    /// The entry template (carries a `StageRewardItemNode`), set in the scene.
    engine::Ref<engine::GameObject> prefab_rewardIcon;
    engine::Ref<engine::GameObject> tf_panel;
    engine::Ref<engine::GameObject> tf_btnRetry;
    engine::Ref<engine::GameObject> tf_btnGoBack;
    engine::Ref<engine::GameObject> tf_btnNext;
    engine::Ref<engine::GameObject> tf_layoutGrid;
    engine::Ref<engine::SkeletonGraphic> spine_curtain;
    engine::Ref<engine::SkeletonGraphic> spine_popup;
    engine::Ref<engine::Text> text_userLevel;
    engine::Ref<engine::Text> text_SP;
    engine::Ref<engine::Text> text_progressExp;
    engine::Ref<engine::Text> text_exp;
    std::vector<engine::Ref<StageRewardItemNode>> nodeList;
    engine::Ref<engine::Slider> sliderExp;
    engine::Sequence seq_open_panel;
    std::vector<engine::Ref<engine::Component>> tweeningMono;
    std::int32_t reward_exp = 0;
    Action onRetry;
    Action onReturn;
    Action onNext;

    /// Stage result: first-clear entries (marked) before the normal ones; Retry shown by
    /// `canRetry` unless it was already hidden.
    void Open(const pt::PtStageClearRewards& rewards, bool canRetry);
    /// Maze result: the special entries, then the normal ones; no Retry, no Next, EXP 0.
    void Open(const pt::PtMazeResult& result, bool canRetry);
    /// The base open, its fade completed at once, "Open Result" logged, the directing started.
    void Open() override;
    void Close() override;
    /// The progress text of the player's current level.
    void SetPreset();
    /// Completes the opening sequence at once (its completion action included) and loops both
    /// skeletons on "idle".
    void SkipAllDirecting();
    void OnClickedRetry();
    void OnClickReturnLobby();
    void OnClickNext();
    void RemoveFromList(engine::Component* component);

    /// The stamina cost shown on Retry; the round flow's stage when none is set here.
    std::int64_t StageCost() const;
    /// Set by the flow or a test in place of the round flow's stage.
    std::function<std::int64_t()> stageCost;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void AddEntries(const pt::PtGoodsPackage& package, bool isFirst);
    void Prepare();
    void Directing();
    void SetProgress(std::int64_t value, std::int64_t required);
    void ClearEntries();
};

}  // namespace plumvale
