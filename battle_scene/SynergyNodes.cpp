// The synergy HUD's entries and nodes.
#include "battle_scene/SynergyNodes.h"
#include "battle_scene/FindChildDeep.h"

#include <algorithm>
#include <cctype>

#include "assets/AddressablesManager.h"
#include "battle_scene/PanelSynergyDetail.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

namespace {

// Drives the synergy HUD's pieces: an entry that detects step changes, an icon node and a detail
// node. SynergyItems calls back when the step differs, and the nodes offer UpdateUI to show a step
// and its colour. Both nodes must have their id set before they show a step, since pictures and
// texts are looked up by it. An icon node is left at scale 0 when shown, and
// PlayFadeInOutAnimation makes it grow into view.
std::string Term(const std::string& term) { return engine::Localization::GetTranslation(term); }

}  // namespace

std::string SynergyIconPath(const std::string& jobName) {
    std::string lower = jobName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "Ingame_Resources/UIs/SynergyIcons/icon_synergy_" + lower + ".png";
}

// The new step is stored before the callback, so the callback already reads it. As Step starts at
// 0, a first update with step 0 triggers nothing.
void SynergyItems::UpdateSynergy(int step, engine::Color /*color*/, const std::function<void()>& stepChanged) {
    if (step == Step) return;
    Step = step;
    if (stepChanged) stepChanged();
}

void SynergyIconNode::Awake() {
    const engine::GameObject& root = GetGameObject();
    icon_ = FindChildComponent<engine::Image>(root, "Icon");
    background_ = FindChildComponent<engine::Image>(root, "Background");
    empty_ = FindChildComponent<engine::Image>(root, "Empty");
    panel_stagedetail.Get();
}

// Hides the node on its first enable only. The flag is set before deactivating, and without it
// every later SetActive(true) would be undone at once by this method.
void SynergyIconNode::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Id.clear();
    GetGameObject().SetActive(false);
}

// A non-empty id loads the picture but does not show the node; that waits for UpdateUI with a step
// above 0.
void SynergyIconNode::SetId(const std::string& id) {
    Id = id;
    if (id.empty()) {
        SetActiveInfo(false);
        return;
    }
    if (engine::Image* icon = icon_.Get())
        AddressablesManager::Instance()->LoadAsset_Image(SynergyIconPath(id), *icon, false);
}

void SynergyIconNode::UpdateUI(int step, engine::Color color) {
    if (engine::Image* background = background_.Get()) background->SetColor(color);
    SetActiveInfo(step > 0);
}

void SynergyIconNode::SetActiveInfo(bool v) {
    GetGameObject().SetActive(v);
    // Scale becomes 0 even when the node is being shown, so it remains invisible until the
    // animation scales it up.
    GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (engine::Image* icon = icon_.Get()) icon->SetEnabled(v);
    if (engine::Image* background = background_.Get()) background->SetEnabled(v);
}

// Despite the name, it only fades in. An inactive node is skipped. The scale tween runs even
// without `CgContent`, as the node would otherwise stay at scale 0.
void SynergyIconNode::PlayFadeInOutAnimation(float duration) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (engine::CanvasGroup* content = CgContent.Get()) {
        content->SetAlpha(0.0f);
        // The fade may end after the group has been destroyed, so the completion handler checks
        // this reference first.
        engine::Ref<engine::CanvasGroup> held(*content);
        engine::UiTweens::Fade(*content, 1.0f, duration)
            .SetEase(engine::Ease::QuadOut)
            .SetIgnoreWorldTimeScale(true)
            .OnCompleted([held] {
                if (engine::CanvasGroup* group = held.Get()) group->blocksRaycasts = true;
            });
    }
    engine::Tweens::Scale(GetGameObject(), 1.0f, duration).SetIgnoreWorldTimeScale(true);
}

void SynergyIconNode::OnClickedIconNode() {
    if (PanelSynergyDetail* panel = panel_stagedetail.Get()) panel->Open();
}

// Image references are cleared rather than shared with the source, and the reset flag lets the
// copy go through its own hiding first enable.
void SynergyIconNode::OnCloned(const engine::CloneMap& map) {
    CgContent = map.Remap(CgContent);
    icon_ = background_ = empty_ = nullptr;
    enabledOnce_ = false;
}

void SynergyDetailNode::Awake() {
    const engine::GameObject& root = GetGameObject();
    title_ = FindChildComponent<engine::Text>(root, "Title");
    des_ = FindChildComponent<engine::Text>(root, "Des_Top");
    icon_ = FindChildComponent<engine::Image>(root, "Icon");
    iconBackground_ = FindChildComponent<engine::Image>(root, "BackgroundColor");
    // The remaining text has no fixed name: the first one that is neither title nor top
    // description is taken. The two named lookups must therefore come first.
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
        if (text != title_.Get() && text != des_.Get()) {
            des2_ = *text;
            break;
        }
    }
    // Runs last, after the parts are found, and leaves the node inactive until an id is set.
    SetID("");
}

void SynergyDetailNode::SetID(const std::string& id) {
    Id = id;
    GetGameObject().SetActive(!id.empty());
}

// Builds its terms and icon path from `Id`, so SetID must come first. The step goes into the title
// as it is and doubled into the first description: step 3 passes 3 and 6.
void SynergyDetailNode::UpdateUI(int step, engine::Color color) {
    if (step == 0) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    if (engine::Text* title = title_.Get()) {
        title->text = engine::Format(Term("Synergy/Synergy_Level"), Term("Job_Tribe/" + Id), step);
    }
    if (engine::Image* icon = icon_.Get())
        AddressablesManager::Instance()->LoadAsset_Image(SynergyIconPath(Id), *icon, true);
    if (engine::Image* background = iconBackground_.Get()) background->SetColor(color);
    if (engine::Text* des = des_.Get()) des->text = engine::Format(Term("Synergy/Synergy_Desc"), step * 2);
    if (engine::Text* des2 = des2_.Get()) des2->text = engine::Format(Term("Synergy/Desc_" + Id));
}

// Nine stats are still listed one by one; ten or more collapse into the single "all" term. An
// empty list gives an empty string, just like null.
std::string SynergyDetailNode::GetStatDes(const std::vector<Stats>* stats) {
    if (stats == nullptr) return {};
    if (stats->size() > 9) return Term("Stats/All");
    std::string out;
    for (std::size_t i = 0; i < stats->size(); ++i) {
        if (i > 0) out += ", ";
        out += Term("Stats/" + MemberName((*stats)[i]));
    }
    return out;
}

// Drops the cached parts so the copy does not write into the source's texts and images; `Id` is
// not changed here.
void SynergyDetailNode::OnCloned(const engine::CloneMap& /*map*/) {
    title_ = des_ = des2_ = nullptr;
    icon_ = iconBackground_ = nullptr;
}

}  // namespace plumvale
