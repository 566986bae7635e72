// The six synergy directors: auras, bursts, trigger states and casts.
#include "battle_view/SynergyDirector.h"

#include <algorithm>

#include "battle/ArcherCondition.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/HealerCondition.h"
#include "battle/KnightCondition_Attack.h"
#include "battle/KnightCondition_HpIncrease.h"
#include "battle/SummonerCondition.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/SkillEventSubject.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

/// Middle, the side spot the healer and summoner signs stand on.
constexpr std::size_t kMiddleSpot = 1;

// Left picks UserSide and every other value picks EnemySide. The result is null when the scene has
// no SideSpots or the spot holds no object, and the callers pass it on as the parent of the new
// effect.
engine::GameObject* MiddleSpot(SideSpots* spots, GroupType side) {
    if (spots == nullptr) return nullptr;
    const auto& list = side == GroupType::Left ? spots->UserSide : spots->EnemySide;
    return list[kMiddleSpot].Get();
}

// Finds the first object below root with this name. The root itself is excluded, so a root that
// carries the name is not a match. The visitor answers false once something is found, so that the
// walk need not go on, and the result stays null when nothing matches.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    root.VisitSubtree(
        [&](const engine::GameObject& object) {
            if (&object != &root && object.Name() == name) found = const_cast<engine::GameObject*>(&object);
            return found == nullptr;
        },
        true);
    return found;
}

// Every value other than Right maps to 0, so the result is a valid index into the two-entry side
// arrays without a range check.
int SideIndex(GroupType side) { return side == GroupType::Right ? 1 : 0; }

// Destroys the whole object that carries the controller, not just the component. The reference is
// cleared even when its target is already gone, so calling this on an empty slot, or twice on one
// slot, does nothing more.
void DestroyParticles(engine::Ref<ParticleController>& controller) {
    if (ParticleController* live = controller.Get()) engine::Destroy(live->GetGameObject());
    controller = nullptr;
}

}  // namespace

// ---- Base ---------------------------------------------------------------------------------------

eGameState SynergyDirector::GameState() {
    // Without a flow object in the scene the state counts as PrePareRound, which lets bursts play
    // and auras start visible.
    IInGameFlow* flow = InGameFlow.Get();
    return flow != nullptr ? flow->GetGameState() : eGameState::PrePareRound;
}

SideSpots* SynergyDirector::Spots() { return sideSpots.Get(); }

// Templates are kept inactive, so the copy is switched on before Init runs. A template without a
// ParticleController gets one added here, which is why the result is never null and callers use it
// unchecked.
ParticleController* SynergyDirector::MakeParticles(const engine::GameObject& prefab, engine::GameObject* parent) {
    engine::GameObject& object = engine::Instantiate(prefab, parent);
    object.SetActive(true);
    auto* controller = object.GetComponent<ParticleController>();
    if (controller == nullptr) controller = &object.AddComponent<ParticleController>();
    controller->Init();
    return controller;
}

// An override replaces this subscription, so it has to call SubscribeEventSubject itself, as the
// healer and summoner directors do. Without it they would not be registered here for the skill
// events that hide and show their effects.
void SynergyDirector::OnLoopStart(const std::shared_ptr<SynergyCondition>&) { SubscribeEventSubject(); }
void SynergyDirector::OnLoopEnd(const std::shared_ptr<SynergyCondition>&) {}
void SynergyDirector::SendCondition(const std::shared_ptr<SynergyCondition>&) {}
void SynergyDirector::OnCharacterDead(BattleMode_Character&) {}

// Builds and initialises the root but does not start it; PlayRoot does that. The gap between the
// two calls is where KnightDirector hands its extra condition to the root.
SynergyRoot* SynergyDirector::MakeRoot(const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    const SynergyRoot* prefab = prefab_actionRoot.Get();
    if (prefab == nullptr) {
        PrintLog::LogError("SynergyDirector: " + GetGameObject().Name() + " has no action root");
        return nullptr;
    }
    SynergyRoot& root = engine::Instantiate(*prefab);
    root.GetGameObject().SetActive(true);
    // Set before Initialize and Play, so the flag is already in place whichever of the two reads
    // it.
    root.landAtOnce = landCastsAtOnce;
    root.Initialize(action);
    return &root;
}

