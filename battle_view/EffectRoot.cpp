// Effect roots: binding to the battle's actions, the operations their sequences call, removal.
#include "battle_view/EffectRoot.h"

#include <cstdio>

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "battle/BattleMode_Character.h"
#include "battle/KnightCondition_CritDecrease.h"
#include "battle_view/BackgroundDirector.h"
#include "battle_view/CameraDirector.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/NumberPopups.h"
#include "battle_view/PanelSkillDirect.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SpineObject.h"
#include "battle_view/TileManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RememberedCast.h"
#include "engine/core/Scene.h"
#include "engine/media/ObjectPools.h"
#include "engine/story/SequenceRunner.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

/// Seconds of game time between a synergy root's end and its removal.
constexpr float kSynergyRemovalDelay = 3.0f;

// Null when the unit carries no character info, so callers must test the result before reading it.
std::shared_ptr<const CharacterDatas::CharacterInfo> InfoOf(const BattleMode_Character& unit) {
    return unit.characterinfo ? unit.characterinfo->InfoData() : nullptr;
}

/// The preview reaction of a root played without an action: a Hit and a 100 on the piece.
void PreviewHit(InGameCharacter& piece, bool returnToRest) {
    // Both the body and its skeleton may be missing, and a skeleton may not be loaded yet. The Hit
    // is then skipped, but the number still appears, so a landing stays visible on a piece shown
    // without art.
    SpineObject* body = piece.Spine();
    engine::SkeletonRenderer* skeleton = body != nullptr ? body->spineAnimation() : nullptr;
    if (skeleton != nullptr && skeleton->IsLoaded()) body->PlayAnimation(eSpineCharacterAni::Hit, false, returnToRest);
    piece.ShowFont(eFontType::DMG_Normal, 100);
}

}  // namespace

// Finds the view piece behind a battle unit in two steps: the visual may itself be the piece, or
// it may be another component whose object carries the piece. Gives null for a null unit, a unit
// without a visual, or a visual that is neither, so every caller has to allow for null.
InGameCharacter* PieceOf(const BattleMode_Character* unit) {
    if (unit == nullptr) return nullptr;
    IBattleModeVisual* visual = unit->visual.Peek();
    if (visual == nullptr) return nullptr;
    if (auto* piece = engine::RememberedCast<InGameCharacter>(visual)) return piece;
    if (auto* component = engine::RememberedCast<engine::Component>(visual)) {
        return component->GetComponent<InGameCharacter>();
    }
    return nullptr;
}

// ---- EffectRoot ---------------------------------------------------------------------------------

bool EffectRoot::Play() {
    // Runs in a fixed order: the operation table for this kind is built, BindOperations fills in
    // the handlers, the runner loads the sequence against them, and only then does the play event
    // go out. False means nothing was started and no damage landed.
    if (!sequence) {
        PrintLog::LogError("EffectRoot: " + GetGameObject().Name() + " has no sequence");
        return false;
    }
    auto* runner = GetComponent<engine::SequenceRunner>();
    // A runner already on the object is reused, so playing again does not add a second one.
    if (runner == nullptr) runner = &GetGameObject().AddComponent<engine::SequenceRunner>();
    engine::SequenceOperations operations = EffectSequenceOperations(SequenceKind());
    BindOperations(operations);
    // Load reports a mismatch as text, and an empty text means success. The operations are moved
    // into the runner, so they must be fully bound before this call.
    if (std::string fault = runner->Load(sequence, std::move(operations)); !fault.empty()) {
        PrintLog::LogError("EffectRoot: the sequence of " + GetGameObject().Name() + " does not fit: " + fault);
        return false;
    }
    // The whole hit (ratio 1) lands here, before the sequence starts, and SequenceHit then ignores
    // the sequence's own hits, so the action is not processed twice. It sits after Load so that a
    // sequence that does not fit deals nothing.
    if (landAtOnce) Land(1.0f);
    GetGameObject().SendMessage(engine::SequenceRunner::kPlayEvent);
    return true;
}

