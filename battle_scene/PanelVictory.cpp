// The victory panel: entries, preparation and the opening sequence with the EXP bar.
#include "battle_scene/PanelVictory.h"

#include <algorithm>
#include <string>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/ChildLookup.h"
#include "battle_scene/IBattleEntries.h"
#include "battle_scene/RoundFlowEntries.h"
#include "battle_view/SceneLookup.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Turns a battle reply into reward entries and one timed opening sequence. The two result
// overloads of Open rebuild the entries, store the EXP reward, let Prepare shrink and freeze
// everything, and then call the plain Open, which starts Directing. Directing reads the player's
// level and EXP as they were before the reward, animates from there, and leaves applying the
// reward to the sequence's completion. So the order entries, Prepare, Directing matters: Prepare
// hides the entries already listed, and Directing schedules one pop for each.
constexpr float kPopSeconds = 0.2f;

std::string N0(std::int64_t value) { return engine::NumberFormat::Format(value, "N0"); }

// A share of a level's required EXP; a level row without a positive requirement reads as empty.
float Ratio(std::int64_t value, std::int64_t required) {
    if (required <= 0) return 0.0f;
    // 150 of 200 gives 0.75; 250 of 200 is cut to 1, so the bar can't run past its end.
    return std::clamp(static_cast<float>(value) / static_cast<float>(required), 0.0f, 1.0f);
}

void ScaleToZero(const engine::Ref<engine::GameObject>& object) {
    if (object.Get() != nullptr) object->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

// BackOut overshoots full size a little before settling on it. The target is scale 1, so the pop
// shows only on objects Prepare has shrunk to 0.
engine::Tween PopTo(engine::GameObject& object, float seconds) {
    return engine::Tweens::Scale(object, 1.0f, seconds).SetEase(engine::Ease::BackOut);
}

}  // namespace

// Gives null both when the object is missing and when it carries no PanelVictory.
PanelVictory* PanelVictory::FindInScene() {
    engine::GameObject* object = engine::Engine::Current().Find(kObjectName);
    return object == nullptr ? nullptr : object->GetComponent<PanelVictory>();
}

void PanelVictory::Awake() {
    CanvasGroupControl::Awake();
    engine::GameObject& self = GetGameObject();
    // Each lookup by name runs only for a reference the scene left unset, so an assigned reference
    // wins over a child of that name.
    if (spine_curtain.Get() == nullptr)
        spine_curtain = FindDescendantComponent<engine::SkeletonGraphic>(self, "CurtainSpine");
    if (spine_popup.Get() == nullptr)
        spine_popup = FindDescendantComponent<engine::SkeletonGraphic>(self, "PopupSpine");
    if (text_userLevel.Get() == nullptr) text_userLevel = FindDescendantComponent<engine::Text>(self, "Text_LvValue");
    if (text_progressExp.Get() == nullptr) {
        text_progressExp = FindDescendantComponent<engine::Text>(self, "Text_progressExp");
    }
    if (text_exp.Get() == nullptr) text_exp = FindDescendantComponent<engine::Text>(self, "TextExpValue");
    // Searches below the Retry button alone. A Text on "Image_SP" itself is preferred; failing
    // that, one found in that object's children is used.
    if (text_SP.Get() == nullptr && tf_btnRetry.Get() != nullptr) {
        text_SP = FindDescendantComponent<engine::Text>(*tf_btnRetry, "Image_SP");
        if (text_SP.Get() == nullptr) {
            if (engine::GameObject* badge = FindDescendant(*tf_btnRetry, "Image_SP")) {
                text_SP = badge->GetComponentInChildren<engine::Text>(true);
            }
        }
    }
    if (sliderExp.Get() == nullptr) sliderExp = self.GetComponentInChildren<engine::Slider>(true);
    tweeningMono.clear();
}

void PanelVictory::OnCloned(const engine::CloneMap& map) {
    prefab_rewardIcon = map.Remap(prefab_rewardIcon);
    tf_panel = map.Remap(tf_panel);
    tf_btnRetry = map.Remap(tf_btnRetry);
    tf_btnGoBack = map.Remap(tf_btnGoBack);
    tf_btnNext = map.Remap(tf_btnNext);
    tf_layoutGrid = map.Remap(tf_layoutGrid);
    spine_curtain = map.Remap(spine_curtain);
    spine_popup = map.Remap(spine_popup);
    text_userLevel = map.Remap(text_userLevel);
    text_SP = map.Remap(text_SP);
    text_progressExp = map.Remap(text_progressExp);
    text_exp = map.Remap(text_exp);
    sliderExp = map.Remap(sliderExp);
    // Left filled, the list would still name the source's entries, and the clone's next
    // ClearEntries would destroy them.
    nodeList.clear();
    tweeningMono.clear();
}

