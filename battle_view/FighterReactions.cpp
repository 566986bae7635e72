// A fighter piece's reactions to its combatant's reports.
#include "battle_view/FighterReactions.h"

#include <algorithm>

#include "battle/AttackDot.h"
#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "battle/BattleMode_Character.h"
#include "battle/DurationBuff.h"
#include "battle_view/ConditionStatus.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/NumberPopups.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SpineObject.h"
#include "battle_view/StatusEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"

namespace plumvale {

namespace {

// Compares by address, so two entries with equal contents still count as different, and the list
// and the mirror may use different pointer types.
template <class List, class Mirror>
bool Contains(const List& list, const Mirror& entry) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == entry.get(); });
}

/// The entries of `mirror` that `list` no longer holds, as often as the mirror holds them.
template <class List, class Mirror>
Mirror Gone(const List& list, const Mirror& mirror) {
    Mirror gone;
    for (const auto& entry : mirror) {
        if (!Contains(list, entry)) gone.push_back(entry);
    }
    return gone;
}

/// Removes one copy of each collected entry.
template <class Mirror>
void RemoveOnce(Mirror& mirror, const Mirror& collected) {
    // Works with Gone to clear repeated entries: for a mirror of A, A, B and a list of B, Gone
    // collects A, A, and each collected A erases one copy, leaving B. The collected entries are a
    // separate container, so erasing does not disturb this loop.
    for (const auto& entry : collected) {
        auto it = std::find(mirror.begin(), mirror.end(), entry);
        if (it != mirror.end()) mirror.erase(it);
    }
}

}  // namespace

// Keeps the found piece in piece_ and searches again whenever that reference yields nothing. The
// result can be null, so callers have to test it.
InGameCharacter* FighterReactions::Piece() {
    if (InGameCharacter* piece = piece_.Get()) return piece;
    InGameCharacter* found = GetComponent<InGameCharacter>();
    if (found != nullptr) piece_ = *found;
    return found;
}

bool FighterReactions::SkillEventActive() {
    InGameCharacter* piece = Piece();
    SkillEventSubject* hub = piece != nullptr ? piece->SkillSubject() : nullptr;
    return hub != nullptr && hub->isEventActivated();
}

// A piece also counts as visible during a cut-in when its unit is already dead, because Death
// waits for the cut-in to end before the piece leaves.
bool FighterReactions::Visible() {
    InGameCharacter* piece = Piece();
    return SkillEventActive() || (piece != nullptr && piece->IsAlive());
}

// Null means there is nothing to animate, whether the piece, its spine object or a loaded skeleton
// is absent. Callers then skip the animation but still do the rest of their work.
SpineObject* FighterReactions::Body() {
    InGameCharacter* piece = Piece();
    SpineObject* body = piece != nullptr ? piece->Spine() : nullptr;
    // A piece shown without a skeleton (a presented run without art) plays no animation.
    engine::SkeletonRenderer* skeleton = body != nullptr ? body->spineAnimation() : nullptr;
    return skeleton != nullptr && skeleton->IsLoaded() ? body : nullptr;
}

void FighterReactions::HitReaction() {
    SpineObject* body = Body();
    if (body == nullptr) return;
    // The one-shot's end returns the piece to Idle, or Groggy while stunned.
    body->PlayAnimation(eSpineCharacterAni::Hit, false, true);
}

// The mirrors list the entries already shown for one unit. When the piece reports for another unit
// they are emptied, so that all of its entries count as new. Each CharacterStateChange handler
// calls this before it compares anything.
void FighterReactions::Rebind(const BattleMode_Character& character) {
    if (bound_ == &character) return;
    bound_ = &character;
    list_states_buff.clear();
    list_states_debuff.clear();
    list_states_dot.clear();
    list_states_stun.clear();
    list_states_aggro.clear();
    list_states_silent.clear();
    list_states_shield.clear();
}

