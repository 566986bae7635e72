// Registration of the battle presentation's component types with their fields.
#include "battle_view/BattleViewComponentTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle_view/ConditionStatus.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/EffectSequence.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/NumberPopups.h"
#include "battle_view/RankIcon.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/StatusEffects.h"
#include "core/PrintLog.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "engine/tween/Curve.h"
#include "ui/ParticleController.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {

namespace {

// Registers the component types of the battle presentation under text names and ties each field
// name to a member or a setter. The work is split into one function per group of types, and
// RegisterBattleViewComponentTypes runs them all once. Plain members are bound directly; setters
// serve values that sit in a nested object, fill a fixed array or need checking. Templates add the
// fields that related types share, so a field added there reaches each of those types. The names
// are the link to the stored data, so changing one here means changing the data as well.
void RegisterPieceTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UserCharacter>("UserCharacter");
    ComponentRegistry::Register<EnemyCharacter>("EnemyCharacter");
    auto condition = ComponentRegistry::Register<ConditionStatus>("ConditionStatus");
    condition.Field("size_x", &ConditionStatus::size_x, 1.0f)
        .Field("size_y", &ConditionStatus::size_y, 0.1f)
        .Field("Mp", &ConditionStatus::Mp)
        .Field("DirectDelay", &ConditionStatus::DirectDelay, 0.2f)
        .Field("DirectProgressDuration", &ConditionStatus::DirectProgressDuration, 0.2f);
    // EaseField takes the type's builder as an argument, so the builder is kept in a variable and
    // the field is added in a statement of its own.
    EaseField(condition, "easeType", &ConditionStatus::easeType, engine::Ease::Linear);
    ComponentRegistry::Register<RankIcon>("RankIcon").Field("rankSprites", &RankIcon::rankSprites);
}

void RegisterPopupTypes() {
    using engine::ComponentRegistry;
    // Operation ties a name to a method, where Field ties one to a data member.
    ComponentRegistry::Register<BattleFont>("BattleFont").Operation("ReturnPool", &BattleFont::ReturnPool);
    ComponentRegistry::Register<BattleFontSpawner>("BattleFontSpawner")
        .Field("fontPrefab", &BattleFontSpawner::fontPrefab)
        .Field("size_normal", &BattleFontSpawner::size_normal, 6.5f)
        .Field("yGap", &BattleFontSpawner::yGap, 0.4f)
        // Top and bottom colour of each font type in turn: ten colours.
        .Setter<std::vector<engine::Color>>(
            "ColorGradient", [](BattleFontSpawner& spawner, std::vector<engine::Color> colors) {
                // Font type i takes colours 2i and 2i + 1: type 0 gets entries 0 and 1, type 4
                // gets entries 8 and 9.
                for (std::size_t i = 0; i < spawner.ColorGradient.size(); ++i) {
                    // Stops at the first type without a full pair, and the rest keep the colours
                    // they had. With five colours, types 0 and 1 are set; type 2 would need entry
                    // 5, so it is left alone.
                    if (2 * i + 1 >= colors.size()) break;
                    spawner.ColorGradient[i] = GradientColor{colors[2 * i], colors[2 * i + 1]};
                }
            });
    // Despawn is bound by name too, so the string must stay in step with the data that refers to
    // it, even if the method is renamed.
    ComponentRegistry::Register<EffectLabelItem>("EffectLabelItem").Operation("Despawn", &EffectLabelItem::Despawn);
    ComponentRegistry::Register<EffectLabelManager>("EffectLabelManager")
        .Field("itemPrefab", &EffectLabelManager::itemPrefab)
        .Field("color_buff", &EffectLabelManager::color_buff, engine::Color::White())
        .Field("color_debuff", &EffectLabelManager::color_debuff, engine::Color::White())
        .Field("color_state_positive", &EffectLabelManager::color_state_positive, engine::Color::White())
        .Field("color_state_negative", &EffectLabelManager::color_state_negative, engine::Color::White())
        .Field("yGap", &EffectLabelManager::yGap, 40.0f)
        .Field("size_default", &EffectLabelManager::size_default, 3.6f)
        .Field("size_stateability", &EffectLabelManager::size_stateability, 4.0f);
}

// Fills a fixed array of slots from a list; missing entries stay empty.
template <class Array, class List>
void FillSlots(Array& slots, const List& list) {
    // The array decides the length: with four slots and a list of two, slots 0 and 1 are filled
    // and 2 and 3 become null, whatever they held before. Entries beyond the last slot are
    // ignored.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i < list.size() ? list[i] : nullptr;
}

void RegisterStatusTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BuffEffectItem>("BuffEffectItem")
        .Field("SpawnSpot", &BuffEffectItem::SpawnSpot)
        .Field("particleController", &BuffEffectItem::particleController);
    ComponentRegistry::Register<ShieldEffectItem>("ShieldEffectItem")
        .Field("SpawnSpot", &ShieldEffectItem::SpawnSpot)
        .Field("particleController", &ShieldEffectItem::particleController);
    // The animated values sit inside propertyController, and a pointer to member cannot name a
    // member of a nested object, so these fields go through setters. TargetRenderer belongs to the
    // component itself and is bound directly.
    ComponentRegistry::Register<ShieldPropertyController>("ShieldPropertyController")
        .Field("TargetRenderer", &ShieldPropertyController::TargetRenderer)
        .Setter<std::string>("PropertyName",
                             [](ShieldPropertyController& c, std::string v) { c.propertyController.PropertyName = v; })
        .Setter<std::shared_ptr<const engine::Curve>>(
            "EaseCurve",
            [](ShieldPropertyController& c, std::shared_ptr<const engine::Curve> v) {
                // The curve is copied into the controller, so the shared one is not touched by
                // later changes to it; a missing curve gives a default one.
                c.propertyController.EaseCurve = v ? *v : engine::Curve();
            })
        .Setter<float>("Duration", [](ShieldPropertyController& c, float v) { c.propertyController.Duration = v; })
        .Setter<float>("StartValue", [](ShieldPropertyController& c, float v) { c.propertyController.StartValue = v; })
        .Setter<float>("EndValue", [](ShieldPropertyController& c, float v) { c.propertyController.EndValue = v; });
    // Both prefab lists go into fixed arrays, where the position in the list is the slot number.
    // Reordering a list in the data therefore moves its effects to other slots, and a gap must be
    // kept as an empty entry.
    ComponentRegistry::Register<BuffEffectManager>("BuffEffectManager")
        .Setter<std::vector<std::shared_ptr<const engine::ObjectTemplate>>>(
            "prefabs_states",
            [](BuffEffectManager& m, std::vector<std::shared_ptr<const engine::ObjectTemplate>> list) {
                FillSlots(m.prefabs_states, list);
            })
        .Setter<std::vector<std::shared_ptr<const engine::ObjectTemplate>>>(
            "prefabs_dots",
            [](BuffEffectManager& m, std::vector<std::shared_ptr<const engine::ObjectTemplate>> list) {
                FillSlots(m.prefabs_dots, list);
            })
        .Field("prefab_shield_destroy", &BuffEffectManager::prefab_shield_destroy);
    ComponentRegistry::Register<BuffIconItem>("BuffIconItem").Field("image_icon", &BuffIconItem::image_icon);
    ComponentRegistry::Register<BuffIconManager>("BuffIconManager").Field("layout", &BuffIconManager::layout);
    ComponentRegistry::Register<BuffIconUIManager>("BuffIconUIManager").Field("prefab", &BuffIconUIManager::prefab);
    ComponentRegistry::Register<BuffStateIconPrefabs>("BuffStateIconPrefabs")
        .Field("BuffIcons", &BuffStateIconPrefabs::BuffIcons)
        .Field("DeBuffIcons", &BuffStateIconPrefabs::DeBuffIcons)
        .Field("StateIcons", &BuffStateIconPrefabs::StateIcons)
        .Field("DotIcons", &BuffStateIconPrefabs::DotIcons);
}

// Adds the fields that SpineEffect and ParticleEffect have in common, so both read the same names.
// T must have each member named here, or the instantiation does not compile.
template <class T>
void EffectObjectFields(engine::ComponentTypeBuilder<T>& type) {
    // Type and Spot lie inside StartPoint and DestinationPoint, hence the setters. The word
    // template is required because the builder's type depends on T; without it the compiler would
    // read the angle bracket as a less-than sign.
    type.template Setter<eDestination>("StartType", [](T& e, eDestination v) { e.StartPoint.Type = v; })
        .template Setter<eSpot>(
            "StartSpot", [](T& e, eSpot v) { e.StartPoint.Spot = v; }, eSpot::Middle)
        .template Setter<eDestination>("DestinationType", [](T& e, eDestination v) { e.DestinationPoint.Type = v; })
        .template Setter<eSpot>(
            "DestinationSpot", [](T& e, eSpot v) { e.DestinationPoint.Spot = v; }, eSpot::Middle)
        .Field("angle", &T::angle)
        .Field("moveDuration", &T::moveDuration)
        .Field("destroyDelay", &T::destroyDelay)
        .Field("isLookAt", &T::isLookAt)
        .Field("isBoneFollower", &T::isBoneFollower)
        .Field("followingBoneName", &T::followingBoneName)
        .Field("FollowRotation", &T::FollowRotation)
        .Field("FollowXYPos", &T::FollowXYPos, true)
        .Field("FollowZPos", &T::FollowZPos)
        .Field("FollowLocalScale", &T::FollowLocalScale)
        .Field("FollowSkeletonFlip", &T::FollowSkeletonFlip, true);
}