// Accepts the null that MakeRoot returns without a template and reports a duration of 0, so
// callers can chain the two calls without a check.
float SynergyDirector::PlayRoot(SynergyRoot* root) {
    if (root == nullptr) return 0.0f;
    root->Play();
    return root->Duration;
}

float SynergyDirector::ShowActionEffect(const std::shared_ptr<SynergyCondition>&,
                                        const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    return PlayRoot(MakeRoot(action));
}

// Brings the aura table in line with the list in two passes: first drop auras whose unit has left,
// then add the missing ones. Units that stay keep their running aura instead of restarting it. A
// step of 0 or less keeps nothing, so the first pass empties the table and the second is skipped.
void SynergyDirector::ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                                      int step) {
    for (auto it = ActiveAuras.begin(); it != ActiveAuras.end();) {
        // An entry of a unit that is gone never matches a new unit at the same address.
        const bool kept = step > 0 && !it->second.unit.expired() &&
                          std::any_of(effectedCharacters.begin(), effectedCharacters.end(),
                                      [&](const auto& unit) { return unit.get() == it->first; });
        // The successor is taken first because RemoveAura erases the entry and so invalidates its
        // iterator; the other iterators of a std::map stay valid.
        auto next = std::next(it);
        if (!kept) RemoveAura(it);
        it = next;
    }
    if (step <= 0) return;
    for (const auto& unit : effectedCharacters) {
        if (unit && ActiveAuras.find(unit.get()) == ActiveAuras.end()) AddAura(unit);
    }
}

// Adds nothing when the unit has no piece or no aura template is set. No entry is stored in that
// case, so the next ShowAuraEffects call that lists the unit tries again.
void SynergyDirector::AddAura(const std::shared_ptr<BattleMode_Character>& unit) {
    InGameCharacter* piece = PieceOf(unit.get());
    const engine::GameObject* prefab = Test_Aura.Get();
    if (piece == nullptr || prefab == nullptr) return;
    engine::Transform* bottom = piece->SpotTransform(InGameCharacter::Bottom);
    ParticleController* controller = MakeParticles(*prefab, nullptr);
    engine::GameObject& object = controller->GetGameObject();
    // The aura has no parent, so it takes the piece's position once and does not follow it;
    // ChangeAuraPos has to be called after a move. Without a Bottom spot the piece's own position
    // is used.
    object.GetTransform().SetPosition(bottom != nullptr ? bottom->Position() : piece->GetTransform().Position());
    object.GetTransform().SetEulerAngles({});
    // The Bottom spot's scale goes to the first child, leaving the scale of the aura's root object
    // as the template set it.
    if (bottom != nullptr && object.ChildCount() > 0) {
        object.GetChild(0).GetTransform().SetLocalScale(bottom->LocalScale());
    }
    // Visible at the start only while the round is being prepared and the piece stands on the
    // board. In other cases the aura is still created and registered, but hidden, and the piece
    // can show it later through its callback.
    const bool shown = GameState() == eGameState::PrePareRound && piece->curState() == eCharacterState::OnChess;
    if (shown) {
        controller->SetVisible();
    } else {
        controller->SetInvisible();
    }
    engine::Ref<ParticleController> ref(*controller);
    // The callbacks hold a Ref rather than a raw pointer and test it on each call, because the
    // piece may call them after the aura is gone.
    piece->callback_aura_visible = [ref] {
        if (ParticleController* c = ref.Get()) c->SetVisible();
    };
    piece->callback_aura_invisible = [ref] {
        if (ParticleController* c = ref.Get()) c->SetInvisible();
    };
    controller->SetOrderLayer(piece->sortingGroup().SortingOrder());
    // The map key is a bare address; the weak pointer stored beside it lets ShowAuraEffects tell a
    // dead unit from a new one at that address.
    ActiveAuras[unit.get()] = Aura{unit, engine::Ref<InGameCharacter>(*piece), ref};
}

// Detaches the callbacks while the piece is still alive, then destroys the aura object and erases
// the entry. The iterator is invalid afterwards.
void SynergyDirector::RemoveAura(std::map<const BattleMode_Character*, Aura>::iterator entry) {
    if (InGameCharacter* piece = entry->second.piece.Get()) {
        piece->callback_aura_visible = nullptr;
        piece->callback_aura_invisible = nullptr;
    }
    DestroyParticles(entry->second.controller);
    ActiveAuras.erase(entry);
}