void FighterReactions::Show_HPChangeText(int value, bool critical) {
    // Critical is tested before the sign. A plain -120 is shown as normal damage "120", +50 as a
    // heal, and a change of 0 that is not critical also takes the heal font, without a hit
    // reaction.
    const eFontType kind = critical ? eFontType::DMG_Critical : value < 0 ? eFontType::DMG_Normal : eFontType::DMG_Heal;
    if (kind != eFontType::DMG_Heal && Visible()) HitReaction();
    if (InGameCharacter* piece = Piece()) piece->ShowFont(kind, value < 0 ? -value : value);
}

void FighterReactions::Show_MPChangeText(int value) {
    const eFontType kind = value < 0 ? eFontType::MpDec : eFontType::MpInc;
    if (kind == eFontType::MpDec && Visible()) HitReaction();
    // Unlike the HP text, the value keeps its sign: a loss of 20 reaches ShowFont as -20.
    if (InGameCharacter* piece = Piece()) piece->ShowFont(kind, value);
}

// Makes a root from the piece's template, binds it to the attack and starts it; from then on the
// root's sequence lands the hits. On both failure paths the action is landed here with the full
// share of 1.
float FighterReactions::Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) {
    InGameCharacter* piece = Piece();
    const BasicAttackRoot* prefab = piece != nullptr ? piece->prefab_basicAttack.Get() : nullptr;
    if (prefab == nullptr) {
        // Without a template the attack would never land; it lands whole at once instead.
        if (action) action->ProcessingAction(1.0f);
        return 0.0f;
    }
    BasicAttackRoot& root = engine::Instantiate(*prefab);
    root.GetGameObject().SetActive(true);
    // Has to be set before Play, which reads it to decide whether the whole action lands at the
    // start.
    root.landAtOnce = landActionsAtOnce;
    root.Initialize(action);
    if (!root.Play()) {
        // A root whose sequence cannot run would hold the attack for ever.
        if (action) action->ProcessingAction(1.0f);
        // No sequence is running that could call DestroySelf, so the root is removed here.
        engine::Destroy(root.GetGameObject());
    }
    return 0.0f;
}

// Follows the same path as a basic attack, but Initialize also starts the cut-in when the piece
// has a hub. The wait returned is kSkillWait on every path, even when no template exists and the
// skill lands at once.
float FighterReactions::Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) {
    InGameCharacter* piece = Piece();
    const SkillRoot* prefab = piece != nullptr ? piece->prefab_skill.Get() : nullptr;
    if (prefab == nullptr) {
        if (action) action->ProcessingAction(1.0f);
        return kSkillWait;
    }
    SkillRoot& root = engine::Instantiate(*prefab);
    root.GetGameObject().SetActive(true);
    root.landAtOnce = landActionsAtOnce;
    // `piece` needs no test here: a template was found, and it could only come from a piece.
    root.Initialize(action, piece->SkillSubject());
    if (!root.Play()) {
        // The cut-in started by Initialize would otherwise freeze the world for ever.
        if (action) action->ProcessingAction(1.0f);
        // OnEffectEnd is used in place of a plain Destroy because it ends the cut-in first and
        // then removes the root through DestroySelf.
        root.OnEffectEnd();
    }
    return kSkillWait;
}

void FighterReactions::Show_Hit(bool) { HitReaction(); }

// The dying_ flag lets only the first report start the routine, so a repeated one does not play
// the voice and the animation twice.
void FighterReactions::Show_Die() {
    if (dying_) return;
    dying_ = true;
    StartRoutine(Death());
}

