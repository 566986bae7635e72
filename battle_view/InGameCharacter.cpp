// The fighter piece: set-up, placement, states, voices and its part in cut-ins and skill time.
#include "battle_view/InGameCharacter.h"

#include <stdexcept>
#include <type_traits>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle_view/BackgroundDirector.h"
#include "battle_view/ConditionStatus.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/NumberPopups.h"
#include "battle_view/RankIcon.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SpineObject.h"
#include "battle_view/StageMap.h"
#include "battle_view/StatusEffects.h"
#include "core/PrintLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "player/CharacterSettingData.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// Builds a battle piece out of its template's child objects and steers it through placement,
// rounds and skill cut-ins. SetData must succeed first: it checks the anchors, then sets the skin
// and loads the templates for attack and skill roots. SetCurState and SetTile then show and place
// the piece, SetCoreData ties it to a combatant, and OnRoundStart registers it for cut-ins and
// skill time. Child parts are looked up on first use and kept in checked handles, which OnCloned
// clears so that a copy finds its own.
constexpr const char* kSpineChild = "Spine";
constexpr const char* kStatusChild = "ConditionStatus";
constexpr const char* kRankIconChild = "RankIcon";

// Null data or a missing definition counts as not a monster, so a caller that needs the definition
// must still test for it.
bool IsMonster(const CharacterSettingData* data) {
    const auto* info = data != nullptr ? data->infodata() : nullptr;
    return info != nullptr && info->CharacterType() == CharacterDatas::CharacterType::Monster;
}

}  // namespace

// ---- Scene-wide helpers --------------------------------------------------------------------

SkillEventSubject* InGameCharacter::SkillSubject() { return skillEventSubject.Get(); }
// Like the other scene-wide lookups here, this can yield null when the scene has no such object,
// so the callers below test the result before use.
InGameTimeController* InGameCharacter::TimeController() { return timeController.Get(); }
BattleFontSpawner* InGameCharacter::FontSpawner() { return fontSpawner.Get(); }
EffectLabelManager* InGameCharacter::LabelManager() { return labelManager.Get(); }
BuffEffectManager* InGameCharacter::buffEffectManager() { return buffeffect.Get(); }
BackgroundDirector* InGameCharacter::BackgroundDir() { return stageback.Get(); }

// ---- Parts of the template -----------------------------------------------------------------

SpineObject* InGameCharacter::Spine() {
    // A handle whose object is gone reads as null, so the child is searched for again and the
    // callback below is bound anew.
    if (SpineObject* kept = spine.Get()) return kept;
    engine::GameObject* child = GetGameObject().FindChild(kSpineChild);
    if (child == nullptr) return nullptr;
    SpineObject* found = child->GetComponent<SpineObject>();
    if (found == nullptr) found = &child->AddComponent<SpineObject>();
    spine = found;
    // The callback holds a checked handle instead of a bare pointer, so a skeleton that outlives
    // the piece calls nothing.
    engine::Ref<InGameCharacter> self(this);
    found->action_play_preanimation = [self] {
        if (InGameCharacter* piece = self.Get()) piece->ReturnToPreAni();
    };
    return found;
}

ConditionStatus* InGameCharacter::conditionStatus() {
    if (ConditionStatus* kept = status.Get()) return kept;
    engine::GameObject* child = GetGameObject().FindChild(kStatusChild);
    if (child == nullptr) return nullptr;
    ConditionStatus* found = child->GetComponent<ConditionStatus>();
    if (found == nullptr) found = &child->AddComponent<ConditionStatus>();
    // Kept before Initialize and SetEvent run, so a call back into this getter from either one
    // finds the component instead of setting it up twice.
    status = found;
    found->Initialize();
    found->SetEvent(*this);
    return found;
}

// Unlike the skeleton and status getters, this one never adds the component: a template without
// the child or without its RankIcon simply shows no badge, and callers skip it on null.
RankIcon* InGameCharacter::rankIcon() {
    if (RankIcon* kept = ri.Get()) return kept;
    engine::GameObject* child = GetGameObject().FindChild(kRankIconChild);
    RankIcon* found = child != nullptr ? child->GetComponent<RankIcon>() : nullptr;
    if (found == nullptr) return nullptr;
    ri = found;
    found->Init();
    return found;
}