void SynergyDirector::Clear() {
    for (auto& [unit, aura] : ActiveAuras) {
        if (ParticleController* live = aura.controller.Get()) engine::Destroy(*live);
    }
    ActiveAuras.clear();
}

// Null both when the unit has no entry and when its entry's controller has already been destroyed.
ParticleController* SynergyDirector::AuraOf(const BattleMode_Character& unit) const {
    auto it = ActiveAuras.find(&unit);
    return it != ActiveAuras.end() ? it->second.controller.Get() : nullptr;
}

// Copies the new position and sorting order to the aura, since it is not a child of the piece.
// Without a Bottom spot the position stays as it was, but the order is still refreshed. A piece
// without a unit or an aura is ignored.
void SynergyDirector::ChangeAuraPos(InGameCharacter& character) {
    const auto& unit = character.coreData();
    if (!unit) return;
    ParticleController* aura = AuraOf(*unit);
    if (aura == nullptr) return;
    if (engine::Transform* bottom = character.SpotTransform(InGameCharacter::Bottom)) {
        aura->GetGameObject().GetTransform().SetPosition(bottom->Position());
    }
    aura->SetOrderLayer(character.sortingGroup().SortingOrder());
}

// Needs step to be 1 or more, because step - 1 is the index; both ShowSpawnEffects overloads
// return early for lower values. With two templates, step 2 uses entry 1, while step 3 gives 2 >=
// 2 and shows nothing.
void SynergyDirector::Burst(BattleMode_Character& unit, int step) {
    InGameCharacter* piece = PieceOf(&unit);
    if (piece == nullptr || step - 1 >= static_cast<int>(Test_Spawn.size())) return;
    const engine::GameObject* prefab = Test_Spawn[static_cast<std::size_t>(step - 1)].Get();
    if (prefab == nullptr) return;
    engine::Transform* middle = piece->SpotTransform(InGameCharacter::Middle);
    ParticleController* controller = MakeParticles(*prefab, nullptr);
    engine::GameObject& object = controller->GetGameObject();
    object.GetTransform().SetPosition(middle != nullptr ? middle->Position() : piece->GetTransform().Position());
    object.GetTransform().SetEulerAngles({});
    controller->SetOrderLayer(piece->sortingGroup().SortingOrder());
    // The burst is not stored anywhere, so this delayed destroy is what ends it.
    engine::Destroy(object, kBurstSeconds);
}

// Bursts belong to the preparation phase; a call in another state is dropped, not queued. The
// sound plays once after the loop, so several members joining together do not stack copies of it.
void SynergyDirector::ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                                       int step) {
    if (GameState() != eGameState::PrePareRound || step <= 0) return;
    for (const auto& unit : effectedCharacters) {
        if (unit) Burst(*unit, step);
    }
    PlaySFX(sfx_active);
}

void SynergyDirector::ShowSpawnEffects(BattleMode_Character& character, int step) {
    if (GameState() != eGameState::PrePareRound || step <= 0) return;
    Burst(character, step);
    PlaySFX(sfx_active);
}

void SynergyDirector::PlaySFX(const engine::SoundClip& clip) { AudioFXManager::Instance()->PlayOneShot(clip, 0.0f); }

// Does nothing when the scene has no SkillEventSubject; the director then works on without skill
// events.
void SynergyDirector::SubscribeEventSubject() {
    if (SkillEventSubject* hub = SkillSubject()) hub->Add(*this);
}

void SynergyDirector::UnSubscribeEventSubject() {
    if (SkillEventSubject* hub = SkillSubject()) hub->Remove(*this);
}

// ---- Knight -------------------------------------------------------------------------------------

void KnightDirector::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    // Other condition types fail the cast and are ignored. The side is checked as well, because
    // ToIndex is used directly as an index into a two-entry array.
    auto record = std::dynamic_pointer_cast<KnightCondition_HpIncrease>(condition);
    if (!record || (record->groupType != GroupType::Left && record->groupType != GroupType::Right)) return;
    // The record is shared, not copied, so IsContain reads its Step and member list as they are at
    // the time of that call.
    Condition[static_cast<std::size_t>(ToIndex(record->groupType))] = record;
}

