// Number popups and floating labels over battle pieces.
#include "battle_view/NumberPopups.h"

#include <cmath>

#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/media/ObjectPools.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "gamedata/definitions/ConstValueSO.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {
namespace {

// The world position of the target's anchor, raised by `count` gaps; the piece's own position
// when the template lacks the anchor.
engine::Vector3 StackedPosition(InGameCharacter& target, int spot, float gap, std::size_t count) {
    engine::Transform* anchor = target.SpotTransform(spot);
    engine::Vector3 position = anchor != nullptr ? anchor->Position() : target.GetTransform().Position();
    // `count` is the number of popups the target already has this frame: the first sits on the
    // anchor, the third two gaps above it.
    position.y += gap * static_cast<float>(count);
    return position;
}

std::string Term(const std::string& term) { return engine::Localization::GetTranslation(term); }

}  // namespace

// ---- BattleFont ----------------------------------------------------------------------------

void BattleFont::Awake() {
    textMesh = GetComponentInChildren<engine::TextMesh>(true);
    animator = GetComponent<engine::Animator>();
    // The popup animations end with this event.
    RegisterMessage("ReturnPool", std::function<void()>([this] { ReturnPool(); }));
}

// Must run before SetValues, which reaches the cut-in state and the clock through the spawner. The
// components are looked up again only when Awake has not supplied them.
void BattleFont::Init(BattleFontSpawner& owner) {
    spawner = owner;
    if (textMesh.Get() == nullptr) textMesh = GetComponentInChildren<engine::TextMesh>(true);
    if (animator.Get() == nullptr) animator = GetComponent<engine::Animator>();
}

void BattleFont::SetValues(int value, const std::array<engine::Color, 2>& gradient, engine::Vector3 position,
                           float size, const std::string& animation) {
    // From here a starting cut-in can reach the popup through OnSkillEventStart and send it back
    // to the pool.
    SubscribeEventSubject();
    BattleFontSpawner* owner = spawner.Get();
    SkillEventSubject* hub = owner != nullptr ? owner->SkillSubject() : nullptr;
    InGameTimeController* clock = owner != nullptr ? owner->TimeController() : nullptr;
    if (engine::Animator* anim = animator.Get()) {
        const bool cutIn = hub != nullptr && hub->isEventActivated();
        // World time stands at 0 during a cut-in, so an animator on normal time would freeze. Both
        // branches set the mode because a pooled popup still carries the settings of its last use.
        anim->SetUpdateMode(cutIn ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal);
        // Unscaled time ignores the battle speed, so the skill speed is put back in here: a cut-in
        // at speed 1.5 plays the popup at 1.5. Outside one the speed is 1, as world time is
        // already scaled.
        anim->SetSpeed(cutIn && clock != nullptr ? clock->SkillTimeScale() : 1.0f);
    }
    if (engine::TextMesh* text = textMesh.Get()) {
        text->fontSize = size;
        text->enableVertexGradient = true;
        text->colorGradient = engine::VertexGradient{gradient[0], gradient[0], gradient[1], gradient[1]};
        text->text = std::to_string(value);
    }
    GetTransform().SetPosition(position);
    // Played last, once the clock, text and position of this use are in place.
    if (engine::Animator* anim = animator.Get()) anim->Play(animation, 0.0f);
}

void BattleFont::ReturnPool() {
    // Both the animation's end event and a starting cut-in lead here. Whichever comes second finds
    // the popup inactive and does nothing, so it is not returned twice.
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (BattleFontSpawner* owner = spawner.Get()) {
        owner->ReturnPool(*this);
    } else {
        // A popup without a living spawner goes to the pool directly.
        engine::ObjectPools::Return(GetGameObject());
    }
}

void BattleFont::SubscribeEventSubject() {
    BattleFontSpawner* owner = spawner.Get();
    // Without a spawner or a hub the popup still plays; it just does not hear of cut-ins.
    if (SkillEventSubject* hub = owner != nullptr ? owner->SkillSubject() : nullptr) hub->Add(*this);
}

void BattleFont::UnSubscribeEventSubject() {
    BattleFontSpawner* owner = spawner.Get();
    if (SkillEventSubject* hub = owner != nullptr ? owner->SkillSubject() : nullptr) hub->Remove(*this);
}