// Connects the names a sequence calls to this root's methods. Arguments are read by position, so
// the indices must match the order in which the sequence passes them. Subclasses call this form
// first and then add their own names.
void EffectRoot::BindOperations(engine::SequenceOperations& operations) {
    // The runner lives on this root's object, so a handler never outlives the root.
    operations.Bind("PlaySFX", [this](const engine::SequenceArguments& a) { PlaySFX(a.Integer(0), a.Bool(1)); });
    operations.Bind("PlayCasterVoice", [this](const engine::SequenceArguments& a) {
        PlayCasterVoice(static_cast<eIngameVoice>(a.Integer(0)));
    });
    operations.Bind("PlayCasterAnimation", [this](const engine::SequenceArguments& a) {
        PlayCasterAnimation(static_cast<eSpineCharacterAni>(a.Integer(0)), a.Bool(1));
    });
    operations.Bind("ProcessAction", [this](const engine::SequenceArguments& a) { SequenceHit(a.Number(0)); });
    operations.Bind("DestroySelf", [this](const engine::SequenceArguments&) { DestroySelf(); });
    operations.Bind("RealizeDamageThrow",
                    [this](const engine::SequenceArguments& a) { RealizeDamageThrow(a.Number(0)); });
    operations.Bind("Follow", [this](const engine::SequenceArguments&) { Follow(); });
    operations.Bind("UnFollow", [this](const engine::SequenceArguments&) { UnFollow(); });
    // Only the basic attack gets this one-argument PlayEffect. The skill and synergy roots bind
    // the same name themselves, the skill's with a second argument that spreads the effect over
    // the targets.
    if (SequenceKind() == eEffectSequenceKind::BasicAttack) {
        operations.Bind("PlayEffect", [this](const engine::SequenceArguments& a) { PlayEffect(a.Integer(0)); });
    }
}

// Entry for the sequence's ProcessAction calls. With landAtOnce set, Play has already landed the
// full ratio, so these calls do nothing.
void EffectRoot::SequenceHit(float ratio) {
    if (!landAtOnce) Land(ratio);
}

// Every landing goes through here, so the totals cover both the at-once and the sequenced way.
// Hits of 0.3 and 0.7 leave a share of 1 and two landings. The totals are raised before
// ProcessAction, so code run from there already sees this landing counted.
void EffectRoot::Land(float ratio) {
    landedShare_ += ratio;
    ++landings_;
    ProcessAction(ratio);
}

// A null caster leaves the caster and its info as they were, while the main target is overwritten
// in either case and becomes null when the unit or its piece is missing.
void EffectRoot::BindUnits(const BattleMode_Character* casterUnit, const BattleMode_Character* targetUnit) {
    if (casterUnit != nullptr) {
        casterInfo = InfoOf(*casterUnit);
        caster = PieceOf(casterUnit);
    }
    MainTarget = PieceOf(targetUnit);
}

void EffectRoot::PlayEffect(int index) { PlayEffect(index, MainTarget.Get()); }

// Without duplication a single effect is played; with it, one per entry of the target list, so
// three targets give three effect objects and an empty list gives none.
void EffectRoot::PlayEffectOnTargets(int index, bool isDuplicating) {
    if (!isDuplicating) {
        PlayEffect(index);
        return;
    }
    // A copy: the list is the root's own, and starting an effect must not walk a changing one.
    const auto pieces = targets;
    for (const auto& target : pieces) PlayEffect(index, target.Get());
}

// The effect is spawned at its start point and initialized, then subscribed, and started last, so
// it is already subscribed when StartEffect runs.
void EffectRoot::PlayEffect(int index, InGameCharacter* target) {
    EffectObject* effect = SpawnNewEffectObject(index, target);
    if (effect == nullptr) return;
    effect->SubscribeEventSubject();
    if (InGameCharacter* from = caster.Get()) effect->StartEffect(*from, target);
}

// Common part of both spawn forms: checks the index, takes a copy of the template from the pool
// and sets its first rotation. An index out of range or an empty slot logs the caller's text and
// gives null.
EffectObject* EffectRoot::TakeEffect(int index, InGameCharacter* target, const std::string& error) {
    const EffectObject* prefab = index >= 0 && static_cast<std::size_t>(index) < effectPrefabs.size()
                                     ? effectPrefabs[static_cast<std::size_t>(index)].Get()
                                     : nullptr;
    if (prefab == nullptr) {
        PrintLog::LogError(error);
        return nullptr;
    }
    engine::GameObject& object = engine::ObjectPools::Take(prefab->GetGameObject());
    object.SetActive(true);  // a first copy of a template kept inactive in the scene
    // A target on the user's side means the effect travels towards the left. Look-at templates are
    // drawn facing +x, so half a turn about z points them along -x. A null target fails the cast
    // and counts as not turned.
    const bool turned = prefab->isLookAt && dynamic_cast<UserCharacter*>(target) != nullptr;
    // The angle is written in both cases, because a pooled object may still hold the 180 degrees
    // of its last use.
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, turned ? 180.0f : 0.0f});
    return object.GetComponent<EffectObject>();
}