// The crit condition has to be set between MakeRoot and PlayRoot, so that the root has it when it
// starts. A null root, another root type or another condition just skips this step, and the cast
// still goes through PlayRoot.
float KnightDirector::ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                       const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    SynergyRoot* root = MakeRoot(action);
    if (auto* knight = dynamic_cast<KnightSynergyRoot*>(root)) {
        if (auto* attack = dynamic_cast<const KnightCondition_Attack*>(condition.get())) {
            knight->condition = attack->condition_critdecrease;
        }
    }
    return PlayRoot(root);
}

bool KnightDirector::IsContain(const BattleMode_Character& character) const {
    const GroupType side = character.grouptype();
    if (side != GroupType::Left && side != GroupType::Right) return false;
    const auto& record = Condition[static_cast<std::size_t>(ToIndex(side))];
    if (!record || record->Step == 0 || !record->effectedCharacters) return false;
    const auto& members = *record->effectedCharacters;
    // Members are compared by address, so the unit must be the same object as the one in the
    // record, not an equal copy.
    return std::any_of(members.begin(), members.end(), [&](const auto& unit) { return unit.get() == &character; });
}

// ---- Archer -------------------------------------------------------------------------------------

void ArcherDirector::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    const auto* archer = dynamic_cast<const ArcherCondition*>(condition.get());
    if (archer == nullptr) return;
    // The condition holds its unit weakly. If the unit is gone the lock gives null, and the
    // message is dropped below when no piece is found.
    auto unit = archer->Character.lock();
    InGameCharacter* piece = PieceOf(unit.get());
    if (piece == nullptr) return;
    // One lookup serves both cases: the first message for a piece creates its indicators, later
    // ones only switch them.
    auto [entry, made] = character_stack.try_emplace(piece);
    ConditionEffects& effects = entry->second;
    if (made) {
        effects.piece = *piece;
        engine::Transform* top = piece->SpotTransform(InGameCharacter::Top);
        engine::GameObject* parent = top != nullptr ? &top->GetGameObject() : &piece->GetGameObject();
        for (const auto& prefab : prefab_archer_condition) {
            // An unset template still takes up a null slot, so that the slot index keeps matching
            // the stack number.
            effects.conditions.emplace_back(prefab.Get() != nullptr ? MakeParticles(*prefab.Get(), parent) : nullptr);
        }
    }
    // Stack 1 shows the first indicator, stack 2 the second; a full stack (sent as 0) none.
    const int stack = archer->Stack;
    // Both slots are set on each message, so going from stack 1 to stack 2 turns the first off and
    // the second on in the same pass. A stack of 3 or more matches neither index and hides both.
    for (std::size_t i = 0; i < effects.conditions.size() && i < 2; ++i) {
        if (ParticleController* indicator = effects.conditions[i].Get()) {
            indicator->GetGameObject().SetActive(stack != 0 && static_cast<int>(i) == stack - 1);
        }
    }
}

// Leaves the map entry itself in place; both callers erase it right after.
void ArcherDirector::DestroyIndicators(ConditionEffects& effects) {
    for (auto& indicator : effects.conditions) DestroyParticles(indicator);
    effects.conditions.clear();
}

// Erasing the entry as well as the indicators means a later message for the same piece builds a
// fresh set.
void ArcherDirector::OnCharacterDead(BattleMode_Character& character) {
    InGameCharacter* piece = PieceOf(&character);
    auto entry = character_stack.find(piece);
    if (entry == character_stack.end()) return;
    DestroyIndicators(entry->second);
    character_stack.erase(entry);
}

// The table is keyed by piece, not by side, so this clears the indicators of all pieces whichever
// condition is passed.
void ArcherDirector::OnLoopEnd(const std::shared_ptr<SynergyCondition>&) {
    for (auto& [piece, effects] : character_stack) DestroyIndicators(effects);
    character_stack.clear();
}

// Hides the indicators while a skill event runs; OnSKillEventEnd shows them again. Slots may be
// null, from an unset template or a destroyed object, hence the check.
void ArcherDirector::OnSkillEventStart(eSubscriberType) {
    for (auto& [piece, effects] : character_stack) {
        for (auto& indicator : effects.conditions) {
            if (ParticleController* live = indicator.Get()) live->SetInvisible();
        }
    }
}