engine::SortingGroup& InGameCharacter::sortingGroup() {
    if (auto* group = GetComponent<engine::SortingGroup>()) return *group;
    return GetGameObject().AddComponent<engine::SortingGroup>();
}

engine::AudioSource& InGameCharacter::audioSource() {
    if (auto* source = GetComponent<engine::AudioSource>()) return *source;
    return GetGameObject().AddComponent<engine::AudioSource>();
}

const std::array<engine::Ref<engine::GameObject>, 7>& InGameCharacter::tfSpots() {
    // The search runs once. Without a skeleton child the flag stays false and the next call tries
    // again; once the child exists, names that were not found stay null until OnCloned resets the
    // flag.
    if (spotsFound) return spots;
    engine::GameObject* skeleton = GetGameObject().FindChild(kSpineChild);
    if (skeleton == nullptr) return spots;
    spotsFound = true;
    skeleton->VisitSubtree(
        [this](const engine::GameObject& object) {
            for (std::size_t i = 0; i < kSpotNames.size(); ++i) {
                // The slot number is the name's position in kSpotNames, which the anchor constants
                // passed to SpotTransform rely on. If two objects share a name, the one visited
                // later wins.
                if (object.Name() == kSpotNames[i]) spots[i] = const_cast<engine::GameObject&>(object);
            }
            return true;
        },
        false);
    return spots;
}

// Null covers three cases: an index out of range, an anchor that was not found, and an anchor
// object that has since been destroyed.
engine::Transform* InGameCharacter::SpotTransform(int index) {
    if (index < 0 || index >= static_cast<int>(kSpotNames.size())) return nullptr;
    engine::GameObject* spot = tfSpots()[static_cast<std::size_t>(index)].Get();
    return spot != nullptr ? &spot->GetTransform() : nullptr;
}

// Gives the absent anchor names joined by ", " for the log, or an empty string when all are
// present, which SetData takes as permission to go on.
std::string InGameCharacter::MissingSpots() {
    std::string missing;
    const auto& found = tfSpots();
    for (std::size_t i = 0; i < kSpotNames.size(); ++i) {
        if (found[i].Get() != nullptr) continue;
        if (!missing.empty()) missing += ", ";
        missing += kSpotNames[i];
    }
    return missing;
}

// ---- Set-up --------------------------------------------------------------------------------

std::string InGameCharacter::ChooseSkin(const CharacterSettingData& data, int rank, std::string& error) {
    // Cleared first so that text left from an earlier call is not taken for a failure. When an
    // error is set the returned skin is empty, and SetData then logs it and leaves the skeleton
    // without a resource.
    error.clear();
    const auto* info = data.infodata();
    if (info == nullptr) {
        error = "no character definition of " + data.id;
        return {};
    }
    // Monsters can only wear their fixed skin and have no fallback to a star skin, so an empty one
    // is an error. For others a fixed skin is optional and overrides both costume and rank.
    if (info->CharacterType() == CharacterDatas::CharacterType::Monster) {
        if (info->spine_fixskin.empty()) error = kNoSpineSkinError;
        return info->spine_fixskin;
    }
    if (!info->spine_fixskin.empty()) {
        PrintLog::LogWarning("[InGameCharacter] " + info->id + " shows its fixed skin " + info->spine_fixskin);
        return info->spine_fixskin;
    }
    std::string skin = data.Get_CostumeSkinname();
    // No costume, or the costume named "Basic", means the look follows the rank: rank 3 gives
    // "Star3". Any other costume name is used as it stands, whatever the rank.
    if (skin.empty() || skin == "Basic") skin = "Star" + std::to_string(rank);
    return skin;
}

