// Registration of the gacha screen's component types with their fields.
#include "shop/GachaComponentTypes.h"

#include "engine/assets/registry/ComponentRegistry.h"
#include "shop/GachaPanel.h"
#include "shop/Gacha_Character.h"
#include "shop/Gacha_StarCandy.h"
#include "shop/UIPanel_Gacha.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Registers the gacha screen, its two tabs and their smaller parts by name, with the fields and
// operations of each. RegisterGachaComponentTypes runs the registration once and registers the
// general UI types first. The panel types pass through shared helpers that add the common fields
// and return the same builder, so that a type's own fields can be chained on. T has to derive from
// GachaPanel, because the member pointers used here belong to that class.
template <class T>
engine::ComponentTypeBuilder<T>& TabFields(engine::ComponentTypeBuilder<T>& type) {
    return PanelFields(type)
        .Field("banner", &GachaPanel::banner)
        .Field("spot", &GachaPanel::spot)
        .Field("tr_spot", &GachaPanel::tr_spot)
        .Operation("DrawGachaOnce", &GachaPanel::DrawGachaOnce)
        .Operation("DrawGachaTenth", &GachaPanel::DrawGachaTenth);
}

}  // namespace

void RegisterGachaComponentTypes() {
    // Later calls return at once, so callers need not know whether the types are already
    // registered. The flag is a plain bool, so the calls have to come from one thread.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so that a call arriving from within the registration returns
    // instead of registering the types twice.
    registered = true;
    RegisterUiComponentTypes();

    // Kept in a named variable because the helper takes its builder by non-const reference, which
    // a temporary cannot bind to.
    auto screen = ComponentRegistry::Register<UIPanel_Gacha>(UIPanel_Gacha::kComponentName);
    PanelFields(screen)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("toggle_character", &UIPanel_Gacha::toggle_character)
        .Field("toggle_starcandy", &UIPanel_Gacha::toggle_starcandy)
        .Field("gacha_character", &UIPanel_Gacha::gacha_character)
        .Field("gacha_starcandy", &UIPanel_Gacha::gacha_starcandy)
        .Field("btn_once", &UIPanel_Gacha::btn_once)
        .Field("btn_tenTime", &UIPanel_Gacha::btn_tenTime)
        .Field("movingPanel", &UIPanel_Gacha::movingPanel);

    auto character = ComponentRegistry::Register<Gacha_Character>(Gacha_Character::kComponentName);
    // The banner, the spot fields and the two draw operations come from the helper, so just what
    // this tab adds is listed here. A field shared by both tabs belongs in TabFields.
    TabFields(character)
        .Field("sampleCharacter", &Gacha_Character::sampleCharacter)
        .Field("image_adComplete", &Gacha_Character::image_adComplete)
        .Field("text_mileage", &Gacha_Character::text_mileage)
        .Operation("OnButtonAD", &Gacha_Character::OnButtonAD)
        .Operation("TutorialGacha", &Gacha_Character::TutorialGacha)
        .Operation("OnClickExchange", &Gacha_Character::OnClickExchange)
        .Operation("OnClickProbability", &Gacha_Character::OnClickProbability);

    auto candy = ComponentRegistry::Register<Gacha_StarCandy>(Gacha_StarCandy::kComponentName);
    TabFields(candy)
        .Field("obj_character", &Gacha_StarCandy::obj_character)
        .Field("text_starcandy", &Gacha_StarCandy::text_starcandy);

    // The remaining types are not panels, so they skip the helpers and chain straight from the
    // call to Register.
    ComponentRegistry::Register<GachaBanner>(GachaBanner::kComponentName)
        .Field("image_AD", &GachaBanner::image_AD)
        .Field("text_title", &GachaBanner::text_title)
        .Field("text_desc", &GachaBanner::text_desc)
        .Field("btn_left", &GachaBanner::btn_left)
        .Field("btn_right", &GachaBanner::btn_right)
        .Field("text_left", &GachaBanner::text_left)
        .Field("text_right", &GachaBanner::text_right);

    ComponentRegistry::Register<GachaButton>(GachaButton::kComponentName)
        .Field("btn", &GachaButton::btn)
        .Field("iamge_icon", &GachaButton::iamge_icon)
        .Field("text_title", &GachaButton::text_title)
        .Field("text_price", &GachaButton::text_price);

    ComponentRegistry::Register<GachaSampleCharacter>(GachaSampleCharacter::kComponentName)
        .Field("spine", &GachaSampleCharacter::spine)
        .Field("speed", &GachaSampleCharacter::speed, 0.5f)
        .Field("img_highGacha", &GachaSampleCharacter::img_highGacha)
        .Field("parent_text", &GachaSampleCharacter::parent_text)
        .Field("text_name", &GachaSampleCharacter::text_name)
        .Field("text_rank", &GachaSampleCharacter::text_rank);
}

}  // namespace plumvale