void ArcherDirector::OnSKillEventEnd() {
    for (auto& [piece, effects] : character_stack) {
        for (auto& indicator : effects.conditions) {
            if (ParticleController* live = indicator.Get()) live->SetVisible();
        }
    }
}

// Keeps the slot order, so entry i belongs to template i, and an entry can be null.
std::vector<ParticleController*> ArcherDirector::IndicatorsOf(const InGameCharacter& piece) const {
    std::vector<ParticleController*> out;
    auto entry = character_stack.find(&piece);
    if (entry == character_stack.end()) return out;
    for (const auto& indicator : entry->second.conditions) out.push_back(indicator.Get());
    return out;
}

// ---- Healer -------------------------------------------------------------------------------------

void HealerDirector::OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) {
    SubscribeEventSubject();
    const auto* healer = dynamic_cast<const HealerCondition*>(condition.get());
    if (healer == nullptr || !healer->IsActive || perfab_condition.empty() || perfab_condition[0].Get() == nullptr) {
        return;
    }
    const int side = SideIndex(healer->groupType);
    // Removes a circle left from an earlier loop, so that a side never holds two.
    DestroyCircle(side);
    engine::GameObject* parent = MiddleSpot(Spots(), healer->groupType);
    ParticleController* circle = MakeParticles(*perfab_condition[0].Get(), parent);
    // The offset is local, which places the circle 0.4 units below the Middle spot it is parented
    // to.
    circle->GetGameObject().GetTransform().SetLocalPosition({0.0f, -0.4f, 0.0f});
    groupConditionEffect[static_cast<std::size_t>(side)] = *circle;
    engine::GameObject& object = circle->GetGameObject();
    // The search starts at the first child and skips that child itself, so the gauge object must
    // lie at least two levels below the circle.
    engine::GameObject* magic = object.ChildCount() > 0 ? FindDescendant(object.GetChild(0), kMagicChild) : nullptr;
    render_magic1[static_cast<std::size_t>(side)] =
        magic != nullptr ? magic->GetComponent<engine::Renderer>() : nullptr;
    // Has to come after the renderer is stored, because SetGauge does nothing without one. It
    // makes a new circle start empty whatever value the template carries.
    SetGauge(side, 0.0f);
    PlaySFX(sFx_spawn);
}

void HealerDirector::SetGauge(int side, float value) {
    if (engine::Renderer* renderer = render_magic1[static_cast<std::size_t>(side)].Get()) {
        renderer->Overrides().SetFloat(kMaskProperty, value);
    }
}

// Clearing the renderer reference too makes the side count as having no circle at once, which is
// what ShowActionEffect and Gauge test.
void HealerDirector::DestroyCircle(int side) {
    DestroyParticles(groupConditionEffect[static_cast<std::size_t>(side)]);
    render_magic1[static_cast<std::size_t>(side)] = nullptr;
}

// Only updates or removes a circle; creating one is left to OnLoopStart. For an active synergy
// without a circle, SetGauge finds no renderer and nothing happens.
void HealerDirector::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    const auto* healer = dynamic_cast<const HealerCondition*>(condition.get());
    if (healer == nullptr) return;
    const int side = SideIndex(healer->groupType);
    if (!healer->IsActive) {
        DestroyCircle(side);
        return;
    }
    SetGauge(side, healer->GetCurrentRatio());
}

float HealerDirector::ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                       const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    const auto* healer = dynamic_cast<const HealerCondition*>(condition.get());
    if (healer == nullptr) return 0.0f;
    const int side = SideIndex(healer->groupType);
    // A cast queued before the last healer died is dropped.
    if (!healer->IsActive || render_magic1[static_cast<std::size_t>(side)].Get() == nullptr) return 0.0f;
    // The gauge empties as the cast starts and stays at 0 until the next SendCondition sets a new
    // ratio.
    SetGauge(side, 0.0f);
    return SynergyDirector::ShowActionEffect(condition, action);
}

void HealerDirector::OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) {
    if (const auto* healer = dynamic_cast<const HealerCondition*>(condition.get())) {
        DestroyCircle(SideIndex(healer->groupType));
    }
}

void HealerDirector::OnSkillEventStart(eSubscriberType) {
    for (auto& circle : groupConditionEffect) {
        if (ParticleController* live = circle.Get()) live->SetInvisible();
    }
}

