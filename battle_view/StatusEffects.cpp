// Status effects and status icons of battle pieces.
#include "battle_view/StatusEffects.h"

#include <algorithm>

#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/tween/Tweens.h"

namespace plumvale {
namespace {

// Shows a piece's statuses in two ways: particle effects held in per-piece slots, and rows of
// icons that can count their time down. A spawn finds or adds the piece's slots, fills an empty
// one from its template and initialises the new effect; a removal destroys the effect and nulls
// the slot. An icon is added to a row with or without a timer, and a finished timer calls back
// into the row's RemoveIcon. Both sides ask the cut-in hub whether a new item starts hidden, and a
// null hub counts as no cut-in.
bool CutInRunning(SkillEventSubject* hub) { return hub != nullptr && hub->isEventActivated(); }

}  // namespace

// ---- BuffEffectItem ------------------------------------------------------------------------

ParticleController& BuffEffectItem::Particles() {
    // The controller is looked up on first use and added when the object has none, so the
    // dereference at the end never meets null.
    if (particleController.Get() == nullptr) {
        particleController = GetComponent<ParticleController>();
        if (particleController.Get() == nullptr)
            particleController = GetGameObject().AddComponent<ParticleController>();
    }
    return *particleController;
}

// Needs the effect under its final parent, because a local position of zero means that parent's
// origin. The sorting order is read from the piece once, so a later change to it is not followed
// here.
void BuffEffectItem::Place(InGameCharacter& piece) {
    SkillSubject.Get();
    GetTransform().SetLocalPosition(engine::Vector3{});
    ParticleController& particles = Particles();
    particles.Init();
    particles.SetOrderLayer(piece.sortingGroup().SortingOrder());
}

// Place runs first because it initialises the particles; hiding them is then the last change made
// to their look.
void BuffEffectItem::Init(InGameCharacter& piece) {
    Place(piece);
    if (CutInRunning(SkillSubject.Get())) Particles().SetInvisible();
}

// The reference goes through the clone map so that a copied effect drives the particles of the
// copy, not those of its source.
void BuffEffectItem::OnCloned(const engine::CloneMap& map) { particleController = map.Remap(particleController); }

// ---- ShieldEffectItem ----------------------------------------------------------------------

void ShieldEffectItem::Init(InGameCharacter& piece) {
    // Calls Place and not the base Init, which would hide the particles during a cut-in.
    Place(piece);
    timeController.Get();
    // Stays null when the template has no such component; ShowShieldHit then logs a warning and no
    // flash plays.
    propertyController = GetComponent<ShieldPropertyController>();
    // A shield raised during a cut-in shows and moves at once.
    if (CutInRunning(SkillSubject.Get())) SetUnScaledTime(true);
}

void ShieldEffectItem::SetUnScaledTime(bool value) {
    // The clock is needed for the speed only when value is true. Without one the shield still
    // moves to unscaled time, at speed 1.
    InGameTimeController* clock = timeController.Get();
    Particles().SetSpeed(value, value && clock != nullptr ? clock->SkillTimeScale() : 1.0f);
}

// ---- ShieldPropertyController --------------------------------------------------------------

void ShieldPropertyController::TweenProperty() {
    // The old flash is stopped before the renderer is checked, so a lost renderer also ends it.
    // Two flashes at once would write the same property in turn.
    if (tweenCore.IsActive()) tweenCore.Kill(false);
    engine::Renderer* renderer = TargetRenderer.Get();
    if (renderer == nullptr) return;
    // The setter runs on later frames, when these locals are gone, so it captures copies. Changing
    // PropertyName during a flash affects the next flash only.
    const std::string property = propertyController.PropertyName;
    engine::Ref<engine::Renderer> kept(renderer);
    tweenCore = engine::Tweens::FromTo(
        *renderer, [kept, property](float value) { kept->Overrides().SetFloat(property, value); },
        propertyController.StartValue, propertyController.EndValue, propertyController.Duration);
    tweenCore.SetEase(propertyController.EaseCurve);
}

// The copy starts with an empty tween handle. Sharing the source's handle would let TweenProperty
// on the copy kill the source's flash.
void ShieldPropertyController::OnCloned(const engine::CloneMap& map) {
    TargetRenderer = map.Remap(TargetRenderer);
    tweenCore = engine::Tween();
}

// ---- BuffEffectManager ---------------------------------------------------------------------

BuffEffectManager::Slots* BuffEffectManager::Find(const InGameCharacter& piece) {
    // A linear search by identity. The returned pointer goes into the vector, so it is valid only
    // until an entry is added or erased.
    for (Slots& slots : dic_character_slots) {
        if (slots.piece.Is(&piece)) return &slots;
    }
    return nullptr;
}

// Reuses the non-const search, which changes nothing; the result is const again for the caller.
const BuffEffectManager::Slots* BuffEffectManager::Find(const InGameCharacter& piece) const {
    return const_cast<BuffEffectManager*>(this)->Find(piece);
}

BuffEffectManager::Slots& BuffEffectManager::FindOrAdd(InGameCharacter& piece) {
    if (Slots* slots = Find(piece)) return *slots;
    // Entries of destroyed pieces are dropped only here, when a new piece is added, so the list
    // does not grow with every piece that was never released. This erase and the push_back below
    // both invalidate Slots pointers taken earlier.
    std::erase_if(dic_character_slots, [](const Slots& slots) { return slots.piece.Get() == nullptr; });
    dic_character_slots.push_back(Slots{engine::Ref<InGameCharacter>(piece), {}, {}});
    return dic_character_slots.back();
}

// Tells whether the piece has an entry, not whether it shows an effect: removing its last effect
// keeps the entry, and only ReleaseCharacter or the pruning in FindOrAdd drops it.
bool BuffEffectManager::HasSlots(const InGameCharacter& piece) const { return Find(piece) != nullptr; }

// Creates an effect that is ready to show, or returns null with an error logged. It does not store
// the result; SpawnIn does that.
BuffEffectItem* BuffEffectManager::Make(const std::shared_ptr<const engine::ObjectTemplate>& prefab,
                                        InGameCharacter& piece) {
    if (!prefab) {
        PrintLog::LogError("[BuffEffectManager] no effect template for " + piece.characterId);
        return nullptr;
    }
    engine::GameObject& object = prefab->Instantiate(&piece.GetGameObject());
    BuffEffectItem* item = object.GetComponent<BuffEffectItem>();
    if (item == nullptr) {
        PrintLog::LogError("[BuffEffectManager] effect template without BuffEffectItem: " + object.Name());
        // The object already exists under the piece at this point, so it has to be destroyed or it
        // would stay there with no slot to remove it.
        engine::Destroy(object);
        return nullptr;
    }
    // The anchor index is known only from the created item, hence the move after creation. Init
    // must follow it, since Place zeroes the position relative to the new parent. Without an
    // anchor the effect stays at the piece's own origin.
    if (engine::Transform* anchor = piece.SpotTransform(item->SpawnSpot)) {
        object.SetParent(&anchor->GetGameObject(), false);
    }
    item->Init(piece);
    return item;
}

namespace {

// The slot of `index` in a piece's slots of one kind, or null outside the kind's values.
template <std::size_t N>
engine::Ref<BuffEffectItem>* SlotAt(std::array<engine::Ref<BuffEffectItem>, N>& slots, int index) {
    // For the two dot slots, 0 and 1 give a slot, while -1 and 2 give null, which SpawnIn and
    // DestroyIn both accept as nothing to do.
    return index >= 0 && index < static_cast<int>(N) ? &slots[static_cast<std::size_t>(index)] : nullptr;
}

// Accepts a null slot and an empty one, so removing an effect twice does nothing the second time.
void DestroyIn(engine::Ref<BuffEffectItem>* slot) {
    if (slot == nullptr) return;
    if (BuffEffectItem* item = slot->Get()) engine::Destroy(item->GetGameObject());
    *slot = nullptr;
}

}  // namespace

// The slot points into dic_character_slots, so nothing called from here may add or erase entries
// before the slot is written.
void BuffEffectManager::SpawnIn(engine::Ref<BuffEffectItem>* slot,
                                const std::shared_ptr<const engine::ObjectTemplate>& prefab, InGameCharacter& piece) {
    if (slot == nullptr) return;
    // A status applied again keeps its running effect, neither stacked nor restarted. If Make
    // failed, the slot stays null and the next spawn tries again.
    if (slot->Get() == nullptr) *slot = Make(prefab, piece);
    if (BuffEffectItem* item = slot->Get()) item->GetGameObject().SetActive(isVisible);
}

BuffEffectManager::Slots* BuffEffectManager::FindForRemoval(const InGameCharacter& piece) {
    Slots* slots = Find(piece);
    if (slots == nullptr) PrintLog::LogError("[BuffEffectManager] no status effects of " + piece.characterId);
    return slots;
}

void BuffEffectManager::SpawnStateAbilityEffect(eStateAbility type, InGameCharacter& piece) {
    const int index = static_cast<int>(type);
    // Checked before FindOrAdd, so an invalid type creates no entry. The template array is also
    // indexed while the arguments are built, before SpawnIn can test the slot.
    if (index < 0 || index >= static_cast<int>(eStateAbility::None)) return;
    SpawnIn(SlotAt(FindOrAdd(piece).states, index), prefabs_states[static_cast<std::size_t>(index)], piece);
}

void BuffEffectManager::RemoveStateAbilityEffect(eStateAbility type, InGameCharacter& piece) {
    // An unknown piece logs an error, but a type outside the slots or an effect that is already
    // gone passes silently.
    if (Slots* slots = FindForRemoval(piece)) DestroyIn(SlotAt(slots->states, static_cast<int>(type)));
}

void BuffEffectManager::SpawnDotEffect(eDotType type, InGameCharacter& piece) {
    const int index = static_cast<int>(type);
    // As for states, None and negative values leave before an entry is made or a template is
    // indexed.
    if (index < 0 || index >= static_cast<int>(eDotType::None)) return;
    SpawnIn(SlotAt(FindOrAdd(piece).dots, index), prefabs_dots[static_cast<std::size_t>(index)], piece);
}

void BuffEffectManager::RemoveDotEffect(eDotType type, InGameCharacter& piece) {
    if (Slots* slots = FindForRemoval(piece)) DestroyIn(SlotAt(slots->dots, static_cast<int>(type)));
}

// Unlike the single removals it logs nothing for an unknown piece, so it can be called for pieces
// that never had a status.
void BuffEffectManager::ReleaseCharacter(InGameCharacter& piece) {
    Slots* slots = Find(piece);
    if (slots == nullptr) return;
    // The effects are destroyed before the entry is erased, because the entry holds the references
    // through which they are found.
    for (auto& slot : slots->states) DestroyIn(&slot);
    for (auto& slot : slots->dots) DestroyIn(&slot);
    std::erase_if(dic_character_slots, [&piece](const Slots& entry) { return entry.piece.Is(&piece); });
}

ShieldEffectItem* BuffEffectManager::Shield(const InGameCharacter& piece) const {
    BuffEffectItem* item = StateEffect(piece, eStateAbility::Special_Shield);
    // Null both when the piece has no shield and when the shield's template carries a plain
    // BuffEffectItem.
    return dynamic_cast<ShieldEffectItem*>(item);
}

void BuffEffectManager::ShowShieldHit(InGameCharacter& piece) {
    ShieldEffectItem* shield = Shield(piece);
    ShieldPropertyController* flash = shield != nullptr ? shield->PropertyController() : nullptr;
    if (flash == nullptr) {
        PrintLog::LogWarning("[BuffEffectManager] no shield effect on " + piece.characterId);
        return;
    }
    flash->TweenProperty();
}

// The break effect is not stored in a slot, so hiding, showing and ReleaseCharacter do not reach
// it; its only end planned here is the timed destroy below. A caller must not keep the returned
// pointer past that.
BuffEffectItem* BuffEffectManager::CreateShieldDestroy(InGameCharacter& piece) {
    if (!prefab_shield_destroy) return nullptr;
    engine::Transform* middle = piece.SpotTransform(InGameCharacter::Middle);
    // Falls back to the piece itself when it has no Middle anchor.
    engine::GameObject& object =
        prefab_shield_destroy->Instantiate(middle != nullptr ? &middle->GetGameObject() : &piece.GetGameObject());
    BuffEffectItem* item = object.GetComponent<BuffEffectItem>();
    if (item != nullptr) {
        item->Init(piece);
        InGameTimeController* clock = timeController.Get();
        item->Particles().SetSpeed(true, clock != nullptr ? clock->SkillTimeScale() : 1.0f);
    }
    // Set even when the item is missing, so a wrong template does not leave its object behind.
    // This delay follows the scaled clock while the particles run unscaled: at a time scale of
    // 0.5, the 1 second lasts 2 real seconds.
    engine::Destroy(object, kShieldBreakSeconds, engine::ClockType::Scaled);
    return item;
}

void BuffEffectManager::HideEffectsOnSkillEventStart(InGameCharacter& piece, bool isCasterOrTargets) {
    Slots* slots = Find(piece);
    if (slots == nullptr) return;
    // Hides the particles and leaves the objects' active state alone, so what SpawnIn set from
    // isVisible is kept.
    for (auto& slot : slots->states) {
        if (BuffEffectItem* item = slot.Get()) item->Particles().SetInvisible();
    }
    if (isCasterOrTargets) {
        // Must come after the loop above, which has just hidden the shield along with the other
        // states. For a piece outside the cut-in's caster and targets the shield stays hidden.
        if (ShieldEffectItem* shield = Shield(piece)) {
            shield->Particles().SetVisible();
            shield->SetUnScaledTime(true);
        }
    }
    for (auto& slot : slots->dots) {
        if (BuffEffectItem* item = slot.Get()) item->Particles().SetInvisible();
    }
}

void BuffEffectManager::ShowEffectsOnSkillEventEnd(InGameCharacter& piece) {
    Slots* slots = Find(piece);
    if (slots == nullptr) return;
    for (auto& slot : slots->states) {
        if (BuffEffectItem* item = slot.Get()) item->Particles().SetVisible();
    }
    if (ShieldEffectItem* shield = Shield(piece)) {
        InGameTimeController* clock = timeController.Get();
        shield->Particles().SetSpeed(false, clock != nullptr ? clock->SkillTimeScale() : 1.0f);
    }
    for (auto& slot : slots->dots) {
        if (BuffEffectItem* item = slot.Get()) item->Particles().SetVisible();
    }
}

BuffEffectItem* BuffEffectManager::StateEffect(const InGameCharacter& piece, eStateAbility type) const {
    const Slots* slots = Find(piece);
    const int index = static_cast<int>(type);
    // The range test has to precede the array access. Null therefore stands for an unknown piece,
    // an invalid type or an empty slot alike.
    if (slots == nullptr || index < 0 || index >= static_cast<int>(eStateAbility::None)) return nullptr;
    return slots->states[static_cast<std::size_t>(index)].Get();
}

BuffEffectItem* BuffEffectManager::DotEffect(const InGameCharacter& piece, eDotType type) const {
    const Slots* slots = Find(piece);
    const int index = static_cast<int>(type);
    if (slots == nullptr || index < 0 || index >= static_cast<int>(eDotType::None)) return nullptr;
    return slots->dots[static_cast<std::size_t>(index)].Get();
}

// ---- BuffIconItem --------------------------------------------------------------------------

void BuffIconItem::SetSpirte(engine::SpritePtr sprite) {
    // A sprite renderer on the object wins over image_icon. The other methods test the two in the
    // same order, so sprite, alpha and blink go to the same target.
    sprite_icon = GetComponent<engine::SpriteRenderer>();
    GetGameObject().SetActive(true);
    if (engine::SpriteRenderer* renderer = sprite_icon.Get()) {
        renderer->sprite = std::move(sprite);
    } else if (engine::Image* image = image_icon.Get()) {
        image->sprite = std::move(sprite);
    }
}

void BuffIconItem::SetTimer(engine::SpritePtr sprite, float seconds, std::function<void(BuffIconItem&)> callback) {
    time = seconds;
    callback_complete = std::move(callback);
    // SetSpirte also activates the object, and it does so before the countdown routine is started
    // on it.
    SetSpirte(std::move(sprite));
    // A call during a countdown replaces time and callback but starts no second routine, so two
    // loops never drive the same icon.
    if (!counting_) {
        counting_ = true;
        coBlink = StartRoutine(Countdown());
    }
}

float BuffIconItem::Alpha() const {
    if (const engine::SpriteRenderer* renderer = sprite_icon.Get()) return renderer->Alpha();
    if (const engine::Image* image = image_icon.Get()) return image->Alpha();
    return 0.0f;
}

// Writes white with the given alpha, so a tint set on the icon elsewhere is lost.
void BuffIconItem::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* renderer = sprite_icon.Get()) {
        renderer->SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
    } else if (engine::Image* image = image_icon.Get()) {
        image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
    }
}