// Caster form of the spawn. The log text names the caster and this root, so that a wrong index can
// be traced to its prefab.
EffectObject* EffectRoot::SpawnNewEffectObject(int index, InGameCharacter* target) {
    InGameCharacter* from = caster.Get();
    EffectObject* effect =
        TakeEffect(index, target,
                   "루트를 체크하십쇼: " + (from != nullptr ? from->GetGameObject().Name() : std::string()) + "//" +
                       GetGameObject().Name());
    if (effect == nullptr) return nullptr;
    // TakeEffect returned an object, so the index is in range and the slot is filled; no second
    // check is needed here.
    const EffectObject& prefab = *effectPrefabs[static_cast<std::size_t>(index)].Get();
    if (from != nullptr) {
        // The start point is read from the template and not from the pooled copy. When the
        // waypoint has no transform, the object keeps the position it came with.
        if (engine::Transform* start = effect->GetPointTransform(*from, target, prefab.StartPoint)) {
            effect->GetTransform().SetPosition(start->Position());
        }
    }
    // Needed on every take, not just the first: a reused copy must record its template's values
    // again before it is started.
    effect->Initialize(prefab);
    return effect;
}

// Side form of the spawn, for a cast without a caster piece: the start point is resolved from the
// group type instead. The rest follows the caster form.
EffectObject* EffectRoot::SpawnNewEffectObject(int index, GroupType groupType, InGameCharacter* target) {
    EffectObject* effect = TakeEffect(index, target, "루트를 체크하십쇼: 시너지쪽...");
    if (effect == nullptr) return nullptr;
    const EffectObject& prefab = *effectPrefabs[static_cast<std::size_t>(index)].Get();
    if (engine::Transform* start = effect->GetPointTransform(groupType, target, prefab.StartPoint)) {
        effect->GetTransform().SetPosition(start->Position());
    }
    effect->Initialize(prefab);
    return effect;
}

// Decided by the active scene's name. In the preview, sounds play even when the effect sound
// switch is off, and DestroySelf leaves the root in place so it can be played again.
bool EffectRoot::InPreviewScene() { return engine::Engine::Current().ActiveScene().Name() == kPreviewScene; }

InGameTimeController* EffectRoot::TimeController() { return tc.Get(); }

TileManager* EffectRoot::tileManager() { return tiles.Get(); }

void EffectRoot::SetTileManager(TileManager* value) { tiles.Set(value); }

// Falls back to 1 without a time controller, which leaves the pitch and the event times unchanged.
float EffectRoot::SkillTimeScale() {
    InGameTimeController* clock = TimeController();
    return clock != nullptr ? clock->SkillTimeScale() : 1.0f;
}

// Looks in the remembered reference first, then on the object, and adds a source as a last resort,
// so callers get a usable reference without a null check.
engine::AudioSource& EffectRoot::audioSource() {
    if (engine::AudioSource* source = audiosource.Get()) return *source;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) source = &GetGameObject().AddComponent<engine::AudioSource>();
    audiosource = source;
    return *source;
}

// A missing clip is passed over silently here, so a sequence may name a sound slot that was left
// empty.
void EffectRoot::PlaySFX(int index, bool isDuplicating) {
    if (index < 0 || static_cast<std::size_t>(index) >= audioclips.size() ||
        !audioclips[static_cast<std::size_t>(index)]) {
        return;
    }
    if (!AudioFXManager::Instance()->IsOn() && !InPreviewScene()) return;
    // The pitch follows the skill speed, so at a scale of 2 the clip runs twice as fast and keeps
    // pace with the animation.
    audioSource().SetPitch(SkillTimeScale());
    // One shot is started per target, all in the same call, so four targets layer the clip four
    // times and it sounds louder than a single hit.
    if (isDuplicating && HasTargetList()) {
        for (std::size_t i = 0; i < targets.size(); ++i) PlayOneShotClip(index);
    } else {
        PlayOneShotClip(index);
    }
}

