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
#include "battle_view/NumberPopups.h"
#include "battle_view/RankIcon.h"
#include "battle_view/StatusEffects.h"
#include "core/PrintLog.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/BoneFollower.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Curve.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "ui/ParticleController.h"
#include "ui/SpriteGridLayout.h"

namespace plumvale {

void from_json(const nlohmann::json& j, AnimatorStates& states) {
    states.table = std::make_shared<const engine::AnimatorTable>(engine::AnimatorTable::FromJson(j));
}

namespace {

template <class T>
bool Registered() {
    return engine::ComponentRegistry::Find<T>() != nullptr;
}

void RegisterSceneTypes() {
    using engine::ComponentRegistry;
    if (!Registered<engine::SpriteRenderer>()) {
        ComponentRegistry::Register<engine::SpriteRenderer>(engine::SpriteRenderer::kComponentName)
            .Field("sprite", &engine::SpriteRenderer::sprite)
            .Field("sortingLayer", &engine::SpriteRenderer::sortingLayer, std::string("Default"))
            .Field("sortingOrder", &engine::SpriteRenderer::sortingOrder)
            .Field("drawMode", &engine::SpriteRenderer::drawMode)
            .Field("size", &engine::SpriteRenderer::size, engine::Vector2{1.0f, 1.0f})
            .Field("flipX", &engine::SpriteRenderer::flipX)
            .Field("flipY", &engine::SpriteRenderer::flipY)
            .Setter<engine::Color>(
                "color", [](engine::SpriteRenderer& r, engine::Color c) { r.SetColor(c); }, engine::Color::White());
    }
    if (!Registered<engine::Renderer>()) {
        ComponentRegistry::Register<engine::Renderer>("Renderer")
            .Setter<std::string>("material", [](engine::Renderer& r, std::string m) { r.SetMaterialName(m); })
            .Setter<std::string>(
                "sortingLayer", [](engine::Renderer& r, std::string l) { r.SetSortingLayerName(l); },
                std::string("Default"))
            .Setter<std::int32_t>("sortingOrder", [](engine::Renderer& r, std::int32_t o) { r.SetSortingOrder(o); });
    }
    if (!Registered<engine::SortingGroup>()) {
        ComponentRegistry::Register<engine::SortingGroup>("SortingGroup")
            .Setter<std::string>(
                "sortingLayer", [](engine::SortingGroup& g, std::string l) { g.SetSortingLayerName(l); },
                std::string("Default"))
            .Setter<std::int32_t>("sortingOrder",
                                  [](engine::SortingGroup& g, std::int32_t o) { g.SetSortingOrder(o); });
    }
    if (!Registered<engine::SkeletonRenderer>()) {
        // "skin" and "animation" come before "skeleton" (fields apply in this order), which
        // builds the state with them.
        struct Pending {
            std::string skin;
            std::string animation;
        };
        auto pending = std::make_shared<Pending>();
        ComponentRegistry::Register<engine::SkeletonRenderer>("SkeletonRenderer")
            .Setter<bool>("tintBlack", [](engine::SkeletonRenderer& s, bool on) { s.SetTintBlack(on); })
            .Setter<std::string>("skin",
                                 [pending](engine::SkeletonRenderer&, std::string name) { pending->skin = name; })
            .Setter<std::string>("animation",
                                 [pending](engine::SkeletonRenderer&, std::string name) { pending->animation = name; })
            .Setter<std::shared_ptr<const engine::SkeletonData>>(
                "skeleton", [pending](engine::SkeletonRenderer& s, std::shared_ptr<const engine::SkeletonData> data) {
                    if (data) s.Initialize(std::move(data), pending->skin, pending->animation);
                    *pending = Pending{};
                });
    }
    if (!Registered<engine::ParticleSystem>()) {
        ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem")
            .Setter<float>(
                "duration", [](engine::ParticleSystem& p, float v) { p.SetDuration(v); }, 5.0f)
            .Setter<bool>(
                "loop", [](engine::ParticleSystem& p, bool v) { p.SetLoop(v); }, true)
            .Setter<bool>(
                "playOnAwake", [](engine::ParticleSystem& p, bool v) { p.SetPlayOnAwake(v); }, true)
            .Setter<engine::Color>(
                "startColor", [](engine::ParticleSystem& p, engine::Color v) { p.SetStartColor(v); },
                engine::Color::White())
            .Setter<float>(
                "startLifetime", [](engine::ParticleSystem& p, float v) { p.SetStartLifetime(v); }, 5.0f)
            .Setter<float>(
                "emissionRate", [](engine::ParticleSystem& p, float v) { p.SetEmissionRate(v); }, 10.0f)
            .Setter<bool>("trails", [](engine::ParticleSystem& p, bool v) { p.SetTrailsEnabled(v); })
            .Setter<std::int32_t>("sortingOrder",
                                  [](engine::ParticleSystem& p, std::int32_t v) { p.SetSortingOrder(v); });
    }
    if (!Registered<engine::Animator>()) {
        ComponentRegistry::Register<engine::Animator>("Animator")
            .Setter<std::shared_ptr<const AnimatorStates>>(
                "states", [](engine::Animator& a, std::shared_ptr<const AnimatorStates> states) {
                    a.SetTable(states ? states->table : nullptr);
                });
    }
    if (!Registered<engine::TextMesh>()) {
        ComponentRegistry::Register<engine::TextMesh>(engine::TextMesh::kComponentName)
            .Field("text", &engine::TextMesh::text)
            .Field("fontSize", &engine::TextMesh::fontSize, 1.0f)
            .Field("color", &engine::TextMesh::color, engine::Color::White())
            .Field("sortingLayer", &engine::TextMesh::sortingLayer, std::string("Default"))
            .Field("sortingOrder", &engine::TextMesh::sortingOrder);
    }
    if (!Registered<engine::AudioSource>()) ComponentRegistry::Register<engine::AudioSource>("AudioSource");
    if (!Registered<engine::BoneFollower>()) {
        ComponentRegistry::Register<engine::BoneFollower>("BoneFollower")
            .Field("boneName", &engine::BoneFollower::boneName);
    }
    if (!Registered<ParticleController>()) ComponentRegistry::Register<ParticleController>("ParticleController");
    if (!Registered<SpriteGridLayout>()) {
        ComponentRegistry::Register<SpriteGridLayout>("SpriteGridLayout")
            .Field("width", &SpriteGridLayout::width, 1.0f)
            .Field("height", &SpriteGridLayout::height, 1.0f)
            .Field("space_x", &SpriteGridLayout::space_x, 1.0f)
            .Field("space_y", &SpriteGridLayout::space_y, 1.0f)
            .Field("fix", &SpriteGridLayout::fix)
            .Field("fixCount", &SpriteGridLayout::fixCount, 1)
            .Field("MaxCount", &SpriteGridLayout::MaxCount, 1)
            .Field("prefab", &SpriteGridLayout::prefab);
    }
}

void RegisterPieceTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UserCharacter>("UserCharacter");
    ComponentRegistry::Register<EnemyCharacter>("EnemyCharacter");
    ComponentRegistry::Register<ConditionStatus>("ConditionStatus")
        .Field("size_x", &ConditionStatus::size_x, 1.0f)
        .Field("size_y", &ConditionStatus::size_y, 0.1f)
        .Field("Mp", &ConditionStatus::Mp)
        .Field("DirectDelay", &ConditionStatus::DirectDelay, 0.2f)
        .Field("DirectProgressDuration", &ConditionStatus::DirectProgressDuration, 0.2f)
        .Setter<std::int32_t>(
            "easeType",
            [](ConditionStatus& c, std::int32_t code) {
                // Codes outside the ease list keep the linear ease.
                c.easeType = code >= 0 && code <= 35 ? static_cast<engine::Ease>(code) : engine::Ease::Linear;
            },
            static_cast<std::int32_t>(engine::Ease::Linear));
    ComponentRegistry::Register<RankIcon>("RankIcon").Field("rankSprites", &RankIcon::rankSprites);
}

void RegisterPopupTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BattleFont>("BattleFont").Operation("ReturnPool", &BattleFont::ReturnPool);
    ComponentRegistry::Register<BattleFontSpawner>("BattleFontSpawner")
        .Field("fontPrefab", &BattleFontSpawner::fontPrefab)
        .Field("size_normal", &BattleFontSpawner::size_normal, 6.5f)
        .Field("yGap", &BattleFontSpawner::yGap, 0.4f)
        // Top and bottom colour of each font type in turn: ten colours.
        .Setter<std::vector<engine::Color>>(
            "ColorGradient", [](BattleFontSpawner& spawner, std::vector<engine::Color> colors) {
                for (std::size_t i = 0; i < spawner.ColorGradient.size(); ++i) {
                    if (2 * i + 1 >= colors.size()) break;
                    spawner.ColorGradient[i] = GradientColor{colors[2 * i], colors[2 * i + 1]};
                }
            });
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
    ComponentRegistry::Register<ShieldPropertyController>("ShieldPropertyController")
        .Field("TargetRenderer", &ShieldPropertyController::TargetRenderer)
        .Setter<std::string>("PropertyName",
                             [](ShieldPropertyController& c, std::string v) { c.propertyController.PropertyName = v; })
        .Setter<std::shared_ptr<const engine::Curve>>(
            "EaseCurve",
            [](ShieldPropertyController& c, std::shared_ptr<const engine::Curve> v) {
                c.propertyController.EaseCurve = v ? *v : engine::Curve();
            })
        .Setter<float>("Duration", [](ShieldPropertyController& c, float v) { c.propertyController.Duration = v; })
        .Setter<float>("StartValue", [](ShieldPropertyController& c, float v) { c.propertyController.StartValue = v; })
        .Setter<float>("EndValue", [](ShieldPropertyController& c, float v) { c.propertyController.EndValue = v; });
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

template <class T>
void EffectObjectFields(engine::ComponentTypeBuilder<T>& type) {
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
    auto spine = ComponentRegistry::Register<SpineEffect>("SpineEffect");
    EffectObjectFields(spine);
    auto particle = ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    EffectObjectFields(particle);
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
    type.Field("effectPrefabs", &Root::effectPrefabs)
        .template Setter<std::shared_ptr<const engine::TextAsset>>(
            "sequence", [kind](Root& root, std::shared_ptr<const engine::TextAsset> text) {
                root.sequence = nullptr;
                if (!text) return;
                std::string error;
                root.sequence = SharedEffectSequence(text->Text(), kind, error);
                if (!root.sequence) {
                    PrintLog::LogError("Effect sequence of " + root.GetGameObject().Name() + " refused: " + error);
                }
            });
}

void RegisterRootTypes() {
    using engine::ComponentRegistry;
    auto basic = ComponentRegistry::Register<BasicAttackRoot>("BasicAttackRoot");
    RootFields(basic, eEffectSequenceKind::BasicAttack);
    auto skill = ComponentRegistry::Register<SkillRoot>("SkillRoot");
    RootFields(skill, eEffectSequenceKind::Skill);
    skill.Field("SkillEventDuration", &SkillRoot::SkillEventDuration, 3.0f);
}

}  // namespace

void RegisterBattleViewComponentTypes() {
    engine::AssetRegistry::RegisterJsonType<AnimatorStates>(AnimatorStates::kAssetTypeName);
    RegisterSceneTypes();
    RegisterPieceTypes();
    RegisterPopupTypes();
    RegisterStatusTypes();
    RegisterEffectTypes();
    RegisterRootTypes();
}

}  // namespace plumvale
