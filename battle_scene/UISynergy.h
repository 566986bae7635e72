// UISynergy: the synergy HUD: the active class synergies of one side with their steps, strongest
// first, and their detail list; a toggle switches between the player's and the enemy side.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle_scene/SynergyNodes.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace plumvale {

class BattleMode_CharacterGroup;
class EffectCurve;

namespace InGameVisual {
class SynergyManager;
}  // namespace InGameVisual

/// A scene component. It computes no synergy: it reads each job's step from the side's logic
/// group. Nodes are rebuilt and the pop-in restarted only when a refresh changed a step. Main
/// thread only.
class UISynergy final : public engine::Copyable<UISynergy> {
public:
    static constexpr int kNodes = 6;
    static constexpr float kNoSynergySeconds = 0.25f;
    /// Real seconds between two icons' pop-ins, and the length of one pop-in.
    static constexpr float kIconDelay = 0.1f;
    static constexpr float kIconDuration = 0.5f;

    // Set in the scene.
    std::array<engine::Ref<SynergyIconNode>, kNodes> nodes_icon{};
    std::array<engine::Ref<SynergyDetailNode>, kNodes> nodes_detail{};
    /// Indexed by step 0 to 3.
    std::array<engine::Color, 4> StepColor{engine::Color::White(), engine::Color::White(), engine::Color::White(),
                                           engine::Color::White()};
    /// On shows the enemy side.
    engine::Ref<engine::Toggle> toggle_synergy;
    engine::Ref<engine::Image> image_nosynergy;
    bool AnimationPlaying = false;

    void UpdateUserCharacter(const std::shared_ptr<BattleMode_CharacterGroup>& group);
    void UpdateEnemyCharacter(const std::shared_ptr<BattleMode_CharacterGroup>& group);
    /// Bound to the side toggle.
    void OnValueChangedSynergyToggle(bool on);
    /// Reads the six steps of `group` (none: every entry to 0), then `SortList`.
    void UpdateSynergyUI(const BattleMode_CharacterGroup* group);
    /// Only after a changed step: the no-synergy image, the order, the nodes and the pop-in.
    void SortList();
    bool IsSynergyOn() const;
    /// The entry with that id, made and appended when missing.
    SynergyItems& GetSynergyItems(const std::string& id);
    void AddItem(const std::string& id);
    /// Shows the no-synergy image popping in, or hides it.
    void NoSynergyIconAnimation(bool on);
    /// Every icon node pops in, `delay` real seconds apart, then waits out the last one.
    engine::Routine IconAnimation(float delay, float duration, std::function<void()> callback);
    void StepChanged() { synergyChanged = true; }
    void SendAnimationPlaying() { AnimationPlaying = true; }
    void OnAnimationComplete() { AnimationPlaying = false; }

    const std::vector<SynergyItems>& list_synergy() const { return list_; }
    const std::shared_ptr<BattleMode_CharacterGroup>& user() const { return user_; }
    const std::shared_ptr<BattleMode_CharacterGroup>& enemy() const { return enemy_; }
    bool ShowsEnemy() const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<SynergyItems> list_;
    bool synergyChanged = false;
    std::shared_ptr<BattleMode_CharacterGroup> user_;
    std::shared_ptr<BattleMode_CharacterGroup> enemy_;
    SceneLookup<InGameVisual::SynergyManager> manager;
    SceneLookup<EffectCurve> effectCurve;
    engine::Ref<engine::GameObject> IconGrid_top;
    engine::Ref<engine::GameObject> IconGrid_bottom;
    engine::Ref<engine::GameObject> DetailGrid;
    std::uint64_t userId_ = 0;
    std::uint64_t enemyId_ = 0;
};

}  // namespace plumvale