void HealerDirector::OnSKillEventEnd() {
    for (auto& circle : groupConditionEffect) {
        if (ParticleController* live = circle.Get()) live->SetVisible();
    }
}

ParticleController* HealerDirector::Circle(GroupType side) const {
    return groupConditionEffect[static_cast<std::size_t>(SideIndex(side))].Get();
}

// Reads the value back from the renderer's overrides, the same place SetGauge writes it, so no
// second copy can drift from what is shown.
std::optional<float> HealerDirector::Gauge(GroupType side) const {
    const engine::Renderer* renderer = render_magic1[static_cast<std::size_t>(SideIndex(side))].Get();
    if (renderer == nullptr) return std::nullopt;
    return renderer->Overrides().GetFloat(kMaskProperty);
}

// ---- Summoner -----------------------------------------------------------------------------------

void SummonerDirector::OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) {
    SubscribeEventSubject();
    const auto* summoner = dynamic_cast<const SummonerCondition*>(condition.get());
    // Both templates are required, since the loop below reads entries 0 and 1.
    if (summoner == nullptr || !summoner->IsActive || prefab_summoner_condition.size() < 2) return;
    const int side = SideIndex(summoner->groupType);
    // The sign stands on the side the summoners attack.
    engine::GameObject* parent = MiddleSpot(Spots(), Opposite(summoner->groupType));
    // The slot belongs to the summoners' own side although the sign stands on the opposite one.
    // For Left the sign is filed under index 0 but placed at the enemy side's Middle spot, and
    // CloseSign finds it again by the summoners' side.
    auto& slots = groupConditionEffect[static_cast<std::size_t>(side)];
    for (std::size_t i = 0; i < 2; ++i) {
        DestroyParticles(slots[i]);
        if (const engine::GameObject* prefab = prefab_summoner_condition[i].Get()) {
            slots[i] = *MakeParticles(*prefab, parent);
        }
    }
    // MakeParticles returns an active copy, so the closing burst is switched off here and waits
    // until CloseSign needs it.
    if (ParticleController* closing = slots[1].Get()) closing->GetGameObject().SetActive(false);
    PlaySFX(sFx_spawn);
}

// The check on the standing sign makes closing a one-time step: an inactive SendCondition followed
// by OnLoopEnd plays the burst once, as the second call finds slot 0 empty.
void SummonerDirector::CloseSign(int side) {
    auto& slots = groupConditionEffect[static_cast<std::size_t>(side)];
    if (slots[0].Get() == nullptr) return;
    DestroyParticles(slots[0]);
    if (ParticleController* closing = slots[1].Get()) {
        closing->GetGameObject().SetActive(true);
        engine::Destroy(closing->GetGameObject(), kClosingSeconds);
    }
    // The burst now ends by its own timer. Forgetting it here keeps a new OnLoopStart from cutting
    // it short and leaves it out of the skill event hiding.
    slots[1] = nullptr;
}

void SummonerDirector::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    const auto* summoner = dynamic_cast<const SummonerCondition*>(condition.get());
    // Messages from an active synergy change nothing; the sign only reacts to the synergy
    // switching off.
    if (summoner != nullptr && !summoner->IsActive) CloseSign(SideIndex(summoner->groupType));
}

void SummonerDirector::OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) {
    if (const auto* summoner = dynamic_cast<const SummonerCondition*>(condition.get())) {
        CloseSign(SideIndex(summoner->groupType));
    }
}

// Covers both slots of both sides, including a closing burst still waiting; one already playing
// has left its slot and is not touched.
void SummonerDirector::OnSkillEventStart(eSubscriberType) {
    for (auto& side : groupConditionEffect) {
        for (auto& sign : side) {
            if (ParticleController* live = sign.Get()) live->SetInvisible();
        }
    }
}

void SummonerDirector::OnSKillEventEnd() {
    for (auto& side : groupConditionEffect) {
        for (auto& sign : side) {
            if (ParticleController* live = sign.Get()) live->SetVisible();
        }
    }
}

ParticleController* SummonerDirector::Sign(GroupType side, int index) const {
    // Masking with 1 keeps the index inside the two slots: 2 reads slot 0 and 3 reads slot 1.
    return groupConditionEffect[static_cast<std::size_t>(SideIndex(side))][static_cast<std::size_t>(index & 1)].Get();
}

}  // namespace plumvale
