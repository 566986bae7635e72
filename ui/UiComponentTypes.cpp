// Registration of the game UI's component types with their fields and operations.
#include "ui/UiComponentTypes.h"

#include <string>
#include <vector>

#include "assets/AddressableTest.h"
#include "engine/assets/registry/FieldCodec.h"
#include "engine/media/MediaComponentTypes.h"
#include "engine/media/SoundClipField.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/AddForceCameraRatio.h"
#include "ui/ButtonDirecting.h"
#include "ui/CharacterIllust.h"
#include "ui/ColorChangeButton.h"
#include "ui/CustomButton.h"
#include "ui/DynamicLoadSpineUI.h"
#include "ui/FadeGroup.h"
#include "ui/Grayscale.h"
#include "ui/ImageChangeButton.h"
#include "ui/ItemIcon.h"
#include "ui/Item_Reward.h"
#include "ui/LineDrawer.h"
#include "ui/Menu_Option.h"
#include "ui/MovingPanel.h"
#include "ui/ObjectScaler.h"
#include "ui/OpenUrlButton.h"
#include "ui/PageSpots.h"
#include "ui/PanelButtonDirecting.h"
#include "ui/ParticleController.h"
#include "ui/Popup_Help.h"
#include "ui/Popup_Reward.h"
#include "ui/PressButton.h"
#include "ui/PriceTag.h"
#include "ui/RewardItemIcon.h"
#include "ui/SliderWithBtn.h"
#include "ui/SoundManager.h"
#include "ui/SpawnEffect.h"
#include "ui/SpineChange.h"
#include "ui/SpineMaterialsPrefab.h"
#include "ui/SpineUI.h"
#include "ui/SpriteAnimation.h"
#include "ui/SpriteGridLayout.h"
#include "ui/TestLoadScreen.h"
#include "ui/TouchEffect.h"
#include "ui/TouchStart.h"
#include "ui/TweenButton.h"
#include "ui/TweenKill.h"
#include "ui/UIAlphatestEdit.h"
#include "ui/UIButton_Popup.h"
#include "ui/UIColorChanger.h"
#include "ui/UIPanel.h"
#include "ui/UIPopup_Reward.h"
#include "ui/UISound.h"
#include "ui/VideoRenderTexture.h"
#include "ui/VolumeControl.h"
#include "ui/csAnimationChange.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;
using engine::Ref;

// Ties the string keys of the game's UI components to their C++ members.
// `RegisterUiComponentTypes` drives it: it runs the engine's registrations, then the group
// functions, which register types by name and chain fields and operations onto the builder they
// get back. Members that do not fit a plain `Field` go through a free helper that takes the
// builder, or through a `Setter`. `BindCalls` serves the setters for events: it attaches each call
// of a list to the event under that call's own name, and an empty list attaches nothing.
template <class E>
void BindCalls(E& event, const std::vector<engine::BoundCall>& calls) {
    for (const auto& bound : calls) {
        // Copied because the binding stays in the event after this loop, when the caller's vector
        // may be gone; a captured reference to `bound` would then dangle. The lambda takes any
        // arguments and drops them, so an event that passes a value can still run a call that
        // takes none.
        auto call = bound.call;
        event.Bind(bound.name, [call](auto&&...) { call(); });
    }
}

// A template because each registered type has its own builder type. `T` must be `ItemIcon` or
// derive from it for the member pointers to apply. Returning the builder lets the caller go on
// chaining, as the `RewardItemIcon` registration does; a field added here reaches both icon types.
template <class T>
engine::ComponentTypeBuilder<T>& ItemIconFields(engine::ComponentTypeBuilder<T>& type) {
    return type.Field("img_icon", &ItemIcon::img_icon)
        .Field("txt_qty", &ItemIcon::txt_qty)
        .Field("tooltip", &ItemIcon::tooltip, true);
}