bool InGameCharacter::SetData(std::shared_ptr<const CharacterSettingData> settingData, const CharacterSpotSO& spotSO,
                              int pieceRank) {
    // This check comes before any change to the piece. The code below dereferences SpotTransform
    // results without testing them, which holds only because every anchor was found here.
    if (const std::string missing = MissingSpots(); !missing.empty()) {
        PrintLog::LogError("[InGameCharacter] the template \"" + GetGameObject().Name() + "\" lacks the anchor " +
                           missing);
        return false;
    }
    // Anchors from the character's spot asset; the spawn-spot parent keeps its place.
    for (std::size_t i = 0; i < CharacterSpotSO::kAnchorCount && i < spotSO.localpos_spots.size(); ++i) {
        SpotTransform(static_cast<int>(i))->SetLocalPosition(spotSO.localpos_spots[i]);
    }
    if (ConditionStatus* bars = conditionStatus()) {
        // Done after the anchors have moved, since the height is taken from the new place of Top.
        // Only y changes, in world space; x and z stay as the template has them.
        engine::Vector3 position = bars->GetTransform().Position();
        position.y = SpotTransform(Top)->Position().y + kBarsAboveTop;
        bars->GetTransform().SetPosition(position);
    }
    spawnType = spotSO.SpawnType;
    engine::GameObject& spawnParent = SpotTransform(SpawnEffectPoints)->GetGameObject();
    for (std::size_t i = 0; i < spotSO.SpawnSpots.size(); ++i) {
        // ShowSpawnEffect later reaches these spots by child index through SpawnSpot, so their
        // order in the asset matters.
        engine::GameObject& spot = engine::GameObject::Create("SpawnSpot" + std::to_string(i), &spawnParent);
        spot.GetTransform().SetLocalScale(spotSO.SpawnSpots[i].localScale);
        spot.GetTransform().SetLocalPosition(spotSO.SpawnSpots[i].localPos);
    }

    serverData = std::move(settingData);
    const auto* info = serverData != nullptr ? serverData->infodata() : nullptr;
    // Falls back to the id in the settings when there is no definition, and to an empty string
    // when there are no settings either.
    characterId = info != nullptr ? info->id : (serverData != nullptr ? serverData->id : std::string());
    rank = pieceRank;
    if (RankIcon* badge = rankIcon()) badge->SetRank(rank);

    if (serverData != nullptr) {
        std::string error;
        const std::string skin = ChooseSkin(*serverData, rank, error);
        if (!error.empty()) PrintLog::LogError(error);
        if (!skin.empty()) {
            if (SpineObject* body = Spine()) {
                engine::Ref<InGameCharacter> self(this);
                // The skeleton reports a spawn effect by index, and the checked handle drops the
                // report if the piece is gone by then.
                body->SetResource(*serverData, skin, [self](int index) {
                    if (InGameCharacter* piece = self.Get()) piece->ShowSpawnEffect(index);
                });
            }
        }
        if (info != nullptr) {
            const std::string costume = serverData->GetCurrentCostumeID();
            // Either template may end up null without failing SetData; the piece is still usable,
            // and an action without its template has no root to play.
            prefab_basicAttack = LoadRootTemplate<BasicAttackRoot>(info->Get_PathBasicAttackEffect(costume));
            prefab_skill = LoadRootTemplate<SkillRoot>(info->Get_PathSkillEffect(costume));
        }
    }
    engine::SortingGroup& group = sortingGroup();
    group.SetSortingLayerName(kSortingLayer);
    group.SetSortingOrder(3);
    return true;
}

// Returns a component on an inactive child copy, or null when the address is empty, the asset does
// not load or the copy lacks a Root. Because the copy is a child of the piece, cloning the piece
// clones it too, and OnCloned can remap the pointer.
template <class Root>
Root* InGameCharacter::LoadRootTemplate(const std::string& address) {
    // An empty address has been logged by the path lookup.
    AddressablesManager* loader = AddressablesManager::Instance();
    if (address.empty() || loader == nullptr) return nullptr;
    auto prefab = loader->LoadAsset<engine::ObjectTemplate>(address);
    if (prefab == nullptr) return nullptr;  // the loader has logged why
    engine::GameObject& copy = prefab->Instantiate(&GetGameObject());
    // Kept inactive: it only serves as the original of the roots the actions play.
    copy.SetActive(false);
    copy.SetName(prefab->Name());
    Root* root = copy.GetComponent<Root>();
    if (root == nullptr) {
        PrintLog::LogError("[InGameCharacter] " + address + " holds no " +
                           (std::is_same_v<Root, SkillRoot> ? "SkillRoot" : "BasicAttackRoot"));
        // The useless copy is removed so that it does not stay under the piece; root is null here,
        // so the caller gets null.
        engine::Destroy(copy);
    }
    return root;
}