void RegisterEffectTypes() {
    using engine::ComponentRegistry;
    // Held in a variable because EffectObjectFields takes the builder by non-const reference; the
    // particle type below follows the same pattern.
    auto spine = ComponentRegistry::Register<SpineEffect>("SpineEffect");
    EffectObjectFields(spine);
    auto particle = ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    EffectObjectFields(particle);
    // As with the prefab lists, an object's position in the list is its slot, and a short list
    // leaves the remaining slots empty. Each side has its own list and is filled on its own.
    ComponentRegistry::Register<SideSpots>("SideSpots")
        .Setter<std::vector<engine::Ref<engine::GameObject>>>(
            "UserSide",
            [](SideSpots& s, std::vector<engine::Ref<engine::GameObject>> list) { FillSlots(s.UserSide, list); })
        .Setter<std::vector<engine::Ref<engine::GameObject>>>(
            "EnemySide",
            [](SideSpots& s, std::vector<engine::Ref<engine::GameObject>> list) { FillSlots(s.EnemySide, list); });
}

// A root's effect templates (objects of its own file) and its sequence, read for the root's kind:
// a sequence that does not fit is logged and left out, and the root then cannot play.
template <class Root>
void RootFields(engine::ComponentTypeBuilder<Root>& type, eEffectSequenceKind kind) {
    // The setter runs long after this function has returned, so it captures kind by value. Each
    // root type thus carries the kind its sequences are checked against.
    type.Field("effectPrefabs", &Root::effectPrefabs)
        .Field("audioclips", &Root::audioclips)
        .template Setter<std::shared_ptr<const engine::TextAsset>>(
            "sequence", [kind](Root& root, std::shared_ptr<const engine::TextAsset> text) {
                // Cleared first, so neither an absent text nor a refused one leaves the former
                // sequence in place.
                root.sequence = nullptr;
                // A root without a sequence text is accepted silently; only a text that is present
                // and refused gets logged.
                if (!text) return;
                std::string error;
                // The kind goes along with the text, so the same text can be accepted for one root
                // type and refused for another. On refusal the result is null and error holds the
                // reason.
                root.sequence = SharedEffectSequence(text->Text(), kind, error);
                if (!root.sequence) {
                    // Names the object as well as the reason, since many roots may be read in one
                    // load.
                    PrintLog::LogError("Effect sequence of " + root.GetGameObject().Name() + " refused: " + error);
                }
            });
}

void RegisterRootTypes() {
    using engine::ComponentRegistry;
    auto basic = ComponentRegistry::Register<BasicAttackRoot>("BasicAttackRoot");
    // The kind passed here must match the root type registered just above, as it decides which
    // sequences that root accepts.
    RootFields(basic, eEffectSequenceKind::BasicAttack);
    auto skill = ComponentRegistry::Register<SkillRoot>("SkillRoot");
    RootFields(skill, eEffectSequenceKind::Skill);
    // Added after the shared fields because only SkillRoot is given this one here.
    skill.Field("SkillEventDuration", &SkillRoot::SkillEventDuration, 3.0f);
}

// The scene-wide hubs the battle scene file holds.
void RegisterSceneHubs() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SkillEventSubject>("SkillEventSubject");
    ComponentRegistry::Register<InGameTimeController>("InGameTimeController");
}

}  // namespace

void RegisterBattleViewComponentTypes() {
    // Lets several callers ask for the registration without registering the types twice. It is a
    // plain flag without a lock, so calls must not overlap on different threads.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made from within one of the functions below returns at
    // once instead of starting over.
    registered = true;
    RegisterUiComponentTypes();
    RegisterPieceTypes();
    RegisterPopupTypes();
    RegisterStatusTypes();
    RegisterEffectTypes();
    RegisterRootTypes();
    RegisterSceneHubs();
}

}  // namespace plumvale