// `PanelFields` is applied to each panel's builder in turn, so registering a derived panel does
// not bring in the base's fields by itself; a new panel type needs its own call. The quoted keys
// are plain strings that the compiler does not check against the members: a misspelt key still
// builds, and renaming a member leaves its key unchanged.
void RegisterPanels() {
    auto panel = ComponentRegistry::Register<CanvasGroupControl>("CanvasGroupControl");
    PanelFields(panel);

    auto stacked = ComponentRegistry::Register<UIPanel>("UIPanel");
    // The `true` repeats the initializer of `addopenpanel` in UIPanel.h, so change the two
    // together. `hide` and `lb` are left out because they are run-time state: one is set as panels
    // cover each other, the other is found on first use.
    PanelFields(stacked).Field("nameID", &UIPanel::nameID).Field("addopenpanel", &UIPanel::addopenpanel, true);

    auto touch = ComponentRegistry::Register<TouchStart>("TouchStart");
    PanelFields(touch).Field("canvas_text", &TouchStart::canvas_text);

    auto help = ComponentRegistry::Register<Popup_Help>("Popup_Help");
    PanelFields(help).Field("img_icon", &Popup_Help::img_icon).Field("text_name", &Popup_Help::text_name);
    // `ArrayField` is a free function that takes the builder as an argument, not a link in the
    // chain. That is why the builder is kept in a local variable here instead of being used up in
    // one expression.
    ArrayField(help, "texts_level", &Popup_Help::texts_level);
    ArrayField(help, "texts_desc", &Popup_Help::texts_desc);

    // The fields name the controls of the options menu and the operations name the handlers that
    // can be called on it. A new option usually touches both: the toggles or slider as a field,
    // and its `OnChange_` method as an operation.
    auto options = ComponentRegistry::Register<Menu_Option>("Menu_Option");
    PanelFields(options)
        .Field("volume_bgm", &Menu_Option::volume_bgm)
        .Field("volume_audio", &Menu_Option::volume_audio)
        .Field("toggle_bgm", &Menu_Option::toggle_bgm)
        .Field("toggle_audio", &Menu_Option::toggle_audio)
        .Field("rt_pushoptions", &Menu_Option::rt_pushoptions)
        .Operation("OnChange_BGM", &Menu_Option::OnChange_BGM)
        .Operation("OnChange_AudioFX", &Menu_Option::OnChange_AudioFX)
        .Operation("OnChange_ZoomEffect", &Menu_Option::OnChange_ZoomEffect)
        .Operation("OnChange_Push", &Menu_Option::OnChange_Push)
        .Operation("OnChange_ADPush", &Menu_Option::OnChange_ADPush)
        .Operation("OnChange_NightADPush", &Menu_Option::OnChange_NightADPush)
        .Operation("OnChange_BGMVolume", &Menu_Option::OnChange_BGMVolume)
        .Operation("OnChange_AudioFXVolume", &Menu_Option::OnChange_AudioFXVolume)
        .Operation("ShowPushOption", &Menu_Option::ShowPushOption);
    ArrayField(options, "toggles_zoom", &Menu_Option::toggles_zoom);
    ArrayField(options, "toggles_push", &Menu_Option::toggles_push);
    ArrayField(options, "toggles_adpush", &Menu_Option::toggles_adpush);
    ArrayField(options, "toggles_nightadpush", &Menu_Option::toggles_nightadpush);
}

