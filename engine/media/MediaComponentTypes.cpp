// Registration of the media stand-ins' component types with their fields.
#include "engine/media/MediaComponentTypes.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/VideoClip.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/BoneFollower.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

// Ties the names used in template and scene files to the setters and fields of the media
// components. The AnimatorStates asset is converted by from_json, the hook that nlohmann finds by
// argument-dependent lookup. For the two skeleton types the order of registration carries meaning:
// names read early are parked in a record shared by several setters, and the setter for the data
// passes them on to Initialize. One guarded entry point runs all the registrations.
void from_json(const nlohmann::json& j, AnimatorStates& states) {
    states.table = std::make_shared<const AnimatorTable>(AnimatorTable::FromJson(j));
}

namespace {

// The skin and the animation wait for the data: the fields of one component apply in
// registration order, so the "skeleton" setter finds them here and clears them.
struct PendingSkeleton {
    // Empty means that the file named none; the empty string is passed to Initialize as it is.
    std::string skin;
    std::string animation;
};

// Adds the fields that both skeleton types share. The callback `loaded` is the one part that
// differs: it gets the data together with the parked names and initializes the concrete type.
template <class T>
ComponentTypeBuilder<T>& SkeletonFields(ComponentTypeBuilder<T>& type,
                                        void (*loaded)(T& skeleton, std::shared_ptr<const SkeletonData> data,
                                                       const PendingSkeleton& pending)) {
    // There is one record per component type, not per component. The setters hold it through their
    // captured shared_ptr, so it lives on after this function returns, and each component being
    // read uses the same one in turn.
    auto pending = std::make_shared<PendingSkeleton>();
    return type
        .template Setter<bool>("flipX", [](T& s, bool flip) { s.SetFlipX(flip); })
        // 0 game time, 1 real time, 2 skill time; any other code keeps game time.
        .template Setter<std::int32_t>(
            "clock",
            [](T& s, std::int32_t code) {
                // The range test comes before the cast, so a code such as -1 or 7 from a file
                // never becomes a ClockType.
                s.SetClock(code >= 0 && code <= 2 ? static_cast<ClockType>(code) : ClockType::Scaled);
            })
        .template Setter<float>("defaultMix", [](T& s, float seconds) { s.SetDefaultMix(seconds); })
        .template Setter<std::string>("skin", [pending](T&, std::string name) { pending->skin = std::move(name); })
        .template Setter<std::string>("animation",
                                      [pending](T&, std::string name) { pending->animation = std::move(name); })
        .template Setter<std::shared_ptr<const SkeletonData>>(
            "skeleton", [pending, loaded](T& s, std::shared_ptr<const SkeletonData> data) {
                // Null data skips the loading, but the record is reset either way. Without the
                // reset, the skin of one component would carry over to the next one that names
                // none.
                if (data) loaded(s, std::move(data), *pending);
                *pending = PendingSkeleton{};
            });
}

void RegisterSkeletons() {
    auto renderer = ComponentRegistry::Register<SkeletonRenderer>(SkeletonRenderer::kComponentName);
    renderer.Setter<bool>("tintBlack", [](SkeletonRenderer& s, bool on) { s.SetTintBlack(on); });
    SkeletonFields<SkeletonRenderer>(
        renderer, [](SkeletonRenderer& s, std::shared_ptr<const SkeletonData> data, const PendingSkeleton& pending) {
            s.Initialize(std::move(data), pending.skin, pending.animation);
        });

    auto graphic = ComponentRegistry::Register<SkeletonGraphic>(SkeletonGraphic::kComponentName);
    // "color" has to be registered before SkeletonFields adds "skeleton", because the callback
    // below reads the colour back from the graphic. Registered later, it would not yet be applied
    // when the data loads.
    graphic
        .Setter<Color>(
            "color", [](SkeletonGraphic& g, Color color) { g.SetColor(color); }, Color::White())
        .Field("raycastTarget", &Graphic::raycastTarget, true)
        .Field("material", &Graphic::material)
        .Field("multiplyMaterial", &SkeletonGraphic::multiplyMaterial)
        .Field("screenMaterial", &SkeletonGraphic::screenMaterial)
        .Field("allowMultipleCanvasRenderers", &SkeletonGraphic::allowMultipleCanvasRenderers)
        .Field("tintBlack", &SkeletonGraphic::tintBlack);
    SkeletonFields<SkeletonGraphic>(
        graphic, [](SkeletonGraphic& g, std::shared_ptr<const SkeletonData> data, const PendingSkeleton& pending) {
            // The colour set before the data becomes its tint.
            const Color color = g.GetColor();
            // The colour was read before this call and is written again after it, so the file's
            // value holds whatever Initialize does to the colour. When Initialize returns false,
            // nothing is written back.
            if (g.Initialize(std::move(data), pending.skin, pending.animation)) g.SetColor(color);
        });
}

}  // namespace

void RegisterMediaComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations start, so a nested call made during them returns at once
    // instead of registering the types twice.
    registered = true;

    ComponentRegistry::Register<Renderer>("Renderer")
        .Setter<std::string>("material", [](Renderer& r, std::string m) { r.SetMaterialName(std::move(m)); })
        .Setter<std::string>(
            "sortingLayer", [](Renderer& r, std::string l) { r.SetSortingLayerName(std::move(l)); },
            std::string("Default"))
        .Setter<std::int32_t>("sortingOrder", [](Renderer& r, std::int32_t o) { r.SetSortingOrder(o); });
    ComponentRegistry::Register<SortingGroup>("SortingGroup")
        .Setter<std::string>(
            "sortingLayer", [](SortingGroup& g, std::string l) { g.SetSortingLayerName(std::move(l)); },
            std::string("Default"))
        .Setter<std::int32_t>("sortingOrder", [](SortingGroup& g, std::int32_t o) { g.SetSortingOrder(o); });
    RegisterSkeletons();
    // The particle setters correct bad input themselves: a negative duration, startLifetime or
    // emissionRate from a file becomes 0. Awake reads the playOnAwake flag, so the file's value
    // has to be applied before then to count.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Setter<float>(
            "duration", [](ParticleSystem& p, float v) { p.SetDuration(v); }, 5.0f)
        .Setter<bool>(
            "loop", [](ParticleSystem& p, bool v) { p.SetLoop(v); }, true)
        .Setter<bool>(
            "playOnAwake", [](ParticleSystem& p, bool v) { p.SetPlayOnAwake(v); }, true)
        .Setter<Color>(
            "startColor", [](ParticleSystem& p, Color v) { p.SetStartColor(v); }, Color::White())
        .Setter<float>(
            "startLifetime", [](ParticleSystem& p, float v) { p.SetStartLifetime(v); }, 5.0f)
        .Setter<float>(
            "emissionRate", [](ParticleSystem& p, float v) { p.SetEmissionRate(v); }, 10.0f)
        .Setter<bool>("trails", [](ParticleSystem& p, bool v) { p.SetTrailsEnabled(v); })
        .Setter<std::int32_t>("sortingOrder", [](ParticleSystem& p, std::int32_t v) { p.SetSortingOrder(v); });
    AssetRegistry::RegisterJsonType<AnimatorStates>(AnimatorStates::kAssetTypeName);
    ComponentRegistry::Register<Animator>("Animator")
        .Setter<std::shared_ptr<const AnimatorStates>>("states",
                                                       [](Animator& a, std::shared_ptr<const AnimatorStates> states) {
                                                           // The animator shares the table itself, not the
                                                           // asset wrapped around it. Null states pass on a
                                                           // null table.
                                                           a.SetTable(states ? states->table : nullptr);
                                                       });
    // With no fields bound, a source read from a file starts with its member defaults. It has no
    // clip, so the Play call in Awake does nothing, and code has to set a clip and call Play
    // itself.
    ComponentRegistry::Register<AudioSource>("AudioSource");
    // Only the bone's name comes from the file. Code must assign skeletonRenderer, and until it
    // does Follow returns without moving the object.
    ComponentRegistry::Register<BoneFollower>("BoneFollower").Field("boneName", &BoneFollower::boneName);
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer")
        .Setter<bool>("loop", [](VideoPlayer& v, bool loop) { v.SetLoop(loop); })
        .Setter<std::shared_ptr<const VideoClip>>("clip", [](VideoPlayer& v, std::shared_ptr<const VideoClip> clip) {
            // A null clip is skipped rather than passed on, so it does not replace what the player
            // already has.
            if (clip) v.SetClip(std::move(clip));
        });
}

}  // namespace engine