// Lets a running cut-in finish, clears the bars and buff items, then plays the death animation and
// disables the piece when it completes. It runs across frames, so the piece can vanish while it
// waits.
engine::Routine FighterReactions::Death() {
    while (SkillEventActive()) co_await engine::WaitForNextFrame();
    // Looked up only after the wait, since a pointer taken before it could have gone stale.
    InGameCharacter* piece = Piece();
    if (piece == nullptr) co_return;
    if (ConditionStatus* bars = piece->conditionStatus()) bars->FadeOut();
    ReleaseAllBuffItems();
    piece->PlayCharacterVoice(eIngameVoice::Die);
    // The completion callback may run after the piece is gone. It therefore holds an engine
    // reference, which `finish` resolves and tests, and not a raw pointer.
    engine::Ref<InGameCharacter> self(*piece);
    auto finish = [self] {
        if (InGameCharacter* dead = self.Get()) {
            dead->UnSubscribeEventSubject();
            dead->SetCurState(eCharacterState::Disable);
        }
    };
    SpineObject* body = Body();
    SpineTrackEntry entry =
        body != nullptr ? body->PlayAnimation(eSpineCharacterAni::Die, false, false) : SpineTrackEntry();
    // An invalid entry would never report completion, so the piece would stay on the field. This
    // covers both a missing body and an animation that did not start.
    if (entry.IsValid()) {
        entry.AddComplete(finish);
    } else {
        // No skeleton to wait for: the piece leaves at once.
        finish();
    }
}

void FighterReactions::Show_ShiledActive() {
    InGameCharacter* piece = Piece();
    BuffEffectManager* effects = piece != nullptr ? piece->buffEffectManager() : nullptr;
    if (effects != nullptr) effects->ShowShieldHit(*piece);
}

// The two numbers passed in are ignored: the bar gets the unit's HP as it stands at the time of
// the call. Info_MP, by contrast, forwards its arguments.
void FighterReactions::Info_HP(int, int, bool showDirect) {
    InGameCharacter* piece = Piece();
    if (piece == nullptr || piece->callback_update_hp.Empty() || !piece->coreData()) return;
    const auto& unit = piece->coreData();
    piece->callback_update_hp(unit->Cur_HP, unit->Max_HP(), showDirect);
}

void FighterReactions::Info_MP(float cur, int max, bool showDirect) {
    InGameCharacter* piece = Piece();
    if (piece == nullptr || piece->callback_update_mp.Empty()) return;
    piece->callback_update_mp(cur, max, showDirect);
}

// Compares the unit's current entries with the mirror of those already shown. New entries get one
// icon and one label per stat change, and entries that ended are dropped from the mirror. No icon
// is removed here; each was given the entry's duration when it was added.
void FighterReactions::BuffChange(const BattleMode_BuffState& state, std::vector<BattleMode_BuffState::Entry>& mirror,
                                  bool debuff) {
    InGameCharacter* piece = Piece();
    BuffIconManager* icons = piece != nullptr ? piece->buffIcons() : nullptr;
    EffectLabelManager* labels = piece != nullptr ? piece->LabelManager() : nullptr;
    const auto& list = state.actionlist();
    for (const auto& entry : list) {
        // Tested once per entry, before its changes are added. An entry with two changes thus gets
        // two icons and two labels in one pass, and none on the next report.
        if (!entry || Contains(mirror, entry)) continue;
        for (const auto& change : entry->buffstats) {
            const BuffStats stat = change.targetstats;
            if (icons != nullptr) {
                if (debuff) {
                    icons->AddDebuffIcon(stat, entry->duration);
                } else {
                    icons->AddBuffIcon(stat, entry->duration);
                }
            }
            // Once per stat change, so an entry with two changes is mirrored twice.
            mirror.push_back(entry);
            if (labels != nullptr && piece != nullptr) {
                if (debuff) {
                    labels->SpawnDeBuffLabel(*piece, stat);
                } else {
                    labels->SpawnBuffLabel(*piece, stat);
                }
            }
        }
        // Stands outside the loop over the changes, so a debuff that lowers several stats makes
        // the piece flinch once.
        if (debuff && Visible()) HitReaction();
    }
    // An entry mirrored twice is also collected twice by Gone, so both copies leave the mirror
    // together.
    RemoveOnce(mirror, Gone(list, mirror));
}

