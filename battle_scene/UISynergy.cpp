// UISynergy: reading the steps, ordering the entries and the pop-in of the nodes.
#include "battle_scene/UISynergy.h"
#include "battle_scene/FindChildDeep.h"

#include <algorithm>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/SynergyManager.h"
#include "battle_view/EffectCurve.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

namespace {

// This order fills list_ on the first refresh, so it also decides which of two equal steps comes
// first at the start.
constexpr std::array<JobType, UISynergy::kNodes> kJobs{JobType::Knight, JobType::Wizard, JobType::Archer,
                                                       JobType::Thief,  JobType::Healer, JobType::Summoner};

}  // namespace

void UISynergy::Awake() {
    effectCurve.Get();
    const engine::GameObject& root = GetGameObject();
    IconGrid_top = FindChildDeep(root, "IconLayoutTop");
    IconGrid_bottom = FindChildDeep(root, "IconLayoutBottom");
    DetailGrid = FindChildDeep(root, "DetailLayout");
    if (InGameVisual::SynergyManager* relay = manager.Get()) {
        // The relay's listeners go through a Ref, so a call after this HUD is gone finds null and
        // does nothing.
        engine::Ref<UISynergy> self(*this);
        userId_ = relay->event_updateUser.Add([self](const std::shared_ptr<BattleMode_CharacterGroup>& group) {
            if (UISynergy* hud = self.Get()) hud->UpdateUserCharacter(group);
        });
        enemyId_ = relay->event_updateEnemy.Add([self](const std::shared_ptr<BattleMode_CharacterGroup>& group) {
            if (UISynergy* hud = self.Get()) hud->UpdateEnemyCharacter(group);
        });
    }
    // Set without notifying, so the toggle's handler does not run; the refresh below is called
    // directly instead.
    if (engine::Toggle* toggle = toggle_synergy.Get()) toggle->SetIsOnWithoutNotify(false);
    UpdateSynergyUI(user_.get());
}

void UISynergy::OnDestroy() {
    // The relay may be gone before the HUD when the scene closes, hence the lookup and test.
    if (InGameVisual::SynergyManager* relay = manager.Get()) {
        relay->event_updateUser.Remove(userId_);
        relay->event_updateEnemy.Remove(enemyId_);
    }
}

bool UISynergy::ShowsEnemy() const {
    const engine::Toggle* toggle = toggle_synergy.Get();
    return toggle != nullptr && toggle->IsOn();
}

// The group is stored even while the other side is showing, so that switching the toggle can draw
// it at once without waiting for the next event.
void UISynergy::UpdateUserCharacter(const std::shared_ptr<BattleMode_CharacterGroup>& group) {
    user_ = group;
    if (!ShowsEnemy()) UpdateSynergyUI(group.get());
}

void UISynergy::UpdateEnemyCharacter(const std::shared_ptr<BattleMode_CharacterGroup>& group) {
    enemy_ = group;
    if (ShowsEnemy()) UpdateSynergyUI(group.get());
}

void UISynergy::OnValueChangedSynergyToggle(bool on) { UpdateSynergyUI(on ? enemy_.get() : user_.get()); }

void UISynergy::UpdateSynergyUI(const BattleMode_CharacterGroup* group) {
    // The flag covers one refresh: cleared here, set through the callback when an entry reports a
    // change, and tested by SortList at the end.
    synergyChanged = false;
    const auto changed = [this] { StepChanged(); };
    if (group != nullptr) {
        for (JobType job : kJobs) {
            // The step indexes StepColor, which has four entries, so it is held to 0 to 3; a step
            // of 5 would be shown as 3.
            const int step = std::clamp(group->GetJobStep(job), 0, 3);
            GetSynergyItems(MemberName(job)).UpdateSynergy(step, StepColor[static_cast<std::size_t>(step)], changed);
        }
    } else {
        // With no group, only entries that already exist are set to 0. Before the first group
        // arrives the list is empty, so nothing changes and SortList returns early.
        for (std::size_t i = 0; i < list_.size() && i < kJobs.size(); ++i) {
            GetSynergyItems(MemberName(kJobs[i])).UpdateSynergy(0, StepColor[0], changed);
        }
    }
    SortList();
}