std::int64_t RoundFlowStageCost() {
    // Declared first because a found round flow is wrapped here: source points into the wrapper,
    // which has to live until the cost is read. No source or no current stage gives a cost of 0.
    std::unique_ptr<RoundFlowEntries> wrapper;
    const IBattleStageSource* source = RoundFlowEntries::FindStageSource(wrapper);
    const StageDatas::StageInfo* info = source == nullptr ? nullptr : source->CurrentStageInfo();
    return info == nullptr ? 0 : info->requiresp;
}

std::int64_t PanelVictory::StageCost() const { return stageCost ? stageCost() : RoundFlowStageCost(); }

void PanelVictory::AddEntries(const pt::PtGoodsPackage& package, bool isFirst) {
    if (prefab_rewardIcon.Get() == nullptr) {
        PrintLog::LogError("[PanelVictory] no reward entry template");
        return;
    }
    GoodsInfo::GoodsDataWithType flat{GoodsInfo::GoodsData(package)};
    for (const GoodsInfo::Item& item : flat.itemlist) {
        // Goods with a quantity of 0 or less get no entry and so take no time slot in the opening.
        if (item.qty <= 0) continue;
        engine::GameObject& made = engine::Instantiate(*prefab_rewardIcon, tf_layoutGrid.Get());
        made.SetActive(true);
        auto* node = made.GetComponent<StageRewardItemNode>();
        if (node == nullptr) {
            PrintLog::LogError("[PanelVictory] the reward entry template has no StageRewardItemNode");
            continue;
        }
        node->Initialize(item, isFirst);
        // The position in this list sets the pop time, so packages added first appear first.
        nodeList.emplace_back(*node);
    }
}

void PanelVictory::Open(const pt::PtStageClearRewards& rewards, bool canRetry) {
    ClearEntries();
    if (rewards.has_firstclearreward()) AddEntries(rewards.firstclearreward(), true);
    AddEntries(rewards.reward(), false);
    reward_exp = rewards.exp();
    // Has to follow AddEntries, since Prepare shrinks the entries it finds in nodeList.
    Prepare();
    if (tf_btnRetry.Get() != nullptr && tf_btnRetry->ActiveSelf()) tf_btnRetry->SetActive(canRetry);
    Open();
}

void PanelVictory::Open(const pt::PtMazeResult& result, bool /*canRetry*/) {
    ClearEntries();
    if (result.has_special()) AddEntries(result.special(), false);
    AddEntries(result.reward(), false);
    if (tf_btnNext.Get() != nullptr) tf_btnNext->SetActive(false);
    if (tf_btnRetry.Get() != nullptr) tf_btnRetry->SetActive(false);
    // With a reward of 0 Directing still runs in full; the EXP count just stays at 0.
    reward_exp = 0;
    Prepare();
    Open();
}

void PanelVictory::ClearEntries() {
    for (auto& node : nodeList) {
        // An entry may already have been destroyed elsewhere, in which case only its list slot is
        // dropped.
        if (node.Get() != nullptr) engine::Destroy(node->GetGameObject());
    }
    nodeList.clear();
}

