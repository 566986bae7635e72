// Registration of the draw presentations' component types with their fields.
#include "shop/GachaDirectingComponentTypes.h"

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "shop/GachaCharacterItem.h"
#include "shop/GachaDirection.h"
#include "shop/GachaStarCandyItem.h"
#include "shop/UIPanel_GachaDirecting.h"
#include "shop/UIPanel_GachaDirtingCandy.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {

// Describes to the component registry the types that make up the two draw presentations, so that
// template and scene files can bind their parts by name. Each Register call takes the component's
// own kComponentName, and the chained calls pair a string with a member pointer for data or a
// member function for an operation. The three panel types pass through PanelFields before their
// own fields are added, while the card and the candy slot are described directly. The strings are
// the names the files bind, so a member can be renamed here freely but its string must stay as the
// files have it, odd spellings included.
void RegisterGachaDirectingComponentTypes() {
    // The flag lives as long as the process and is set before the first Register, so even a call
    // made while registration is still running returns at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using engine::ComponentRegistry;

    // The builder is kept in a named variable because PanelFields takes it as an argument, and the
    // chain then goes on from what PanelFields returns.
    auto panel = ComponentRegistry::Register<UIPanel_GachaDirecting>(UIPanel_GachaDirecting::kComponentName);
    PanelFields(panel)
        .Field("effects", &UIPanel_GachaDirecting::effects)
        .Field("image_white", &UIPanel_GachaDirecting::image_white)
        .Field("directing", &UIPanel_GachaDirecting::directing)
        .Field("itemParent", &UIPanel_GachaDirecting::itemParent)
        .Field("items", &UIPanel_GachaDirecting::items)
        .Field("btn_skip", &UIPanel_GachaDirecting::btn_skip)
        .Field("btns", &UIPanel_GachaDirecting::btns)
        .Field("btn_onemore", &UIPanel_GachaDirecting::btn_onemore)
        .Field("text_qty", &UIPanel_GachaDirecting::text_qty)
        .Field("curtain", &UIPanel_GachaDirecting::curtain)
        .Field("btn_touch", &UIPanel_GachaDirecting::btn_touch)
        .Field("touchcircle", &UIPanel_GachaDirecting::touchcircle)
        .Field("clip_curtainopen", &UIPanel_GachaDirecting::clip_curtainopen)
        .Field("clip_showcard", &UIPanel_GachaDirecting::clip_showcard)
        .Field("clip_earncharacter", &UIPanel_GachaDirecting::clip_earncharacter)
        .Field("clip_gachanururing", &UIPanel_GachaDirecting::clip_gachanururing)
        .Field("clips_intro", &UIPanel_GachaDirecting::clips_intro)
        .Field("clips_bgm", &UIPanel_GachaDirecting::clips_bgm)
        .Field("videolooper_bg", &UIPanel_GachaDirecting::videolooper_bg)
        .Field("videolooper_character", &UIPanel_GachaDirecting::videolooper_character)
        .Field("img_flash", &UIPanel_GachaDirecting::img_flash)
        .Field("spine_nururing", &UIPanel_GachaDirecting::spine_nururing)
        .Field("fontfile", &UIPanel_GachaDirecting::fontfile)
        .Operation("OnButtonSkip", &UIPanel_GachaDirecting::OnButtonSkip)
        .Operation("OnButtonOneMore", &UIPanel_GachaDirecting::OnButtonOneMore);

    // Scene references and colours are bound here, while running state such as `action`, `tweens`,
    // `slides_`, `isOpen` and the recorded `scale` is left out because the view fills it itself.
    // The lists `colors`, `particles_back` and `particles_front` are read by grade - 1, so their
    // order in the file matters: grade 3 uses the third entry.
    auto view = ComponentRegistry::Register<GachaDirection>(GachaDirection::kComponentName);
    PanelFields(view)
        .Field("spine", &GachaDirection::spine)
        .Field("text_name", &GachaDirection::text_name)
        .Field("text_tribe_job", &GachaDirection::text_tribe_job)
        .Field("colors", &GachaDirection::colors)
        .Field("right", &GachaDirection::right)
        .Field("rt_name", &GachaDirection::rt_name)
        .Field("bottom", &GachaDirection::bottom)
        .Field("left", &GachaDirection::left)
        .Field("starcandy", &GachaDirection::starcandy)
        .Field("text_starcandy", &GachaDirection::text_starcandy)
        .Field("obj_touch", &GachaDirection::obj_touch)
        .Field("particles_back", &GachaDirection::particles_back)
        .Field("particles_front", &GachaDirection::particles_front)
        .Operation("OnClick", &GachaDirection::OnClick);

    // The card has no operations and does not go through PanelFields, so the chain can start
    // straight from Register.
    ComponentRegistry::Register<GachaCharacterItem>(GachaCharacterItem::kComponentName)
        .Field("image_character", &GachaCharacterItem::image_character)
        .Field("image_back", &GachaCharacterItem::image_back)
        .Field("starcandy", &GachaCharacterItem::starcandy)
        .Field("fxs", &GachaCharacterItem::fxs);

    // Three float fields at the end carry a third argument, 0.3, 3.5 and 0.1, whereas the
    // reference fields name just a string and a member. The two operations are the names that a
    // tap or a button in the files can be bound to.
    auto candy = ComponentRegistry::Register<UIPanel_GachaDirtingCandy>(UIPanel_GachaDirtingCandy::kComponentName);
    PanelFields(candy)
        .Field("image_bg", &UIPanel_GachaDirtingCandy::image_bg)
        .Field("image_bbg", &UIPanel_GachaDirtingCandy::image_bbg)
        .Field("items", &UIPanel_GachaDirtingCandy::items)
        .Field("particle_drop", &UIPanel_GachaDirtingCandy::particle_drop)
        .Field("particle_shake", &UIPanel_GachaDirtingCandy::particle_shake)
        .Field("image_starcandys", &UIPanel_GachaDirtingCandy::image_starcandys)
        .Field("obj_touch", &UIPanel_GachaDirtingCandy::obj_touch)
        .Field("content", &UIPanel_GachaDirtingCandy::content)
        .Field("text_qty", &UIPanel_GachaDirtingCandy::text_qty)
        .Field("btn_onemore", &UIPanel_GachaDirtingCandy::btn_onemore)
        .Field("clip_stardown", &UIPanel_GachaDirtingCandy::clip_stardown)
        .Field("clip_clickdirecting", &UIPanel_GachaDirtingCandy::clip_clickdirecting)
        .Field("particleTerm", &UIPanel_GachaDirtingCandy::particleTerm, 0.3f)
        .Field("particleTerm2", &UIPanel_GachaDirtingCandy::particleTerm2, 3.5f)
        .Field("BgAnimationSpeed", &UIPanel_GachaDirtingCandy::BgAnimationSpeed, 0.1f)
        .Operation("OnClickTouch", &UIPanel_GachaDirtingCandy::OnClickTouch)
        .Operation("OnButtonOneMore", &UIPanel_GachaDirtingCandy::OnButtonOneMore);

    // Named rather than chained in one go, because the curve below needs the same builder again.
    auto slot = ComponentRegistry::Register<GachaStarCandyItem>(GachaStarCandyItem::kComponentName);
    slot.Field("item", &GachaStarCandyItem::item)
        .Field("costumeticket", &GachaStarCandyItem::costumeticket)
        .Field("fx", &GachaStarCandyItem::fx)
        .Field("fx_ssr", &GachaStarCandyItem::fx_ssr)
        .Field("clip_item", &GachaStarCandyItem::clip_item)
        .Field("time", &GachaStarCandyItem::time, 0.25f);
    // The curve is added by a free function that takes the builder, its name and the member, so it
    // cannot be part of the chain above and needs its own statement.
    CurveField(slot, "ease", &GachaStarCandyItem::ease);
}

}  // namespace plumvale