// ---- Placement and states ------------------------------------------------------------------

void InGameCharacter::SetTile(ICharacterTile* newTile) {
    if (newTile == nullptr) throw std::invalid_argument(kNullTileError);
    tile = RefTo(*newTile);
    const int index = newTile->GetTileIndex();
    // Orders repeat every three tiles and start at 3, the value SetData sets: tile 0 gives 3, tile
    // 2 gives 5, and tile 7 gives 7 % 3 + 3 = 4.
    sortingGroup().SetSortingOrder(index % 3 + 3);
    engine::Vector3 position = newTile->TilePosition();
    position.y -= kBelowTile;
    GetTransform().SetPosition(position);
    // Placement applies in any state, but the spawn animation, badge and label need OnChess, so
    // SetCurState has to run before SetTile for them to appear.
    if (state != eCharacterState::OnChess) return;
    PlaySpawnOnce();
    FadeRankIcon(true);
    if (EffectLabelManager* labels = LabelManager()) labels->SpawnPositionEffectLabel(*this, index);
}

void InGameCharacter::SetHand(int index) {
    handIndex = index;
    SetCurState(eCharacterState::OnHand);
}

void InGameCharacter::SetCurState(eCharacterState value) {
    // Disable is never remembered as the previous state. Going OnHand, Disable, OnChess leaves
    // preState at OnHand, so a piece that was briefly disabled still counts as coming from the
    // hand.
    if (state != eCharacterState::Disable) preState = state;
    state = value;
    switch (value) {
        case eCharacterState::OnHand:
        case eCharacterState::Disable:
            SetCharacterResourcesActive(false);
            if (RankIcon* badge = rankIcon()) badge->SetVisible(false);
            break;
        case eCharacterState::OnChess:
            // The rank badge is not brought back here; SetTile fades it in once the piece has its
            // place.
            SetCharacterResourcesActive(true);
            break;
        default:
            break;
    }
}

void InGameCharacter::SetCharacterResourcesActive(bool on) {
    // Hiding works through alpha, so the object stays active and keeps its components and
    // registrations.
    if (SpineObject* body = Spine()) body->SetAlpha(on ? 1.0f : 0.0f);
    const auto& aura = on ? callback_aura_visible : callback_aura_invisible;
    if (aura) aura();
}

void InGameCharacter::SetCoreData(std::shared_ptr<BattleMode_Character> combatant) {
    // An empty pointer unbinds the piece and leaves the bars at their last values. Otherwise both
    // bars are set at once to the new combatant's numbers.
    battlemodeData = std::move(combatant);
    if (!battlemodeData) return;
    if (ConditionStatus* bars = conditionStatus()) {
        bars->UpdateHPProgress(battlemodeData->Cur_HP, battlemodeData->Max_HP(), true);
        bars->UpdateMPProgress(battlemodeData->Cur_MP, battlemodeData->Max_MP(), true);
    }
}

// A piece without a combatant counts as not alive, so the end of a cut-in does not show its
// status.
bool InGameCharacter::IsAlive() const { return battlemodeData && battlemodeData->IsAlive(); }

void InGameCharacter::SetBuffIconRow(BuffIconManager* row) { buffIconRow = row; }

void InGameCharacter::PlaySpawnOnce() {
    if (SpineObject* body = Spine()) body->PlayAnimation(eSpineCharacterAni::Spawn, false, true);
}

void InGameCharacter::FadeRankIcon(bool visible) {
    if (RankIcon* badge = rankIcon()) badge->DoFade(visible);
}