void PanelVictory::Prepare() {
    if (spine_popup.Get() != nullptr && spine_popup->IsLoaded()) {
        spine_popup->State().SetAnimation("start", false);
        spine_popup->State().AddAnimation("idle", true);
        // A time scale of 0 holds the skeleton at the start of its first animation until Directing
        // sets the scale to 1; "idle" is already queued behind it.
        spine_popup->State().SetTimeScale(0.0f);
    }
    if (spine_curtain.Get() != nullptr && spine_curtain->IsLoaded()) {
        spine_curtain->State().SetAnimation("close", false);
        spine_curtain->State().AddAnimation("idle", true);
        spine_curtain->State().SetTimeScale(0.0f);
    }
    const UserDataManager& user = UserDataManager::Instance();
    const int level = user.level.value();
    if (text_userLevel.Get() != nullptr) text_userLevel->text = std::to_string(level);
    if (text_exp.Get() != nullptr) text_exp->text = "0";
    if (sliderExp.Get() != nullptr) {
        // Shows the share from before the reward, which is also where the bar's first tween
        // starts.
        sliderExp->SetValue(Ratio(user.exp.value(), GameDataManager::Instance()->Get_UserLevelExp(level)));
    }
    ScaleToZero(tf_panel);
    ScaleToZero(tf_btnRetry);
    ScaleToZero(tf_btnGoBack);
    ScaleToZero(tf_btnNext);
    for (auto& node : nodeList) {
        if (node.Get() != nullptr) node->GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void PanelVictory::Open() {
    CanvasGroupControl::Open();
    // Finishes the fade begun by the base open, so that the opening sequence doesn't play on a
    // half-transparent panel.
    engine::Tweens::Complete(GetGameObject());
    if (engine::CanvasGroup* group = canvasGroup()) engine::Tweens::Complete(*group);
    PrintLog::Log("Open Result");
    Directing();
}

void PanelVictory::Close() { CanvasGroupControl::Close(); }

void PanelVictory::SetProgress(std::int64_t value, std::int64_t required) {
    if (text_progressExp.Get() != nullptr)
        text_progressExp->text = std::to_string(value) + "/" + std::to_string(required);
}

void PanelVictory::SetPreset() {
    const UserDataManager& user = UserDataManager::Instance();
    SetProgress(user.exp.value(), GameDataManager::Instance()->Get_UserLevelExp(user.level.value()));
}

void PanelVictory::Directing() {
    // The battle may run at 1.5x or 2x; the round start turns this default off again.
    engine::TweenSettings::SetNewTweensIgnoreWorldTimeScale(true);
    if (text_SP.Get() != nullptr) text_SP->text = N0(StageCost());
    for (auto* spine : {spine_popup.Get(), spine_curtain.Get()}) {
        if (spine != nullptr) spine->State().SetTimeScale(1.0f);
    }
    // An earlier sequence still running would drive the same texts, bar and scales against the new
    // one.
    if (seq_open_panel) seq_open_panel.Kill();
    engine::Sequence seq = engine::Tweens::NewSequence();
    // Its steps reach into the panel: leaving the scene mid-way drops the rest with the panel.
    seq.SetTarget(*this);
    seq_open_panel = seq;
    if (tf_panel.Get() != nullptr) {
        seq.Append(PopTo(*tf_panel, 0.3f));
    } else {
        // Stands in for the missing panel's pop, so the later steps keep their times.
        seq.AppendInterval(0.3f);
    }
    seq.AppendInterval(0.2f);
    // The callbacks hold a Ref by value and test it on each tick, as the text may be gone before
    // the tween ends.
    engine::Ref<engine::Text> expText = text_exp;
    seq.Append(engine::Tweens::FromTo(
        [expText](std::int64_t v) {
            if (expText.Get() != nullptr) expText->text = N0(v);
        },
        std::int64_t{0}, std::int64_t{reward_exp}, 0.5f));

    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager& data = *GameDataManager::Instance();
    // Level and EXP are copied now; the tweens and the branch below work from these values
    // whatever happens to the player data while they run.
    const int level = user.level.value();
    const std::int64_t exp = user.exp.value();
    const std::int64_t gained = reward_exp;
    const std::int64_t need = data.Get_UserLevelExp(level);
    const int maxLevel = data.GetMaxUserLevel();
    engine::Ref<engine::Slider> bar = sliderExp;
    engine::Ref<engine::Text> levelText = text_userLevel;
    auto setBar = [bar](float v) {
        if (bar.Get() != nullptr) bar->SetValue(v);
    };
    auto barTo = [bar, setBar](float to, float seconds) {
        // The start value is read while the sequence is being built, not when the tween begins.
        // This suits a first fill only; a later fill must state its own start.
        const float from = bar.Get() != nullptr ? bar->Value() : 0.0f;
        return engine::Tweens::FromTo(setBar, from, to, seconds);
    };
    auto counter = [this](std::int64_t from, std::int64_t to, std::int64_t required, float seconds) {
        return engine::Tweens::FromTo([this, required](std::int64_t v) { SetProgress(v, required); }, from, to,
                                      seconds);
    };
    auto setLevel = [levelText](int shown) {
        if (levelText.Get() != nullptr) levelText->text = std::to_string(shown);
    };
    Action completion;
    // At the top level nothing is left to fill: the bar is empty, the text reads "0/0", and with
    // no completion set the reward isn't added locally.
    if (level >= maxLevel) {
        setLevel(level);
        setBar(0.0f);
        if (text_progressExp.Get() != nullptr) text_progressExp->text = "0/0";
    } else if (exp + gained < need) {
        // No level-up: with 30 EXP, a reward of 50 and 100 needed, the bar goes from 0.3 to 0.8
        // while the text counts from 30/100 to 80/100.
        seq.Append(barTo(Ratio(exp + gained, need), 0.5f));
        seq.Join(counter(exp, exp + gained, need, 0.5f));
        // Added at the end, once the tweens that started from the old EXP are done.
        completion = [gained] { UserDataManager::Instance().Add_Exp(gained); };
    } else if (level + 1 == maxLevel) {
        // The step to the top level fills the bar once and then empties it; EXP beyond the
        // requirement isn't shown, as there is no next level to count towards.
        seq.Append(barTo(1.0f, 0.5f));
        seq.Join(counter(exp, need, need, 0.5f));
        seq.AppendCall([this, setLevel, setBar, level] {
            setLevel(level + 1);
            setBar(0.0f);
            if (text_progressExp.Get() != nullptr) text_progressExp->text = "0/0";
        });
        completion = [] { BattleResultHooks::RunLevelUpCheck(); };
    } else {
        // A reward of 0 that still reaches the level spends the whole part on the first fill.
        const float p =
            gained > 0 ? std::clamp(static_cast<float>(need - exp) / static_cast<float>(gained), 0.0f, 1.0f) : 1.0f;
        // Both fills share 0.5 s in proportion to the EXP they cover. With 80 EXP, a reward of 60
        // and 100 needed, p is 20/60, so the first fill takes about 0.17 s and the remaining 40
        // EXP about 0.33 s.
        const float d = 0.5f * p;
        const std::int64_t nextNeed = data.Get_UserLevelExp(level + 1);
        seq.Append(barTo(1.0f, d));
        seq.Join(counter(exp, need, need, d));
        // Runs between the two fills, so the new level, the empty bar and the new requirement
        // appear together.
        seq.AppendCall([this, setLevel, setBar, level, nextNeed] {
            setLevel(level + 1);
            setBar(0.0f);
            SetProgress(0, nextNeed);
        });
        const std::int64_t rest = exp + gained - need;
        // Reaching the requirement exactly leaves a rest of 0: the bar stays empty at the new
        // level and no second fill is added.
        if (rest >= 1) {
            // Starts from an explicit 0 because barTo would pick up the bar's present value, from
            // before the level-up.
            seq.Append(engine::Tweens::FromTo(setBar, 0.0f, Ratio(rest, nextNeed), (1.0f - p) * 0.5f));
            seq.Join(counter(0, rest, nextNeed, (1.0f - p) * 0.5f));
        }
        completion = [] { BattleResultHooks::RunLevelUpCheck(); };
    }

    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        engine::Ref<StageRewardItemNode> node = nodeList[i];
        if (node.Get() == nullptr) continue;
        // Times count from the start of the sequence: the third entry (i = 2) pops at 2.5 + 0.2 =
        // 2.7 s. The panel, count and bar steps take up to 1.5 s, so the entries come after them.
        // A destroyed entry is skipped but its slot stays empty.
        const float at = kFirstEntrySeconds + kEntryGapSeconds * static_cast<float>(i);
        seq.InsertCall(at, [node] {
            if (node.Get() == nullptr) return;
            node->PlayParicle();
            if (RewardItemIcon* icon = node->itemIcon()) icon->PlaySoundFX();
        });
        seq.Insert(at, PopTo(node->GetGameObject(), kPopSeconds));
    }

    engine::Sequence buttons = engine::Tweens::NewSequence();
    bool first = true;
    for (const auto& button : {tf_btnRetry, tf_btnGoBack, tf_btnNext}) {
        if (button.Get() == nullptr) continue;
        engine::Tween pop = PopTo(*button, 0.5f);
        // The first button found opens the group and the others join it, so all pop together
        // whichever are set.
        if (first) {
            buttons.Append(pop);
        } else {
            buttons.Join(pop);
        }
        first = false;
    }
    // Without buttons the group still lasts 0.5 s, which keeps the completion at the same time.
    if (first) buttons.AppendInterval(0.5f);
    buttons.SetIgnoreWorldTimeScale(true);
    seq.Append(buttons);
    seq.OnCompleted([completion] {
        // Empty at the top level, where calling it would throw std::bad_function_call.
        if (completion) completion();
    });
}

void PanelVictory::SkipAllDirecting() {
    // Completed, not killed: the EXP add or the level-up check hangs on the completion, so a
    // skipped opening still has to reach it.
    if (seq_open_panel) seq_open_panel.Complete(true);
    for (auto* spine : {spine_popup.Get(), spine_curtain.Get()}) {
        if (spine != nullptr && spine->IsLoaded()) spine->State().SetAnimation("idle", true);
    }
}

void PanelVictory::OnClickedRetry() {
    if (onRetry) onRetry();
}
void PanelVictory::OnClickReturnLobby() {
    if (onReturn) onReturn();
}
void PanelVictory::OnClickNext() {
    if (onNext) onNext();
}

void PanelVictory::RemoveFromList(engine::Component* component) {
    std::erase_if(tweeningMono, [component](const engine::Ref<engine::Component>& held) {
        // Also drops references whose object is gone, so even a null argument tidies the list.
        return held.Get() == nullptr || held.Get() == component;
    });
}

}  // namespace plumvale