// A popup on world time would hang frozen through the cut-in, so it is taken away at the start.
void BattleFont::OnSkillEventStart(eSubscriberType) { ReturnPool(); }

// ---- BattleFontSpawner ---------------------------------------------------------------------

void BattleFontSpawner::OnEnable() { StartRoutine(ForgetAtFrameEnd()); }

// Runs for as long as the routine lives and empties the lists after each frame, so stacking counts
// only popups of the same frame. In the next frame a target's first number is back on the anchor.
engine::Routine BattleFontSpawner::ForgetAtFrameEnd() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (!curFrameFonts.empty()) curFrameFonts.clear();
    }
}

void BattleFontSpawner::Spawn(int value, eFontType type, InGameCharacter& target) {
    // Creates an empty list for the target's first popup. The pointer serves only as a key and is
    // not followed through the map.
    auto& list = curFrameFonts[&target];
    // Taken before the new popup joins the list, so the size counts only those already there: 0
    // gaps for the first, 1 for the second.
    const engine::Vector3 position = StackedPosition(target, InGameCharacter::Top, yGap, list.size());
    if (!fontPrefab) return;
    engine::GameObject& object = engine::ObjectPools::Take(fontPrefab);
    // The popup has to be active, because BattleFont::ReturnPool ignores an inactive one.
    object.SetActive(true);
    BattleFont* font = object.GetComponent<BattleFont>();
    if (font == nullptr) return;
    font->Init(*this);
    const int index = static_cast<int>(type);
    // Keeps the gradient lookup in range: a type outside the enum, or End itself, uses entry 1.
    const bool known = index >= 0 && index < static_cast<int>(eFontType::End);
    const GradientColor& gradient = ColorGradient[static_cast<std::size_t>(known ? index : 1)];
    font->SetValues(value, gradient.Colors(), position, size_normal,
                    type == eFontType::DMG_Critical ? BattleFont::kCriticalAnimation : BattleFont::kNormalAnimation);
    // Added only after the popup is set up, so the early returns above do not raise the stack.
    list.emplace_back(font);
}

void BattleFontSpawner::ReturnPool(BattleFont& font) {
    // When the pool does not take the object, switching it off still removes it from view.
    if (!engine::ObjectPools::Return(font.GetGameObject())) font.GetGameObject().SetActive(false);
}

std::size_t BattleFontSpawner::CurrentFrameCount(const InGameCharacter& target) const {
    // Uses find and not the index operator, so asking about a target adds no entry for it.
    auto found = curFrameFonts.find(&target);
    return found == curFrameFonts.end() ? 0 : found->second.size();
}

// ---- EffectLabelItem -----------------------------------------------------------------------

void EffectLabelItem::Awake() {
    animator = GetComponent<engine::Animator>();
    // The label animation ends with this event.
    RegisterMessage("Despawn", std::function<void()>([this] { Despawn(); }));
}

engine::TextMesh* EffectLabelItem::tmp_desc() {
    // Searches again on every call until the text is found. A template without the child or its
    // text component gives null, and SetLabelData then changes nothing.
    if (text_.Get() == nullptr) {
        if (engine::GameObject* child = GetGameObject().Find(kTextChild)) {
            text_ = child->GetComponent<engine::TextMesh>();
        }
    }
    return text_.Get();
}

void EffectLabelItem::SetLabelData(const std::string& text, engine::Color color, float size) {
    if (engine::TextMesh* label = tmp_desc()) {
        label->text = text;
        label->color = color;
        label->fontSize = size;
    }
}

void EffectLabelItem::InitTween(float x, float y) {
    GetTransform().SetLocalPosition(engine::Vector3{x, y, 0.0f});
    if (animator.Get() == nullptr) animator = GetComponent<engine::Animator>();
    if (engine::Animator* anim = animator.Get()) anim->Play(kAnimation, 0.0f);
}

void EffectLabelItem::Despawn() {
    // As with the number popups, a label the pool does not take is hidden instead.
    if (!engine::ObjectPools::Return(GetGameObject())) GetGameObject().SetActive(false);
}

// ---- EffectLabelManager --------------------------------------------------------------------

void EffectLabelManager::OnEnable() { StartRoutine(ForgetAtFrameEnd()); }

