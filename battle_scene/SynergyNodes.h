// The synergy HUD's parts: one job's entry (SynergyItems), its icon node and its detail node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace plumvale {

class PanelSynergyDetail;

/// The sprite address of a job's synergy icon ("Knight" -> ".../icon_synergy_knight.png").
std::string SynergyIconPath(const std::string& jobName);

/// One job's entry: its id (the `JobType` member's name) and the step last shown.
struct SynergyItems {
    std::string Id;
    int Step = 0;

    /// Stores a different step and then calls `stepChanged`; the colour is not kept.
    void UpdateSynergy(int step, engine::Color color, const std::function<void()>& stepChanged);
};

/// An icon of the HUD's row. Its images are found by name ("Icon", "Background", "Empty") when it
/// wakes. Main thread only.
class SynergyIconNode final : public engine::Copyable<SynergyIconNode> {
public:
    std::string Id;
    // Set in the scene.
    engine::Ref<engine::CanvasGroup> CgContent;

    /// An empty id hides the node; any other loads the job's icon.
    void SetId(const std::string& id);
    /// Background colour; step 0 hides the node, a step above shows it.
    void UpdateUI(int step, engine::Color color);
    /// Node active, scale 0, icon and background enabled, all as `v`.
    void SetActiveInfo(bool v);
    /// For an active node: content fades in and the node grows to scale 1 over `duration` s
    /// (unscaled); the content takes input at the end.
    void PlayFadeInOutAnimation(float duration);
    /// Opens the synergy detail panel.
    void OnClickedIconNode();

    engine::Image* img_icon() const { return icon_.Get(); }
    engine::Image* img_background() const { return background_.Get(); }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Image> background_;
    engine::Ref<engine::Image> empty_;
    SceneLookup<PanelSynergyDetail> panel_stagedetail;
    bool enabledOnce_ = false;
};

/// A row of the HUD's detail list. Its parts are found by name ("Title", "Des_Top", "Icon",
/// "BackgroundColor"; any other text is the second description) when it wakes. Main thread only.
class SynergyDetailNode final : public engine::Copyable<SynergyDetailNode> {
public:
    std::string Id;

    /// The node is active exactly when `id` is not empty.
    void SetID(const std::string& id);
    /// Step 0 hides the node; otherwise title, icon, colour and the two descriptions of the step.
    void UpdateUI(int step, engine::Color color);
    /// "" for none, the translation of "Stats/All" for more than nine, else the stats' names
    /// translated and joined by ", ".
    static std::string GetStatDes(const std::vector<Stats>* stats);

    engine::Text* text_title() const { return title_.Get(); }
    engine::Text* text_des() const { return des_.Get(); }
    engine::Text* text_des2() const { return des2_.Get(); }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> des_;
    engine::Ref<engine::Text> des2_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Image> iconBackground_;
};

}  // namespace plumvale