void BuffIconItem::ShowIcon(bool on) {
    SetAlpha(on ? 1.0f : 0.0f);
    if (on) {
        // A blink halted by hiding goes on from where it stopped; a completed one is left for
        // Countdown to replace.
        if (mTween.IsActive() && !mTween.IsComplete()) mTween.Play();
    } else if (mTween.IsActive()) {
        // Without the pause the running blink would write its own alpha over the 0 just set and
        // the icon would reappear.
        mTween.Pause();
    }
}

engine::Tween BuffIconItem::Blink(float period) {
    engine::Object* target = sprite_icon.Get() != nullptr ? static_cast<engine::Object*>(sprite_icon.Get())
                                                          : static_cast<engine::Object*>(image_icon.Get());
    // The setter can outlive the icon, so it holds a reference and does nothing once the icon is
    // gone.
    engine::Ref<BuffIconItem> self(this);
    auto set = [self](float alpha) {
        if (BuffIconItem* item = self.Get()) item->SetAlpha(alpha);
    };
    // One way takes half the period and the two loops go there and back. A period of 2 gives 1
    // second from alpha 1 to 0.35 and 1 second back. The finished tween is kept so that Countdown
    // can still ask whether it is complete.
    engine::Tween tween = engine::Tweens::FromTo(set, 1.0f, kBlinkAlpha, period * 0.5f);
    if (target != nullptr) tween.SetTarget(*target);
    // Game time, like the countdown: a blink made during a cut-in must not run on real time.
    tween.SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopMode::BackAndForth)
        .SetKeepWhenDone(true)
        .SetClock(engine::ClockType::Scaled);
    return tween;
}