void FighterReactions::CharacterStateChange_Buff(BattleMode_Character& character) {
    Rebind(character);
    BuffChange(character.state_buff, list_states_buff, false);
    BuffChange(character.state_debuff, list_states_debuff, true);
}

// Spawns an effect and an icon for new damage-over-time entries and removes the effects of those
// that ended. The mirror is replaced at the end, not updated entry by entry.
void FighterReactions::CharacterStateChange_Dot(BattleMode_Character& character) {
    Rebind(character);
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    BuffEffectManager* effects = piece->buffEffectManager();
    BuffIconManager* icons = piece->buffIcons();
    const auto& list = character.state_dot.actionlist();
    for (const auto& entry : list) {
        if (!entry || Contains(list_states_dot, entry)) continue;
        const auto* dot = dynamic_cast<const AttackDot::GenerateAction*>(entry.get());
        if (dot == nullptr) continue;
        float shown = 0.0f;
        // The icon lasts until the latest tick, whatever their order: ticks at 1, 3 and 2 give 3.
        for (const DotDamage& tick : dot->dotdmgs) shown = std::max(shown, tick.time);
        if (effects != nullptr) effects->SpawnDotEffect(dot->effect_type, *piece);
        if (icons != nullptr) icons->AddDotIcon(dot->effect_type, shown);
        if (Visible()) HitReaction();
    }
    // Must run before the mirror is overwritten below, because afterwards no entry would differ
    // from the list and no effect would be removed.
    for (const auto& entry : Gone(list, list_states_dot)) {
        // One effect per type and piece: the end of one poison removes the poison effect.
        const auto* dot = dynamic_cast<const AttackDot::GenerateAction*>(entry.get());
        if (dot != nullptr && effects != nullptr) effects->RemoveDotEffect(dot->effect_type, *piece);
    }
    // Copies the list as it is, including null entries. They do no harm in the loop above, where
    // the cast of a null pointer gives null and is skipped.
    list_states_dot.assign(list.begin(), list.end());
}

// Called on every report with the current state, not only when it changes, so a spawn can be
// requested while the effect is already showing.
void FighterReactions::ShowStateEffect(InGameCharacter& piece, eStateAbility kind, bool active) {
    BuffEffectManager* effects = piece.buffEffectManager();
    if (effects == nullptr) return;
    if (active) {
        effects->SpawnStateAbilityEffect(kind, piece);
    } else {
        effects->RemoveStateAbilityEffect(kind, piece);
    }
}

// Has to be asked before StateIcons runs, since that adds the new entries to the mirror and the
// answer would then be false.
bool FighterReactions::HasNew(const PoolVector<BattleMode_State::Entry>& list, const StateEntries& mirror) const {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry && !Contains(mirror, entry); });
}

// Adds an icon and a label for each new entry and forgets those that ended. Unlike BuffChange it
// mirrors an entry once, as a state has no separate stat changes.
template <class List, class Mirror>
void FighterReactions::StateIcons(const List& list, Mirror& mirror, eStateAbility kind) {
    InGameCharacter* piece = Piece();
    BuffIconManager* icons = piece != nullptr ? piece->buffIcons() : nullptr;
    EffectLabelManager* labels = piece != nullptr ? piece->LabelManager() : nullptr;
    for (const auto& entry : list) {
        if (!entry || Contains(mirror, entry)) continue;
        if (icons != nullptr) icons->AddStateIcon(kind, entry->duration);
        // `labels` can only come from a piece, so the dereference is covered by this test.
        if (labels != nullptr) labels->SpawnStateLabel(*piece, kind);
        mirror.push_back(entry);
    }
    RemoveOnce(mirror, Gone(list, mirror));
}