void EffectRoot::PlayOneShotClip(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= audioclips.size()) {
        PrintLog::LogError("이팩트 오디오클립인덱스 확인");
        return;
    }
    audioSource().PlayOneShot(audioclips[static_cast<std::size_t>(index)], 1.0f);
}

void EffectRoot::PlayCasterVoice(eIngameVoice voicetype) {
    if (InGameCharacter* piece = caster.Get()) piece->PlayCharacterVoice(voicetype);
}

// Monsters play Attack and Skill through a job-specific animation; all their other animations, and
// all those of other casters, go by the plain name. A caster without info counts as no monster.
void EffectRoot::PlayCasterAnimation(eSpineCharacterAni animationName, bool returnToPreState) {
    InGameCharacter* piece = caster.Get();
    SpineObject* body = piece != nullptr ? piece->Spine() : nullptr;
    engine::SkeletonRenderer* skeleton = body != nullptr ? body->spineAnimation() : nullptr;
    if (skeleton == nullptr || !skeleton->IsLoaded()) return;  // a piece shown without art
    const bool monster = casterInfo && casterInfo->CharacterType() == CharacterDatas::CharacterType::Monster;
    if (monster && (animationName == eSpineCharacterAni::Attack || animationName == eSpineCharacterAni::Skill)) {
        body->PlayMonsterJobAnimation(casterInfo->job, animationName, false, returnToPreState);
    } else {
        body->PlayAnimation(animationName, false, returnToPreState);
    }
}

// The base has no action to process. Each kind of root overrides this, and Land calls it with the
// share of the hit.
void EffectRoot::ProcessAction(float) {}

// Leaves the time control before the delayed destruction, so the controller no longer drives a
// root that is about to go. The delay runs on the unscaled clock, so slowed or stopped game time
// does not prolong it.
void EffectRoot::DestroySelf() {
    if (InPreviewScene()) return;
    UnFollow();
    engine::Destroy(GetGameObject(), kDestroyDelay, engine::ClockType::Unscaled);
}

InGameCharacter* EffectRoot::GetCaster() const { return caster.Get(); }

void EffectRoot::RealizeDamageThrow(float ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(ratio));
    PrintLog::Log(std::string("RealizeDamageThrow : ") + text);
}

// Sets the pieces directly, without battle units, as a root played without an action needs. This
// form leaves the target list alone.
void EffectRoot::SetCharacters(InGameCharacter* casterPiece, InGameCharacter* target,
                               std::shared_ptr<const CharacterDatas::CharacterInfo> casterData) {
    caster = casterPiece;
    MainTarget = target;
    casterInfo = std::move(casterData);
}

void EffectRoot::SetCharacters(InGameCharacter* casterPiece, InGameCharacter* mainTarget,
                               const std::vector<InGameCharacter*>& targetPieces,
                               std::shared_ptr<const CharacterDatas::CharacterInfo> casterData) {
    SetCharacters(casterPiece, mainTarget, std::move(casterData));
    // The list is replaced, not extended, so a second call does not keep the earlier targets.
    targets.clear();
    for (InGameCharacter* piece : targetPieces) targets.emplace_back(piece);
}

// Drops the pieces and the target list. The caster's info is kept until the next binding replaces
// it.
void EffectRoot::ResetTarget() {
    caster = nullptr;
    MainTarget = nullptr;
    targets.clear();
}

// Without a time controller in reach, both this and UnFollow do nothing.
void EffectRoot::Follow() {
    if (InGameTimeController* clock = TimeController()) clock->Add(*this);
}

void EffectRoot::UnFollow() {
    if (InGameTimeController* clock = TimeController()) clock->Remove(*this);
}

// ---- BasicAttackRoot ----------------------------------------------------------------------------

void BasicAttackRoot::Initialize(std::shared_ptr<BattleMode_BasicAttack> attack) {
    // The units are read before the move below, which leaves `attack` empty.
    if (attack) BindUnits(attack->Caster().get(), attack->Target().get());
    action = std::move(attack);
}

// With an action the ratio is handed on to it. Without one, the main target shows a preview Hit
// that does not return to rest, and a warning is logged.
void BasicAttackRoot::ProcessAction(float ratio) {
    if (action) {
        action->ProcessingAction(ratio);
        return;
    }
    if (InGameCharacter* target = MainTarget.Get()) PreviewHit(*target, false);
    PrintLog::LogWarning("No Action");
}