void InGameCharacter::OnRoundStart() {
    SubscribeEventSubject();
    Follow();
    // The icon row is chosen before the status is shown and before listeners receive the current
    // HP, so it is in place for the round.
    SetBuffIconManager();
    ShowStatus(true);
    FadeRankIcon(false);
    if (!callback_update_hp.Empty() && battlemodeData) {
        callback_update_hp(battlemodeData->Cur_HP, battlemodeData->Max_HP(), false);
    }
}

void InGameCharacter::PlayCharacterVoice(eIngameVoice type) {
    // Monsters have no voice, and the test comes before loading so that a muted or silent piece
    // loads no clip.
    if (!AudioFXManager::Instance()->IsOn() || IsMonster(serverData.get())) return;
    const auto* info = serverData != nullptr ? serverData->infodata() : nullptr;
    AddressablesManager* loader = AddressablesManager::Instance();
    if (info == nullptr || loader == nullptr) return;
    const std::string path = info->Get_PathIngameVoiceClip(type);
    auto clip = loader->LoadAsset<engine::AudioClip>(path);
    if (!clip) return;
    engine::AudioSource& source = audioSource();
    source.SetClip(engine::SoundClip{path, clip});
    source.Play();
}

void InGameCharacter::ReleaseAllBuffItems() {
    if (BuffEffectManager* effects = buffEffectManager()) effects->ReleaseCharacter(*this);
    if (BuffIconManager* row = buffIcons()) row->Release();
}

void InGameCharacter::ReturnToPreAni() {
    SpineObject* body = Spine();
    if (body == nullptr) return;
    // The stun state is read at the moment the skeleton asks, so a piece hit while stunned goes
    // back to Groggy and not to Idle.
    const bool stunned = battlemodeData && battlemodeData->state_stun.IsActive();
    body->PlayAnimation(stunned ? eSpineCharacterAni::Groggy : eSpineCharacterAni::Idle, true, false);
}

engine::Transform* InGameCharacter::SpawnSpot(int index) {
    engine::Transform* parent = SpotTransform(SpawnEffectPoints);
    if (parent == nullptr || parent->GetGameObject().ChildCount() == 0) return nullptr;
    const int count = static_cast<int>(parent->GetGameObject().ChildCount());
    // Out-of-range indexes are clamped to the nearest spot: with 3 spots, 5 gives 2 and -1 gives
    // 0. Null is returned only when there is no spot at all.
    const int chosen = index >= count ? count - 1 : (index < 0 ? 0 : index);
    return &parent->GetGameObject().GetChild(static_cast<std::size_t>(chosen)).GetTransform();
}

void InGameCharacter::ShowSpawnEffect(int index) {
    engine::Transform* spot = SpawnSpot(index);
    if (spot == nullptr) {
        PrintLog::Log(characterId + "의 SpawnSpot이 없습니다");
        return;
    }
    engine::GameObject* map = BackgroundDir() != nullptr ? BackgroundDir()->Map() : nullptr;
    if (StageMap* stage = map != nullptr ? map->GetComponentInChildren<StageMap>(true) : nullptr) {
        stage->SpawnEffect(spawnType, *spot);
    }
}

void InGameCharacter::ShowFont(eFontType type, int value) {
    if (BattleFontSpawner* spawner = FontSpawner()) spawner->Spawn(value, type, *this);
}

engine::Vector3 InGameCharacter::ZoomPointPosition() const {
    // The const is cast away because the anchor lookup may fill its cache on first use. Without
    // the anchor, the zoom aims at the piece itself.
    auto* self = const_cast<InGameCharacter*>(this);
    engine::Transform* zoom = self->SpotTransform(ZoomPoint);
    return zoom != nullptr ? zoom->Position() : GetTransform().Position();
}

// ---- Cut-ins and skill time ----------------------------------------------------------------

void InGameCharacter::SubscribeEventSubject() {
    if (SkillEventSubject* hub = SkillSubject()) hub->Add(*this);
}

void InGameCharacter::UnSubscribeEventSubject() {
    if (SkillEventSubject* hub = SkillSubject()) hub->Remove(*this);
}