void RegisterRewards() {
    auto icon = ComponentRegistry::Register<ItemIcon>(ItemIcon::kComponentName);
    ItemIconFields(icon);

    // The shared icon fields come first and the chain then adds what only this type has.
    // `PlayAnimation` and `PlaySoundFX` are registered as operations, so they can be reached by
    // name as well as by a direct C++ call.
    auto reward = ComponentRegistry::Register<RewardItemIcon>(RewardItemIcon::kComponentName);
    ItemIconFields(reward)
        .Field("clip", &RewardItemIcon::clip)
        .Field("particle", &RewardItemIcon::particle)
        .Field("delay", &RewardItemIcon::delay)
        .Operation("PlayAnimation", &RewardItemIcon::PlayAnimation)
        .Operation("PlaySoundFX", &RewardItemIcon::PlaySoundFX);

    // Only what describes the layout is registered. `padding` and `maxsize` are worked out in
    // `Awake`, while `items`, `isOpen`, `itemicons` and `onClose` belong to a running popup.
    // `Awake` computes `maxsize` from `itemsize` and `shownItemCount`, so these two must hold
    // their values before it runs. The 7 matches the initializer in the header; `itemsize` starts
    // at zero and is given no such argument.
    auto popup = ComponentRegistry::Register<UIPopup_Reward>(UIPopup_Reward::kComponentName);
    PanelFields(popup)
        .Field("listView", &UIPopup_Reward::listView)
        .Field("rt", &UIPopup_Reward::rt)
        .Field("itemsize", &UIPopup_Reward::itemsize)
        .Field("title", &UIPopup_Reward::title)
        .Field("back", &UIPopup_Reward::back)
        .Field("desc", &UIPopup_Reward::desc)
        .Field("shownItemCount", &UIPopup_Reward::shownItemCount, 7);

    ComponentRegistry::Register<Item_Reward>("Item_Reward")
        .Field("image_reward", &Item_Reward::image_reward)
        .Field("text_count", &Item_Reward::text_count);

    ComponentRegistry::Register<PriceTag>(PriceTag::kComponentName)
        .Field("image_currency", &PriceTag::image_currency)
        .Field("text_price", &PriceTag::text_price);

    // A separate type from `UIPopup_Reward` above, under its own key. The two keys differ only by
    // the `UI` prefix and are not interchangeable: this one has a `listView` but none of the
    // strip's sizes, title or background.
    auto older = ComponentRegistry::Register<Popup_Reward>("Popup_Reward");
    PanelFields(older).Field("listView", &Popup_Reward::listView);
}