// Same per-frame reset as in BattleFontSpawner, but over this manager's own lists, so labels and
// numbers do not push each other up.
engine::Routine EffectLabelManager::ForgetAtFrameEnd() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (!curFrameLabel.empty()) curFrameLabel.clear();
    }
}

std::string EffectLabelManager::PositionText(float damageBonus, float resistance) {
    // The fraction becomes a whole percentage, cut toward zero: 0.125 gives 12, while 0.005 gives
    // 0 and so no line at all. Negative values give no line either.
    const int damage = static_cast<int>(std::trunc(damageBonus * 100.0f));
    const int resist = static_cast<int>(std::trunc(resistance * 100.0f));
    std::string text;
    if (damage > 0) text += Term("UI_Ingame/AddDmg") + std::to_string(damage) + "%" + Term("UI_Ingame/Increase");
    if (resist > 0) {
        // The line break is added only when a damage line precedes it, so a lone resistance line
        // does not start with an empty one.
        if (!text.empty()) text += "\n";
        text += Term("UI_Ingame/AddRes") + std::to_string(resist) + "%" + Term("UI_Ingame/Decrease");
    }
    return text;
}

void EffectLabelManager::SpawnPositionEffectLabel(InGameCharacter& target, int tileIndex) {
    // The cell number is row x 3 + lane, so integer division drops the lane: cell 7 is row 2, lane
    // 1.
    const int row = tileIndex / 3;
    float damage = 0.0f;
    float resistance = 0.0f;
    // Without the constants both bonuses stay 0, which PositionText turns into an empty text.
    if (auto values = CharacterOverallCalculator::Get_ConstValue()) {
        damage = values->Get_PositionEffect_Dmg(row);
        resistance = values->Get_PositionEffect_Res(row);
    }
    Spawn(target, PositionText(damage, resistance), color_buff, size_default);
}

void EffectLabelManager::SpawnBuffLabel(InGameCharacter& target, BuffStats stat) {
    // The translation key is built from the enum member's name, so renaming a BuffStats member
    // also changes the key that is looked up.
    Spawn(target, Term("Stats/" + MemberName(stat)) + Term("UI_Ingame/Increase"), color_buff, size_default);
}

void EffectLabelManager::SpawnDeBuffLabel(InGameCharacter& target, BuffStats stat) {
    Spawn(target, Term("Stats/" + MemberName(stat)) + Term("UI_Ingame/Decrease"), color_debuff, size_default);
}

void EffectLabelManager::SpawnStateLabel(InGameCharacter& target, eStateAbility state) {
    // Only these two states count as positive; any other, including one added to the enum later,
    // gets the negative colour.
    const bool positive = state == eStateAbility::Special_Shield || state == eStateAbility::Special_Aggro;
    Spawn(target, Term("Ability/" + std::string(StateAbilityName(state))),
          positive ? color_state_positive : color_state_negative, size_stateability);
}

// Position, buff, debuff and state labels all pass through here, so those of one target in one
// frame share a single stack above its Middle anchor.
void EffectLabelManager::Spawn(InGameCharacter& target, const std::string& text, engine::Color color, float size) {
    auto& list = curFrameLabel[&target];
    const engine::Vector3 position = StackedPosition(target, InGameCharacter::Middle, yGap, list.size());
    if (!itemPrefab) return;
    engine::GameObject& object = engine::ObjectPools::Take(itemPrefab);
    object.SetActive(true);
    EffectLabelItem* item = object.GetComponent<EffectLabelItem>();
    if (item == nullptr) return;
    item->SetLabelData(text, color, size);
    item->InitTween(position.x, position.y);
    // Only a label that was really shown takes up a step of the stack.
    list.emplace_back(item);
}

std::size_t EffectLabelManager::CurrentFrameCount(const InGameCharacter& target) const {
    auto found = curFrameLabel.find(&target);
    return found == curFrameLabel.end() ? 0 : found->second.size();
}

// ---- Scene-wide helpers --------------------------------------------------------------------

SkillEventSubject* BattleFontSpawner::SkillSubject() { return skillsubject.Get(); }
// May be null; BattleFont::SetValues then plays at speed 1.
InGameTimeController* BattleFontSpawner::TimeController() { return timecontroller.Get(); }

}  // namespace plumvale