engine::Routine BuffIconItem::Countdown() {
    float period = kFirstBlinkPeriod;
    // A time of 8 gives 3: the icon is steady for 3 seconds and blinks for 5. A time of 3 gives
    // -2, so the wait is skipped and blinking starts at once.
    const float blinkStart = time - kBlinkSeconds;
    float elapsed = 0.0f;
    if (blinkStart >= 0.0f) {
        co_await engine::WaitForSeconds(blinkStart);
        elapsed = blinkStart;
    }
    mTween = Blink(period);
    while (elapsed < time) {
        if (mTween.IsComplete()) {
            // Each blink takes 80% of the one before, down to 0.2: 2, 1.6 and 1.28 seconds, which
            // together fill 4.88 of the last 5. A paused blink does not complete, so the period
            // stays the same while the icon is hidden, though elapsed goes on.
            period = std::max(period * 0.8f, kMinBlinkPeriod);
            mTween.Kill(false);
            mTween = Blink(period);
        }
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    mTween.Kill(false);
    // Cleared before the callback, because RemoveIcon calls StopCountdown, which would otherwise
    // stop the routine it is being called from. The callback comes last since it may destroy this
    // icon.
    counting_ = false;
    if (callback_complete) callback_complete(*this);
}

// Stops only the routine. The blink tween keeps running, so whoever removes the icon has to kill
// it separately.
void BuffIconItem::StopCountdown() {
    if (counting_) StopRoutine(coBlink);
    counting_ = false;
}

// ---- BuffStateIconPrefabs ------------------------------------------------------------------

BuffEffectManager::eBuffType BuffStateIconPrefabs::BuffIconOf(BuffStats stat) {
    using T = BuffEffectManager::eBuffType;
    // A stat that is not listed shows the attack sprite. The result is used as a table index, so
    // P_DEF becomes 3, its place in eBuffType.
    switch (stat) {
        case BuffStats::P_DEF:
            return T::P_Def;
        case BuffStats::M_DEF:
            return T::M_Def;
        case BuffStats::CRIT:
            return T::Crit;
        case BuffStats::CDI:
            return T::CDI;
        case BuffStats::AttackDelay:
            return T::AtkDelay;
        default:
            return T::Atk;
    }
}

BuffEffectManager::eBuffType BuffStateIconPrefabs::DebuffIconOf(BuffStats stat) {
    // The debuff table has no critical-damage or attack-delay sprite of its own.
    if (stat == BuffStats::CDI || stat == BuffStats::AttackDelay) return BuffEffectManager::eBuffType::Atk;
    return BuffIconOf(stat);
}

// ---- BuffIconManager -----------------------------------------------------------------------

engine::SpritePtr BuffIconManager::Sprite(const std::vector<engine::SpritePtr>& table, std::size_t index) {
    // A negative enum value cast to size_t becomes very large and so gives null as well.
    return index < table.size() ? table[index] : nullptr;
}

void BuffIconManager::AddStateIcon(eStateAbility type, float time) {
    BuffStateIconPrefabs* prefabs = IconPrefabs();
    // A missing table or entry still adds an icon, with a null sprite, and its time counts down as
    // usual.
    AddIcon(prefabs != nullptr ? Sprite(prefabs->StateIcons, static_cast<std::size_t>(type)) : nullptr, time);
}

void BuffIconManager::AddBuffIcon(BuffStats stat, float time) {
    BuffStateIconPrefabs* prefabs = IconPrefabs();
    const auto index = static_cast<std::size_t>(BuffStateIconPrefabs::BuffIconOf(stat));
    AddIcon(prefabs != nullptr ? Sprite(prefabs->BuffIcons, index) : nullptr, time);
}

void BuffIconManager::AddDebuffIcon(BuffStats stat, float time) {
    BuffStateIconPrefabs* prefabs = IconPrefabs();
    const auto index = static_cast<std::size_t>(BuffStateIconPrefabs::DebuffIconOf(stat));
    AddIcon(prefabs != nullptr ? Sprite(prefabs->DeBuffIcons, index) : nullptr, time);
}

void BuffIconManager::AddDotIcon(eDotType type, float time) {
    if (type == eDotType::None) {
        // No sprite stands for it: nothing is added.
        PrintLog::LogWarning("[BuffIconManager] damage-over-time icon of type None");
        return;
    }
    BuffStateIconPrefabs* prefabs = IconPrefabs();
    AddIcon(prefabs != nullptr ? Sprite(prefabs->DotIcons, static_cast<std::size_t>(type)) : nullptr, time);
}

BuffIconItem* BuffIconManager::StartIcon(BuffIconItem& item, engine::SpritePtr sprite, float time) {
    if (time > 0.0f) {
        // The timer ends much later than this call, when the row may be gone, so the callback
        // holds a reference and not this. RemoveIcon is virtual, so each kind of row removes the
        // icon in its own way.
        engine::Ref<BuffIconManager> self(this);
        item.SetTimer(std::move(sprite), time, [self](BuffIconItem& done) {
            if (BuffIconManager* row = self.Get()) row->RemoveIcon(done);
        });
    } else {
        item.SetSpirte(std::move(sprite));
    }
    // Comes after the sprite is set, so an icon added during a cut-in ends up at alpha 0.
    item.ShowIcon(!CutInRunning(SkillSubject()));
    // With a time above 0 the countdown waits at least one frame, so its callback cannot ask for
    // removal before the icon is in the list.
    items.emplace_back(item);
    return &item;
}

BuffIconItem* BuffIconManager::AddIcon(engine::SpritePtr sprite, float time) {
    SpriteGridLayout* grid = layout.Get();
    engine::GameObject* cell = grid != nullptr ? grid->AddSprite() : nullptr;
    BuffIconItem* item = cell != nullptr ? cell->GetComponent<BuffIconItem>() : nullptr;
    if (item == nullptr) {
        PrintLog::LogError("[BuffIconManager] the icon row has no icon cell to add");
        // The grid has already added the cell, so it is taken out again to leave no gap. A cell
        // exists only if the grid does.
        if (cell != nullptr) grid->RemoveSprite(cell);
        return nullptr;
    }
    return StartIcon(*item, std::move(sprite), time);
}

void BuffIconManager::RemoveIcon(BuffIconItem& item) {
    // Also clears references to icons destroyed elsewhere, which Count would otherwise include.
    std::erase_if(items, [&item](const engine::Ref<BuffIconItem>& kept) { return kept.Is(&item) || !kept; });
    item.StopAllRoutines();
    item.StopCountdown();
    // Finds the blink through the renderer, which Blink set as the tween's target.
    if (engine::SpriteRenderer* renderer = item.SpriteIcon()) engine::Tweens::Kill(*renderer, false);
    if (SpriteGridLayout* grid = layout.Get()) {
        // The cell came from the grid and goes back through it; only without a grid is the object
        // destroyed directly.
        grid->RemoveSprite(&item.GetGameObject());
    } else {
        engine::Destroy(item.GetGameObject());
    }
}

void BuffIconManager::SetAllIconsVisible(bool on) {
    for (const auto& kept : items) {
        if (BuffIconItem* item = kept.Get()) item->ShowIcon(on);
    }
}

void BuffIconManager::Release() {
    // RemoveIcon erases from items, which would invalidate the iteration, so the loop runs over a
    // copy.
    const auto copy = items;
    for (const auto& kept : copy) {
        if (BuffIconItem* item = kept.Get()) RemoveIcon(*item);
    }
    items.clear();
}

BuffIconItem* BuffIconManager::Item(std::size_t index) const {
    // Null for an index past the end and for an icon that was destroyed but is still listed.
    return index < items.size() ? items[index].Get() : nullptr;
}

void BuffIconManager::OnCloned(const engine::CloneMap& map) {
    layout = map.Remap(layout);
    // A copied row starts empty. With the source's references kept, Release on the copy would
    // remove the source's icons.
    items.clear();
}

// ---- BuffIconUIManager ---------------------------------------------------------------------

BuffIconItem* BuffIconUIManager::AddIcon(engine::SpritePtr sprite, float time) {
    // Without a template nothing is added and nothing is logged, and callers get null.
    if (!prefab) return nullptr;
    engine::GameObject& object = prefab->Instantiate(&GetGameObject());
    BuffIconItem* item = object.GetComponent<BuffIconItem>();
    if (item == nullptr) {
        engine::Destroy(object);
        return nullptr;
    }
    return StartIcon(*item, std::move(sprite), time);
}

void BuffIconUIManager::RemoveIcon(BuffIconItem& item) {
    std::erase_if(items, [&item](const engine::Ref<BuffIconItem>& kept) { return kept.Is(&item) || !kept; });
    item.StopCountdown();
    // The tween is killed through the icon's own handle, which works for an image as well as for a
    // sprite renderer.
    if (item.BlinkTween().IsActive()) item.BlinkTween().Kill(false);
    engine::Destroy(item.GetGameObject());
}

// ---- Scene-wide helpers --------------------------------------------------------------------

InGameTimeController* BuffEffectManager::TimeController() { return timeController.Get(); }
// A null result reads as no cut-in in StartIcon, so the new icon is shown.
SkillEventSubject* BuffIconManager::SkillSubject() { return skillsubject.Get(); }
BuffStateIconPrefabs* BuffIconManager::IconPrefabs() { return ips.Get(); }

}  // namespace plumvale