void RegisterButtons() {
    ComponentRegistry::Register<ButtonDirecting>("ButtonDirecting")
        .Field("grayscale", &ButtonDirecting::grayscale)
        .Field("size", &ButtonDirecting::size, 1.0f);

    ComponentRegistry::Register<CustomButton>("CustomButton")
        .Field("button", &CustomButton::button)
        .Field("img_bg", &CustomButton::img_bg)
        .Field("img_line", &CustomButton::img_line)
        .Field("txt_label", &CustomButton::txt_label);

    // The six colours are paired as normal and highlight for image, outline and text, and each is
    // given white as its third argument. A colour added to the type needs both halves of its pair
    // here.
    ComponentRegistry::Register<ColorChangeButton>("ColorChangeButton")
        .Field("image_btn", &ColorChangeButton::image_btn)
        .Field("image_outline", &ColorChangeButton::image_outline)
        .Field("normalColor_img", &ColorChangeButton::normalColor_img, engine::Color::White())
        .Field("highlightColor_img", &ColorChangeButton::highlightColor_img, engine::Color::White())
        .Field("normalColor_outline", &ColorChangeButton::normalColor_outline, engine::Color::White())
        .Field("highlightColor_outline", &ColorChangeButton::highlightColor_outline, engine::Color::White())
        .Field("normalColor_text", &ColorChangeButton::normalColor_text, engine::Color::White())
        .Field("highlightColor_text", &ColorChangeButton::highlightColor_text, engine::Color::White())
        .Field("normal_text", &ColorChangeButton::normal_text)
        .Field("highlight_text", &ColorChangeButton::highlight_text)
        .Operation("ChangeColor", &ColorChangeButton::ChangeColor)
        .Operation("ChangeToNormal", &ColorChangeButton::ChangeToNormal)
        .Operation("ChangeToHighlight", &ColorChangeButton::ChangeToHighlight);

    ComponentRegistry::Register<ImageChangeButton>("ImageChangeButton")
        .Field("text", &ImageChangeButton::text)
        .Field("image", &ImageChangeButton::image)
        .Field("sprite_change", &ImageChangeButton::sprite_change)
        .Field("color_textchange", &ImageChangeButton::color_textchange, engine::Color::White())
        .Field("localizingID_origin", &ImageChangeButton::localizingID_origin)
        .Field("localizingID_change", &ImageChangeButton::localizingID_change)
        .Field("sprite_origin", &ImageChangeButton::sprite_origin)
        .Field("color_origin", &ImageChangeButton::color_origin, engine::Color::White())
        .Operation("ChangeImageNColor", &ImageChangeButton::ChangeImageNColor)
        .Operation("ChangeBackToOrigin", &ImageChangeButton::ChangeBackToOrigin);

    ComponentRegistry::Register<OpenUrlButton>("OpenUrlButton")
        .Field("url", &OpenUrlButton::url)
        .Operation("OnClick", &OpenUrlButton::OnClick);

    ComponentRegistry::Register<UIButton_Popup>("UIButton_Popup")
        .Field("popup", &UIButton_Popup::popup)
        .Field("isOn", &UIButton_Popup::isOn)
        .Operation("OnButtonClick", &UIButton_Popup::OnButtonClick);

    ComponentRegistry::Register<PressButton>("PressButton").Field("scroll", &PressButton::scroll);

    // The registered value is a list of bound calls while the member is an event, so a member
    // pointer cannot serve. The setter receives the button and the list, and hands both to
    // `BindCalls`, which turns the list into bindings on `onClickEvent`.
    ComponentRegistry::Register<TweenButton>("TweenButton")
        .Setter<std::vector<engine::BoundCall>>("onClickEvent",
                                                [](TweenButton& button, const std::vector<engine::BoundCall>& calls) {
                                                    BindCalls(button.onClickEvent, calls);
                                                })
        .Operation("OnPointerClick", &TweenButton::OnPointerClick);

    ComponentRegistry::Register<SliderWithBtn>("SliderWithBtn")
        .Field("MySlider", &SliderWithBtn::MySlider)
        .Field("txt_value", &SliderWithBtn::txt_value)
        .Field("control_buttons", &SliderWithBtn::control_buttons)
        .Operation("OnClickValueButton", &SliderWithBtn::OnClickValueButton)
        .Operation("OnClickValueMinMax", &SliderWithBtn::OnClickValueMinMax);

    // `onvaluechanged` is filled in the same way as the click event of `TweenButton`. Whatever the
    // event passes is dropped by the lambda in `BindCalls`, so a bound call is told that the value
    // changed but not what it became.
    ComponentRegistry::Register<VolumeControl>("VolumeControl")
        .Field("slider", &VolumeControl::slider)
        .Field("btn_down", &VolumeControl::btn_down)
        .Field("btn_up", &VolumeControl::btn_up)
        .Setter<std::vector<engine::BoundCall>>(
            "onvaluechanged",
            [](VolumeControl& control, const std::vector<engine::BoundCall>& calls) {
                BindCalls(control.onvaluechanged, calls);
            })
        .Operation("OnChange_SliderValue", &VolumeControl::OnChange_SliderValue)
        .Operation("ValueChange", &VolumeControl::ValueChange);
}