void UISynergy::SortList() {
    if (!synergyChanged) return;
    NoSynergyIconAnimation(!IsSynergyOn());
    // Higher steps come first, and the stable sort keeps equal steps in their present order.
    // Knight 1, Wizard 2, Archer 1 becomes Wizard, Knight, Archer; if Wizard then falls to 1, the
    // order stays as it is, so icons do not jump about without need.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const SynergyItems& a, const SynergyItems& b) { return a.Step > b.Step; });
    // Nodes are fixed in place and entries move between them: node i always shows the i-th
    // strongest entry. Nodes past the end of the list lose their id.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kNodes); ++i) {
        SynergyIconNode* icon = nodes_icon[i].Get();
        SynergyDetailNode* detail = nodes_detail[i].Get();
        if (i < list_.size()) {
            const SynergyItems& entry = list_[i];
            const engine::Color color = StepColor[static_cast<std::size_t>(std::clamp(entry.Step, 0, 3))];
            if (icon != nullptr) {
                icon->SetId(entry.Id);
                icon->UpdateUI(entry.Step, color);
            }
            if (detail != nullptr) {
                detail->SetID(entry.Id);
                detail->UpdateUI(entry.Step, color);
            }
        } else {
            if (icon != nullptr) icon->Id.clear();
            if (detail != nullptr) detail->Id.clear();
        }
    }
    // An earlier pop-in may still be stepping through the icons; it is stopped so that two do not
    // run over the same nodes.
    StopAllRoutines();
    StartRoutine(IconAnimation(kIconDelay, kIconDuration, {}));
}

bool UISynergy::IsSynergyOn() const {
    return std::any_of(list_.begin(), list_.end(), [](const SynergyItems& entry) { return entry.Step > 0; });
}

// The reference points into list_, so it must be used at once: a later append or sort can leave it
// invalid or on another entry.
SynergyItems& UISynergy::GetSynergyItems(const std::string& id) {
    for (SynergyItems& entry : list_) {
        if (entry.Id == id) return entry;
    }
    AddItem(id);
    return list_.back();
}

void UISynergy::AddItem(const std::string& id) { list_.push_back(SynergyItems{id, 0}); }

void UISynergy::NoSynergyIconAnimation(bool on) {
    engine::Image* image = image_nosynergy.Get();
    if (image == nullptr) return;
    engine::GameObject& object = image->GetGameObject();
    // The scale runs on the object and the fade on the image, so both have to be killed, or a
    // leftover tween would go on changing the restarted image.
    engine::Tweens::Kill(object);
    engine::Tweens::Kill(*image);
    if (!on) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    // Transparent and at scale 0 is the starting point from which both tweens below grow to 1.
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::UiTweens::Fade(*image, 1.0f, kNoSynergySeconds)
        .SetEase(engine::Ease::QuadOut)
        .SetIgnoreWorldTimeScale(true);
    engine::Tweens::Scale(object, 1.0f, kNoSynergySeconds).SetEase(engine::Ease::QuadOut).SetIgnoreWorldTimeScale(true);
}

// Waits use real time, so the pop-in keeps its pace when the game's time is slowed or stopped. A
// missing icon still takes up its delay.
engine::Routine UISynergy::IconAnimation(float delay, float duration, std::function<void()> callback) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kNodes); ++i) {
        if (SynergyIconNode* icon = nodes_icon[i].Get()) icon->PlayFadeInOutAnimation(duration);
        co_await engine::WaitForSecondsRealtime(delay);
    }
    // The loop has already waited one delay after the last icon, so only the rest of its pop-in
    // remains. With 0.1 and 0.5 that is 0.4 s, and the callback comes about 1 s after the start.
    if (duration > delay) co_await engine::WaitForSecondsRealtime(duration - delay);
    if (callback) callback();
}

void UISynergy::OnCloned(const engine::CloneMap& map) {
    // The node, toggle and image references are mapped to the clone's own objects; without this it
    // would draw on the source's HUD.
    for (auto& node : nodes_icon) node = map.Remap(node);
    for (auto& node : nodes_detail) node = map.Remap(node);
    toggle_synergy = map.Remap(toggle_synergy);
    image_nosynergy = map.Remap(image_nosynergy);
    // With the list empty, the clone's first group builds its entries anew in job order.
    list_.clear();
    user_.reset();
    enemy_.reset();
    // The copied ids name the source's listeners, and keeping them would let the clone's OnDestroy
    // unsubscribe the source. Awake stores the clone's own.
    userId_ = enemyId_ = 0;
}

}  // namespace plumvale
