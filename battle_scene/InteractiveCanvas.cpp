// The loading canvas's figure.
#include "battle_scene/InteractiveCanvas.h"

#include "assets/AddressablesManager.h"
#include "battle_scene/ChildLookup.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

// Looks up the canvas's parts on first use and shows a character figure on it. Both SetResource
// forms end in LoadFigure, which asks the asset manager to fill the figure with a skeleton, a skin
// and the Idle animation; ClickSpine then animates that same figure once it is loaded.
engine::CanvasGroup* InteractiveCanvas::canvasGroup() {
    if (cG.Get() == nullptr) {
        if (auto* group = GetComponent<engine::CanvasGroup>()) cG = *group;
    }
    return cG.Get();
}

// Only a found figure is kept: after a failed search the next call searches again, so callers must
// handle null.
engine::SkeletonGraphic* InteractiveCanvas::Spine() {
    if (spineCharacter.Get() == nullptr) {
        spineCharacter = FindDescendantComponent<engine::SkeletonGraphic>(GetGameObject(), "SpineCharacter");
    }
    return spineCharacter.Get();
}

engine::SkeletonGraphic* InteractiveCanvas::TextSpine() {
    if (textspine.Get() == nullptr) {
        textspine = FindDescendantComponent<engine::SkeletonGraphic>(GetGameObject(), "SpineLoading");
    }
    return textspine.Get();
}

void InteractiveCanvas::Start() {
    if (engine::SkeletonGraphic* figure = Spine()) figure->SetEnabled(true);
}

void InteractiveCanvas::LoadFigure(const std::string& path, const std::string& skin) {
    engine::SkeletonGraphic* figure = Spine();
    if (figure == nullptr) return;
    AddressablesManager::Instance()->LoadAsset_SkeletonData(path, *figure, skin, "Idle", 0.0f, true);
}

void InteractiveCanvas::SetResource(const std::string& resourceKey) { LoadFigure(resourceKey, "Star1"); }

void InteractiveCanvas::SetResource(const CharacterSettingData& settingData) {
    const CharacterDatas::CharacterInfo* info = settingData.infodata();
    if (info == nullptr) return;
    std::string skin = settingData.Get_CostumeSkinname();
    // Both "Basic" and an empty costume name become "Star1", the skin the key-only overload uses;
    // another name passes through unchanged.
    if (skin == "Basic" || skin.empty()) skin = "Star1";
    LoadFigure(info->Get_PathSpine(), skin);
}

void InteractiveCanvas::ClickSpine() {
    engine::SkeletonGraphic* figure = Spine();
    // A click that comes before the skeleton is loaded is dropped, not remembered for later.
    if (figure == nullptr || !figure->IsLoaded()) return;
    figure->State().SetAnimation("Hit", false);
    // Queued behind the one-shot Hit, so the figure goes back to Idle instead of stopping on the
    // hit pose.
    figure->State().AddAnimation("Idle", true);
}

}  // namespace plumvale