void RegisterAnimatedWidgets() {
    ComponentRegistry::Register<FadeGroup>("FadeGroup").Field("group", &FadeGroup::group);
    // Registered by name alone: the type has no fields or operations to offer here, yet it still
    // needs an entry to be known to the registry. `ParticleController` and several types further
    // down are handled alike.
    ComponentRegistry::Register<TweenKill>("TweenKill");

    // The builder is kept in a local variable because `EaseField` takes it as an argument after
    // the chain has ended. The enum members are given typed starting values, `RIGHT` and `TIME`,
    // while `speed` and `time` are given none.
    auto moving = ComponentRegistry::Register<MovingPanel>("MovingPanel");
    moving.Field("direction", &MovingPanel::direction, MovingPanel::Side::RIGHT)
        .Field("standard", &MovingPanel::standard, MovingPanel::Standard::TIME)
        .Field("speed", &MovingPanel::speed)
        .Field("time", &MovingPanel::time)
        .Field("rt", &MovingPanel::rt)
        .Field("rt_canvas", &MovingPanel::rt_canvas);
    EaseField(moving, "ease", &MovingPanel::ease, engine::Ease::Linear);

    auto directing = ComponentRegistry::Register<PanelButtonDirecting>("PanelButtonDirecting");
    directing.Field("speed", &PanelButtonDirecting::speed, 0.05f)
        .Field("delay", &PanelButtonDirecting::delay, 0.04f)
        .Operation("PlayDirecting", &PanelButtonDirecting::PlayDirecting);
    // The key `ease` is also used by `MovingPanel`, but there it is a single `engine::Ease` value
    // and here it goes through `CurveField`. Keys belong to their own type, so the same word may
    // stand for different kinds of data; do not swap the two helpers.
    CurveField(directing, "ease", &PanelButtonDirecting::ease);

    // `speed` shows the same rule for numbers: it is given 0.1 here, 0.05 in
    // `PanelButtonDirecting` and nothing in `MovingPanel`. A change to one leaves the others as
    // they are.
    ComponentRegistry::Register<SpriteAnimation>("SpriteAnimation")
        .Field("imgicon", &SpriteAnimation::imgicon)
        .Field("sprites", &SpriteAnimation::sprites)
        .Field("speed", &SpriteAnimation::speed, 0.1f);

    ComponentRegistry::Register<SpriteGridLayout>("SpriteGridLayout")
        .Field("width", &SpriteGridLayout::width, 1.0f)
        .Field("height", &SpriteGridLayout::height, 1.0f)
        .Field("space_x", &SpriteGridLayout::space_x, 1.0f)
        .Field("space_y", &SpriteGridLayout::space_y, 1.0f)
        .Field("fix", &SpriteGridLayout::fix)
        .Field("fixCount", &SpriteGridLayout::fixCount, 1)
        .Field("MaxCount", &SpriteGridLayout::MaxCount, 1)
        .Field("prefab", &SpriteGridLayout::prefab);

    // `Spot` and `Slot` have no header of their own name in the include list, so their
    // declarations arrive through another include. Take care when removing an include that looks
    // unused, such as that of `PageSpots`.
    ComponentRegistry::Register<Spot>("Spot").Field("image_highlight", &Spot::image_highlight);
    ComponentRegistry::Register<PageSpots>("PageSpots")
        .Field("myrect", &PageSpots::myrect)
        .Field("prefab_spot", &PageSpots::prefab_spot);
    ComponentRegistry::Register<Slot>("Slot")
        .Field("image_content", &Slot::image_content)
        .Field("image_check", &Slot::image_check)
        .Operation("CheckContent", &Slot::CheckContent)
        .Operation("UncheckContent", &Slot::UncheckContent);

    ComponentRegistry::Register<LineDrawer>("LineDrawer")
        .Field("line", &LineDrawer::line)
        .Field("canvas", &LineDrawer::canvas)
        .Field("duration", &LineDrawer::duration, 0.1f)
        .Operation("OnClick", &LineDrawer::OnClick);

    ComponentRegistry::Register<ParticleController>("ParticleController");
}

void RegisterCharacterDisplays() {
    ComponentRegistry::Register<SpineUI>("SpineUI").Field("spine", &SpineUI::spine);
    ComponentRegistry::Register<DynamicLoadSpineUI>("DynamicLoadSpineUI")
        .Field("skeleton", &DynamicLoadSpineUI::skeleton)
        .Field("resourcekey", &DynamicLoadSpineUI::resourcekey)
        .Field("skinname", &DynamicLoadSpineUI::skinname)
        .Field("animationname", &DynamicLoadSpineUI::animationname)
        .Field("flipx", &DynamicLoadSpineUI::flipx);
    ComponentRegistry::Register<SpineChange>("SpineChange");
    ComponentRegistry::Register<CharacterIllust>("CharacterIllust")
        .Field("image_character", &CharacterIllust::image_character)
        .Field("image_face", &CharacterIllust::image_face)
        .Field("characterName", &CharacterIllust::characterName);
    // This class registers itself through its own static function, so its fields are not listed
    // here. The call must stay in a group, since nothing else in this registration pass makes it.
    SpineMaterialsPrefab::RegisterType();
}