void InGameCharacter::OnSkillEventStart(eSubscriberType type) {
    if (callback_aura_invisible) callback_aura_invisible();
    BuffEffectManager* effects = buffEffectManager();
    // An Extra vanishes entirely: its animation freezes, and its body and status are hidden. Other
    // roles keep their body on view, and of these only the Caster loses its status.
    if (type == eSubscriberType::Extra) {
        if (SpineObject* body = Spine()) {
            body->SetAnimationSpeed(0.0f);
            body->SetAlpha(0.0f);
        }
        ShowStatus(false);
        if (effects != nullptr) effects->HideEffectsOnSkillEventStart(*this, false);
    } else {
        if (effects != nullptr) effects->HideEffectsOnSkillEventStart(*this, true);
        if (type == eSubscriberType::Caster) ShowStatus(false);
    }
    if (BuffIconManager* row = buffIcons()) row->OnSkillEventStart();
}

void InGameCharacter::OnSKillEventEnd() {
    if (callback_aura_visible) callback_aura_visible();
    if (SpineObject* body = Spine()) {
        // The role is not remembered, so speed and alpha return to 1 for any piece, whichever
        // branch the start took.
        body->SetAnimationSpeed(1.0f);
        body->SetAlpha(1.0f);
    }
    // A combatant that died during the cut-in must not get its bars back.
    if (IsAlive()) ShowStatus(true);
    if (BuffIconManager* row = buffIcons()) row->OnSKillEventEnd();
    if (BuffEffectManager* effects = buffEffectManager()) effects->ShowEffectsOnSkillEventEnd(*this);
}

void InGameCharacter::Follow() {
    if (InGameTimeController* clock = TimeController()) clock->Add(*this);
}

void InGameCharacter::UnFollow() {
    if (InGameTimeController* clock = TimeController()) clock->Remove(*this);
}

void InGameCharacter::SetUnScaledTime(bool value) {
    if (SpineObject* body = Spine()) body->SetUpdate(value);
}

void InGameCharacter::OnCloned(const engine::CloneMap& map) {
    // A copy finds its own parts and starts with no listeners, binding or cell; it plays the
    // root templates it carries.
    prefab_basicAttack = map.Remap(prefab_basicAttack);
    prefab_skill = map.Remap(prefab_skill);
    callback_update_hp.Clear();
    callback_update_mp.Clear();
    callback_status_visible.Clear();
    callback_aura_visible = nullptr;
    callback_aura_invisible = nullptr;
    battlemodeData.reset();
    tile = nullptr;
    buffIconRow = nullptr;
    // Clearing the part handles makes the getters run their set-up again, which binds the skeleton
    // and status callbacks to the copy instead of the original.
    spine = nullptr;
    status = nullptr;
    ri = nullptr;
    spots = {};
    spotsFound = false;
}

// ---- The two sides -------------------------------------------------------------------------

void UserCharacter::SetTile(ICharacterTile* newTile) {
    InGameCharacter::SetTile(newTile);
    // The spawn voice is for pieces arriving from the hand. Setting OnChess again while already
    // OnChess makes the previous state OnChess, so a move between tiles stays silent.
    if (PreState() == eCharacterState::OnHand) PlayCharacterVoice(eIngameVoice::Spawn);
}

void UserCharacter::ReleaseTile() {
    // The cell is given up first; Disable then hides the body and badge, while preState keeps the
    // state the piece had.
    ClearTile();
    SetCurState(eCharacterState::Disable);
}

void UserCharacter::SetPrePareRound() {
    PlaySpawnOnce();
    // The player's pieces hide their status during preparation, while enemies show theirs;
    // OnRoundStart shows it for both.
    ShowStatus(false);
    FadeRankIcon(true);
}

// An enemy's icon row sits on its own object; if it has none, the row becomes null and the code
// that uses it skips the icons.
void EnemyCharacter::SetBuffIconManager() { SetBuffIconRow(GetComponent<BuffIconManager>()); }

void EnemyCharacter::SetPrePareRound() {
    PlaySpawnOnce();
    ShowStatus(true);
    FadeRankIcon(true);
}

}  // namespace plumvale