// ---- SkillRoot ----------------------------------------------------------------------------------

void SkillRoot::Initialize(std::shared_ptr<BattleMode_ActiveSkillAction> cast, SkillEventSubject* hub) {
    if (cast) {
        BindUnits(cast->caster.get(), cast->maintarget.get());
        // Entries whose unit has no piece are stored as empty references, so readers of the list
        // must test each one.
        for (const auto& entry : cast->skilltargets) targets.emplace_back(PieceOf(entry.first.get()));
    }
    // From here on `cast` is empty, so the code below reads through `action`.
    action = std::move(cast);
    eventSubject = hub;
    if (action && action->caster) {
        if (PanelSkillDirect* panel = skillpanel.Get()) panel->SetChar(*action->caster);
    }
    if (SkillEventSubject* subject = eventSubject.Get()) {
        // The hub is told of the caster and of those targets that really have a piece; empty
        // entries are filtered out. This runs last because it needs the caster and the targets
        // bound above.
        std::vector<const IFighterPiece*> pieces;
        for (const auto& target : targets) {
            if (InGameCharacter* piece = target.Get()) pieces.push_back(piece);
        }
        subject->StartSkillEvent(caster.Get(), pieces);
    }
}

// The base names come first, then those for the cut-in, the camera, the background and the panel.
// PlayEffect takes a second argument here: true plays the effect on every listed target.
void SkillRoot::BindOperations(engine::SequenceOperations& operations) {
    EffectRoot::BindOperations(operations);
    operations.Bind("PlayEffect", [this](const engine::SequenceArguments& a) { PlayEffect(a.Integer(0), a.Bool(1)); });
    operations.Bind("OnEffectEnd", [this](const engine::SequenceArguments&) { OnEffectEnd(); });
    operations.Bind("SetBackgroundBlackOut",
                    [this](const engine::SequenceArguments& a) { SetBackgroundBlackOut(a.Bool(0)); });
    operations.Bind("ShakeCamera",
                    [this](const engine::SequenceArguments& a) { ShakeCamera(static_cast<eShakeType>(a.Integer(0))); });
    operations.Bind("ZoomInOutCamera", [this](const engine::SequenceArguments& a) {
        ZoomInOutCamera(a.Number(0), a.Number(1), a.Number(2), a.Number(3), a.Integer(4), a.Integer(5));
    });
    operations.Bind("FlashCamera", [this](const engine::SequenceArguments& a) { FlashCamera(a.Number(0)); });
    operations.Bind("OpenSkillPanel", [this](const engine::SequenceArguments&) { OpenSkillPanel(); });
    operations.Bind("CloseSkillPanel", [this](const engine::SequenceArguments&) { CloseSkillPanel(); });
}

// Without an action, the main target and the listed pieces show the preview Hit, this time
// returning to rest afterwards.
void SkillRoot::ProcessAction(float ratio) {
    if (action) {
        action->ProcessingAction(ratio);
        return;
    }
    if (InGameCharacter* target = MainTarget.Get()) PreviewHit(*target, true);
    for (const auto& entry : targets) {
        if (InGameCharacter* piece = entry.Get()) PreviewHit(*piece, true);
    }
    PrintLog::LogWarning("No Action");
}

void SkillRoot::PlayEffect(int index, bool isDuplicating) { PlayEffectOnTargets(index, isDuplicating); }

// The skill event is ended at the hub before the root is scheduled for removal. In the preview
// scene the event still ends, although the root stays.
void SkillRoot::OnEffectEnd() {
    if (SkillEventSubject* subject = eventSubject.Get()) subject->EndSkillEvent();
    DestroySelf();
}

// Turns the authored duration into the time it takes at the current skill speed: 3 seconds at a
// scale of 1.5 last 2. The scale must not be 0.
float SkillRoot::GetEventDuration() { return SkillEventDuration / SkillTimeScale(); }

float SkillRoot::GetEventScaledTime(float time) { return time / SkillTimeScale(); }

void SkillRoot::SetBackgroundBlackOut(bool value) {
    if (BackgroundDirector* background = backgroundDirector.Get()) background->SetBlackout(value);
}