void RegisterScreenHelpers() {
    ComponentRegistry::Register<AddForceCameraRatio>("AddForceCameraRatio");
    // `size` is a two-part vector here and a single number in `ButtonDirecting`, so a value for
    // one does not fit the other. Its third argument is one on both axes.
    ComponentRegistry::Register<ObjectScaler>("ObjectScaler")
        .Field("mode", &ObjectScaler::mode, ObjectScaler::ScaleMode::Full)
        .Field("cam", &ObjectScaler::cam)
        .Field("parent", &ObjectScaler::parent)
        .Field("size", &ObjectScaler::size, engine::Vector2{1.0f, 1.0f})
        .Operation("ControlSize", &ObjectScaler::ControlSize);
    ComponentRegistry::Register<UIColorChanger>("UIColorChanger")
        .Field("target", &UIColorChanger::target)
        .Field("colors", &UIColorChanger::colors)
        .Operation("Change", &UIColorChanger::Change);
    ComponentRegistry::Register<Grayscale>("Grayscale")
        .Field("spriteRenderer", &Grayscale::spriteRenderer)
        .Operation("SetGrayscale", &Grayscale::SetGrayscale);
    ComponentRegistry::Register<TouchEffect>("TouchEffect")
        .Field("ps_touch", &TouchEffect::ps_touch)
        .Field("ps_drag", &TouchEffect::ps_drag)
        .Field("cam", &TouchEffect::cam);
    ComponentRegistry::Register<SpawnEffect>("SpawnEffect")
        .Field("DestroyDelay", &SpawnEffect::DestroyDelay)
        .Field("particle", &SpawnEffect::particle);
    ComponentRegistry::Register<UIAlphatestEdit>("UIAlphatestEdit")
        .Field("alpha", &UIAlphatestEdit::alpha)
        .Field("image_target", &UIAlphatestEdit::image_target);
    ComponentRegistry::Register<csAnimationChange>("csAnimationChange");
}

void RegisterSounds() {
    ComponentRegistry::Register<SoundManager>("SoundManager");
    // The name "ButtonAccept" is written in three places that must agree: here, in the initializer
    // in UISound.h, and in the constant that UISound.cpp compares against. If this one differed, a
    // button given this value would no longer match the constant, and would look for a file of
    // that name on press and stay silent on release.
    ComponentRegistry::Register<UISound>("UISound")
        .Field("audioclipname", &UISound::audioclipname, std::string("ButtonAccept"))
        .Field("sfx", &UISound::sfx);
    ComponentRegistry::Register<VideoRenderTexture>("VideoRenderTexture");
}

}  // namespace

// Accepts 0 to 35, both included: 35 is cast as it is, while 36 and -1 give `Linear`. The check
// keeps a stray number from becoming an `Ease` outside that range. The cast relies on the numeric
// order of the enumerators, so reordering `engine::Ease` would change what existing codes mean.
engine::Ease EaseFromCode(std::int32_t code) {
    return code >= 0 && code <= 35 ? static_cast<engine::Ease>(code) : engine::Ease::Linear;
}

// May be called again at no cost: after the first call the flag returns at once, so no type is
// registered twice from here. The flag is a plain `bool` without a lock, so calls must not overlap
// on different threads.
void RegisterUiComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, not after it, so a call that comes back here during registration
    // returns instead of starting over.
    registered = true;
    // The `engine::` prefix is essential because this function has the same name. Without it the
    // call would reach this function again, find the flag set and return, and the engine's UI
    // types would be left unregistered.
    engine::RegisterUiComponentTypes();
    engine::RegisterMediaComponentTypes();
    // A new component type has to be added to one of these groups, or to the calls after them, to
    // be registered in this pass.
    RegisterPanels();
    RegisterRewards();
    RegisterButtons();
    RegisterAnimatedWidgets();
    RegisterCharacterDisplays();
    RegisterScreenHelpers();
    RegisterSounds();
    ComponentRegistry::Register<TestLoadScreen>("TestLoadScreen");
    AddressableTest::RegisterType();
}

}  // namespace plumvale