void FighterReactions::CharacterStateChange_Stun(BattleMode_Character& character) {
    // A dead unit's report is dropped before the mirrors are touched; Death clears them through
    // ReleaseAllBuffItems.
    if (!character.IsAlive()) return;
    Rebind(character);
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    const auto& list = character.state_stun.actionlist();
    if (HasNew(list, list_states_stun) && Visible()) HitReaction();
    const bool stunned = character.state_stun.IsActive();
    if (!stunned) {
        // Takes the piece out of its stunned pose once no stun is left. It comes after the hit
        // reaction above, so Idle is the animation requested last.
        if (SpineObject* body = Body()) body->PlayAnimation(eSpineCharacterAni::Idle, true, false);
    }
    ShowStateEffect(*piece, eStateAbility::Special_Stun, stunned);
    StateIcons(list, list_states_stun, eStateAbility::Special_Stun);
}

// Shows the effect, icon and label without a hit reaction, unlike stun and silence.
void FighterReactions::CharacterStateChange_Aggro(BattleMode_Character& character) {
    if (!character.IsAlive()) return;
    Rebind(character);
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    ShowStateEffect(*piece, eStateAbility::Special_Aggro, character.state_aggro.IsActive());
    StateIcons(character.state_aggro.actionlist(), list_states_aggro, eStateAbility::Special_Aggro);
}

void FighterReactions::CharacterStateChange_Silent(BattleMode_Character& character) {
    if (!character.IsAlive()) return;
    Rebind(character);
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    const auto& list = character.state_silent.actionlist();
    // Only an entry not yet mirrored causes the reaction, so a report about a silence that ended
    // does not make the piece flinch.
    if (HasNew(list, list_states_silent) && Visible()) HitReaction();
    ShowStateEffect(*piece, eStateAbility::Special_Silent, character.state_silent.IsActive());
    StateIcons(list, list_states_silent, eStateAbility::Special_Silent);
}

void FighterReactions::CharacterStateChange_Shield(BattleMode_Character& character) {
    if (!character.IsAlive()) return;
    Rebind(character);
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    const bool shielded = character.state_shield.IsActive();
    ShowStateEffect(*piece, eStateAbility::Special_Shield, shielded);
    // The break effect follows the removal of the shield's own effect, and plays only when no
    // shield is active any more. If one of two shields ends while the state stays active, nothing
    // breaks.
    if (!shielded) {
        if (BuffEffectManager* effects = piece->buffEffectManager()) effects->CreateShieldDestroy(*piece);
    }
    StateIcons(character.state_shield.actionlist(), list_states_shield, eStateAbility::Special_Shield);
}

// This debuff has no entry in the unit's state lists, so it is not mirrored, and later state
// reports neither repeat nor drop it.
void FighterReactions::AddSynergyDebuff(BuffStats stats) {
    InGameCharacter* piece = Piece();
    if (piece == nullptr) return;
    if (BuffIconManager* icons = piece->buffIcons()) icons->AddDebuffIcon(stats, -1.0f);
    if (EffectLabelManager* labels = piece->LabelManager()) labels->SpawnDeBuffLabel(*piece, stats);
}

void FighterReactions::Log(LogType type, int value) {
    InGameCharacter* piece = Piece();
    IBattleStatistics* sink = statistics.Get();
    // Without a statistics sink, a piece or its unit the value is silently dropped.
    if (sink != nullptr && piece != nullptr && piece->coreData()) sink->AddNodeValue(*piece->coreData(), type, value);
}

// The shown items and the mirrors are cleared together. If the mirrors stayed filled, entries the
// unit still holds would count as already shown and would not get their icons back on the next
// report.
void FighterReactions::ReleaseAllBuffItems() {
    if (InGameCharacter* piece = Piece()) piece->ReleaseAllBuffItems();
    list_states_buff.clear();
    list_states_debuff.clear();
    list_states_dot.clear();
    list_states_stun.clear();
    list_states_aggro.clear();
    list_states_silent.clear();
    list_states_shield.clear();
}

}  // namespace plumvale