void SkillRoot::ShakeCamera(eShakeType type) {
    if (CameraDirector* camera = cameraDirector.Get()) camera->Shake(type);
}

// The zoom centres on the caster, so it needs both a camera director and a caster piece. The two
// ease numbers are cast unchecked, so the sequence must pass valid engine::Ease values.
void SkillRoot::ZoomInOutCamera(float zoomRatio, float induration, float outduration, float delay, int inEase,
                                int outEase) {
    CameraDirector* camera = cameraDirector.Get();
    InGameCharacter* piece = caster.Get();
    if (camera == nullptr || piece == nullptr) return;
    camera->ZoomInOut(*piece, zoomRatio, induration, outduration, delay, static_cast<engine::Ease>(inEase),
                      static_cast<engine::Ease>(outEase));
}

void SkillRoot::FlashCamera(float duration) {
    if (CameraDirector* camera = cameraDirector.Get()) camera->Flash(duration);
}

// ---- SynergyRoot --------------------------------------------------------------------------------

void SynergyRoot::Initialize(std::shared_ptr<BattleMode_ActiveSynergyAction> cast) {
    // The cast is moved first and then read through the member. Without an action the caster and
    // targets stay as they are, so pieces set by SetCharacters remain usable.
    action = std::move(cast);
    if (!action) return;
    if (action->Caster) caster = PieceOf(action->Caster.get());
    for (const auto& entry : action->targetActions) targets.emplace_back(PieceOf(entry.first.get()));
}

void SynergyRoot::BindOperations(engine::SequenceOperations& operations) {
    EffectRoot::BindOperations(operations);
    operations.Bind("PlayEffect", [this](const engine::SequenceArguments& a) { PlayEffect(a.Integer(0)); });
    operations.Bind("PlaySynergyEffect",
                    [this](const engine::SequenceArguments& a) { PlaySynergyEffect(a.Integer(0), a.Bool(1)); });
    operations.Bind("OnDirectingEnd", [this](const engine::SequenceArguments&) { OnDirectingEnd(); });
}

// Takes the first listed target, since Initialize fills only the list and not MainTarget. An empty
// list plays nothing.
void SynergyRoot::PlayEffect(int index) {
    if (targets.empty()) return;
    PlayEffect(index, targets.front().Get());
}

void SynergyRoot::PlayEffect(int index, InGameCharacter* target) {
    // The caster's form needs its piece; a cast whose caster has none plays as its side's.
    if (InGameCharacter* from = caster.Get()) {
        EffectObject* effect = SpawnNewEffectObject(index, target);
        if (effect == nullptr) return;
        effect->SubscribeEventSubject();
        effect->StartEffect(*from, target);
        return;
    }
    // Without an action there is no casting side either, so None is passed on to the waypoint
    // lookup.
    const GroupType side = action ? action->castingGroupType : GroupType::None;
    EffectObject* effect = SpawnNewEffectObject(index, side, target);
    if (effect == nullptr) return;
    effect->SubscribeEventSubject();
    // Only the side form passes UpdateEffectsLayer, which tells the effect whether to renew its
    // draw order as it is placed.
    effect->StartEffect(side, target, UpdateEffectsLayer);
}

void SynergyRoot::PlaySynergyEffect(int index, bool isDuplicating) { PlayEffectOnTargets(index, isDuplicating); }

// The ratio is not used: each landing runs the synergy's action once as a whole, so splitting a
// hit in the sequence does not split its effect.
void SynergyRoot::ProcessAction(float) {
    if (action) action->ProcessAction();
}

// Unlike DestroySelf, this does not ask for the unscaled clock, so the delay counts game time and
// stretches when the game slows.
void SynergyRoot::OnDirectingEnd() { engine::Destroy(GetGameObject(), kSynergyRemovalDelay); }

// Adds one name to the synergy set, so a knight sequence can trigger its extra condition at a
// moment of its own, apart from the main action.
void KnightSynergyRoot::BindOperations(engine::SequenceOperations& operations) {
    SynergyRoot::BindOperations(operations);
    operations.Bind("ProcessExtraAction", [this](const engine::SequenceArguments&) { ProcessExtraAction(); });
}

// The condition is optional; without one the call does nothing.
void KnightSynergyRoot::ProcessExtraAction() {
    if (condition) condition->ProcessCondition();
}

}  // namespace plumvale
