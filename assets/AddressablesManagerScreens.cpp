// The asset loader's shortcuts for screens: sprites on renderers and images, and skeletons on
// UI graphics and scene renderers.
#include "assets/AddressablesManager.h"

#include "engine/assets/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {
namespace {

// Loads a sprite or skeleton data with LoadAsset and puts it on the component the caller passes
// in. Images and UI skeletons can fade in: they are made transparent white, a tween raises their
// alpha to 1, and that tween goes to the registered UI, which ties it to the component's object.
// If the load yields null, images keep their old sprite, while skeletons stay cleared.
constexpr float kImageFadeSeconds = 0.25f;
constexpr float kSkeletonFadeSeconds = 0.5f;

engine::Color TransparentWhite() { return engine::Color{1.0f, 1.0f, 1.0f, 0.0f}; }

void FadeIn(engine::Image& target) {
    engine::Tween fade = engine::UiTweens::Fade(target, 1.0f, kImageFadeSeconds);
    AssetLoaderHooks::Ui()->OwnTween(target.GetGameObject(), fade);
}

}  // namespace

void AddressablesManager::LoadAsset_Sprite(const std::string& key, engine::SpriteRenderer& target) {
    // Assigned without a null check, so a load that yields null also replaces the sprite shown
    // before.
    target.sprite = LoadAsset<engine::Sprite>(key);
}

void AddressablesManager::LoadAsset_Image(const std::string& key, engine::Image& target, bool tween) {
    engine::SpritePtr sprite = LoadAsset<engine::Sprite>(key);
    // A sprite that is already shown ends the call here, so repeating the same key neither
    // restarts the fade nor touches the colour.
    if (sprite == nullptr || sprite == target.sprite) return;
    if (!tween) {
        target.sprite = std::move(sprite);
        return;
    }
    // The image turns transparent before the sprite is swapped, so the new sprite is not shown at
    // full alpha first. This also replaces any tint with white, because the fade starts from this
    // colour.
    target.SetColor(TransparentWhite());
    target.sprite = std::move(sprite);
    FadeIn(target);
}

// Unlike LoadAsset_Image, this does not skip a sprite that is already shown: the size is set again
// and, with `tween`, the fade starts over.
void AddressablesManager::LoadAsset_NativeSizeImage(const std::string& key, engine::Image& target, bool tween) {
    if (tween) target.SetColor(TransparentWhite());
    engine::SpritePtr sprite = LoadAsset<engine::Sprite>(key);
    if (sprite == nullptr) return;
    target.sprite = std::move(sprite);
    // Must follow the assignment, so that the size is taken from the new sprite.
    target.SetNativeSize();
    if (tween) FadeIn(target);
}

void AddressablesManager::LoadAsset_SkeletonData(const std::string& path, engine::SkeletonGraphic& spine,
                                                 const std::string& skinName, const std::string& animation,
                                                 float defaultMix, bool tween) {
    // The old data is shared and read-only here: dropping the graphic's state is all there is
    // to clear.
    if (spine.IsLoaded()) spine.Clear();
    auto data = LoadAsset<engine::SkeletonData>(path);
    if (data == nullptr) return;
    spine.SetDefaultMix(defaultMix);
    spine.Initialize(data, skinName.empty() ? engine::SkeletonHolder::kDefaultSkin : skinName, animation);

    const SkeletonMaterials materials = AssetLoaderHooks::Ui()->DefaultSkeletonMaterials();
    spine.allowMultipleCanvasRenderers = true;
    spine.tintBlack = true;
    spine.material = materials.tintBlack;
    // Only empty slots are filled, so a graphic with its own multiply or screen material keeps it.
    // The main material above is overwritten in every case.
    if (spine.multiplyMaterial.empty()) spine.multiplyMaterial = materials.multiply;
    if (spine.screenMaterial.empty()) spine.screenMaterial = materials.screen;
    spine.State().SetToSetupPose();

    engine::SkeletonAnimation& state = spine.State();
    if (!tween) {
        // Sets full opacity outright, so an alpha left on the state by an earlier fade does not
        // carry over.
        state.SetTint(engine::Color::White());
        return;
    }
    state.SetTint(TransparentWhite());
    engine::Tween fade = engine::Tweens::To(
        spine, [](engine::SkeletonGraphic& graphic) { return graphic.State().Tint().a; },
        [](engine::SkeletonGraphic& graphic, float alpha) {
            // Reads the tint afresh at each step and changes only its alpha, so a colour set while
            // the fade runs is kept.
            engine::Color tint = graphic.State().Tint();
            tint.a = alpha;
            graphic.State().SetTint(tint);
        },
        1.0f, kSkeletonFadeSeconds);
    AssetLoaderHooks::Ui()->OwnTween(spine.GetGameObject(), fade);
}

// The scene variant has no fade and takes no shared materials from the UI hooks; black tinting is
// just a flag, set before Initialize.
void AddressablesManager::LoadAsset_SkeletonData(const std::string& path, engine::SkeletonRenderer& spine,
                                                 const std::string& skinName, float defaultMix) {
    if (spine.IsLoaded()) spine.Clear();
    auto data = LoadAsset<engine::SkeletonData>(path);
    if (data == nullptr) return;
    spine.SetDefaultMix(defaultMix);
    spine.SetTintBlack(true);
    spine.Initialize(data, skinName.empty() ? engine::SkeletonHolder::kDefaultSkin : skinName);
    spine.State().SetToSetupPose();
}

}  // namespace plumvale
