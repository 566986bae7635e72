// The message box: building the dialog from its canvas, the queue, showing a record and the
// fixed forms; and its registrations as the server client's alerts and the data's fatal box.
#include "ui/MessageBox.h"

#include <string_view>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/ClockType.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/StaticDataFatalBox.h"
#include "net/IServerAlerts.h"
#include "net/RestAPIHooks.h"
#include "protocol/ResultCode.h"

namespace plumvale {
namespace {

// Shows queued messages one at a time in a dialog built from a built-in canvas. The head of
// `msglist` is the record on screen: adding a message appends it and opens the head, and a button
// press goes through `Answer`, which runs the head's callback and then `Close`, which removes it
// and opens the next or fades the dialog out. `Init` has to run first, as it finds the parts and
// registers two adapters. Through these the server client and the static data put their alerts
// into the same queue.
constexpr float kFadeSeconds = 0.25f;
constexpr const char* kCanvasAddress = "GUI/Canvas_MsgBox";

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// The first object named `name` in the subtree, depth first, the root included, inactive ones too.
engine::GameObject* FindInTree(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    root.VisitSubtree([&](const engine::GameObject& object) {
        // The visitor hands out const objects, but the root came in mutable, so the cast gives the
        // caller no more access than it already had.
        if (object.Name() == name) found = const_cast<engine::GameObject*>(&object);
        // Returning false ends the walk at the first match; going on would let a later object of
        // the same name replace it.
        return found == nullptr;
    });
    return found;
}

template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view name) {
    // Accepts null so that the result of a failed search can be passed straight in; a missing
    // thumbnail area, for example, just gives a null image.
    if (parent == nullptr) return nullptr;
    engine::GameObject* child = parent->FindChild(name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// This and the next two helpers skip a reference that is null, so a canvas lacking some part still
// shows the rest.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetActive(const engine::Ref<CustomButton>& button, bool active) {
    if (CustomButton* b = button.Get()) b->GetGameObject().SetActive(active);
}

void SetLabel(const engine::Ref<CustomButton>& button, std::string_view label) {
    if (CustomButton* b = button.Get()) b->Set_Label(label);
}

// The picture at `address` into `image`, without a fade.
void LoadImage(const std::string& address, const engine::Ref<engine::Image>& image) {
    engine::Image* target = image.Get();
    AddressablesManager* loader = AddressablesManager::Instance();
    // Without a target or a loader the image keeps the picture it had.
    if (target == nullptr || loader == nullptr) return;
    loader->LoadAsset_Image(address, *target, false);
}

// A button of the canvas as a CustomButton: the built-in canvas holds plain engine buttons, so
// the parts are taken from the object and its "Image_Line" and "Text_Label" children.
CustomButton* DressButton(engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    // A button that already is a `CustomButton` is returned as it stands; its parts are not looked
    // up again.
    if (auto* existing = object->GetComponent<CustomButton>()) return existing;
    auto& dressed = object->AddComponent<CustomButton>();
    dressed.button = object->GetComponent<engine::Button>();
    dressed.img_bg = object->GetComponent<engine::Image>();
    dressed.img_line = ChildComponent<engine::Image>(object, "Image_Line");
    dressed.txt_label = ChildComponent<engine::Text>(object, "Text_Label");
    return &dressed;
}

// The canvas's slider as a SliderWithBtn, its step buttons wired as the screens' assets wire them.
SliderWithBtn* DressSlider(engine::GameObject& canvas) {
    // A slider that is already dressed keeps its own wiring, so no second set of listeners is
    // added to it.
    if (auto* existing = canvas.GetComponentInChildren<SliderWithBtn>(true)) return existing;
    auto* engineSlider = canvas.GetComponentInChildren<engine::Slider>(true);
    if (engineSlider == nullptr) return nullptr;
    engine::GameObject& object = engineSlider->GetGameObject();
    auto& dressed = object.AddComponent<SliderWithBtn>();
    dressed.MySlider = engineSlider;
    dressed.txt_value = ChildComponent<engine::Text>(&object, "Text_Value");
    // The listeners capture this reference rather than the raw pointer, so a press after the
    // component has gone does nothing.
    engine::Ref<SliderWithBtn> self(&dressed);
    engineSlider->onValueChanged.Add([self](float value) {
        if (SliderWithBtn* s = self.Get()) s->ChangeSliderValue(value);
    });
    const std::pair<const char*, std::function<void(SliderWithBtn&)>> steps[] = {
        {"Button_Min", [](SliderWithBtn& s) { s.OnClickValueMinMax(0); }},
        {"Button_Minus", [](SliderWithBtn& s) { s.OnClickValueButton(-1); }},
        {"Button_Plus", [](SliderWithBtn& s) { s.OnClickValueButton(1); }},
        {"Button_Max", [](SliderWithBtn& s) { s.OnClickValueMinMax(1); }},
    };
    for (const auto& [name, step] : steps) {
        engine::GameObject* child = object.FindChild(name);
        // A step button that is absent, or has no engine button, is passed over and the others are
        // still wired.
        if (child == nullptr || child->GetComponent<engine::Button>() == nullptr) continue;
        auto* directing = child->GetComponent<ButtonDirecting>();
        if (directing == nullptr) directing = &child->AddComponent<ButtonDirecting>();
        // `step = step` copies the function into the listener, because the table it comes from is
        // a local that ends with this call.
        directing->AddListener([self, step = step] {
            if (SliderWithBtn* s = self.Get()) step(*s);
        });
    }
    return &dressed;
}

// The message box as the server client sees it; asks for the box at every call, so a box that
// is gone is never touched.
class MessageBoxAlerts final : public IServerAlerts {
public:
    void AddSystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        if (MessageBox* box = Box())
            box->AddSystemMessage(static_cast<pt::PtResultCode>(resultcode), std::move(onresult));
    }
    void AddRetrySystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        if (MessageBox* box = Box()) {
            box->AddRetrySystemMessage(static_cast<pt::PtResultCode>(resultcode), std::move(onresult));
        }
    }
    void AddReconnectMessage() override {
        if (MessageBox* box = Box()) box->AddReconnectMessage();
    }
    void AddConfirmMessage(std::string_view msgTerm, std::string_view titleTerm, std::string_view confirmTerm,
                           std::function<void(bool)> onresult) override {
        // Terms are translated when the message is queued, not when it is shown, so a language
        // change in between does not reach a waiting message.
        Confirm(Tr(msgTerm), titleTerm, confirmTerm, std::move(onresult));
    }
    void AddConfirmMessageFormat(std::string_view msgTerm, std::string_view argument, std::string_view titleTerm,
                                 std::string_view confirmTerm, std::function<void(bool)> onresult) override {
        // The translation comes first because the placeholder is in the translated text; the
        // argument itself goes in untranslated.
        Confirm(engine::Format(Tr(msgTerm), std::string(argument)), titleTerm, confirmTerm, std::move(onresult));
    }

private:
    // Null once the box is shut down. The callers then drop the request together with its
    // callback, so `onresult` is not called and nobody may wait for it.
    static MessageBox* Box() { return MessageBox::IsShutDown() ? nullptr : MessageBox::Instance(); }
    static void Confirm(std::string msg, std::string_view titleTerm, std::string_view confirmTerm,
                        std::function<void(bool)> onresult) {
        MessageBox* box = Box();
        if (box == nullptr) return;
        MessageBox::MessageData data;
        data.type = eMessageBoxType::Confirm;
        data.msg = std::move(msg);
        data.title = Tr(titleTerm);
        // Without a term the lookup is skipped and `confirm_name` is left alone; `ShowButtons`
        // falls back to the default labels when that name is empty.
        if (!confirmTerm.empty()) data.confirm_name = Tr(confirmTerm);
        data.onResult = std::move(onresult);
        box->AddMessage(std::move(data));
    }
};

// Hands the static data's fatal messages to the box. Their texts are taken over as they arrive,
// with no translation here, and a message that comes after shutdown is dropped with its callback.
class MessageBoxFatalBox final : public StaticDataFatalBox {
public:
    void AddMessage(StaticDataFatalMessage message) override {
        MessageBox* box = MessageBox::IsShutDown() ? nullptr : MessageBox::Instance();
        if (box == nullptr) return;
        MessageBox::MessageData data;
        data.type = eMessageBoxType::Confirm;
        data.title = std::move(message.title);
        data.msg = std::move(message.msg);
        data.confirm_name = std::move(message.confirm_name);
        data.onResult = std::move(message.onResult);
        box->AddMessage(std::move(data));
    }
};

}  // namespace

// The two adapters, held by the box as well as handed to the registries, so that `OnDestroy` can
// tell whether the registered ones are still its own.
struct MessageBox::Registrations {
    std::shared_ptr<MessageBoxAlerts> alerts = std::make_shared<MessageBoxAlerts>();
    std::shared_ptr<MessageBoxFatalBox> fatal = std::make_shared<MessageBoxFatalBox>();
};

void MessageBox::Init() {
    engine::GameObject* canvas = engine::Assets::InstantiateBuiltin(kCanvasAddress, &GetGameObject());
    // Nothing has been registered at this point, and `OnDestroy` returns early when
    // `registrations_` is null.
    if (canvas == nullptr) return;  // the asset layer has logged why
    obj_canvas = canvas;
    canvasGroup = canvas->GetComponent<engine::CanvasGroup>();
    // A group on the canvas root is preferred; otherwise the first one found below it serves for
    // fading and blocking input.
    if (!canvasGroup.IsAlive()) canvasGroup = canvas->GetComponentInChildren<engine::CanvasGroup>(true);

    auto text = [&](const char* name) -> engine::Text* {
        engine::GameObject* o = FindInTree(*canvas, name);
        return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    };
    text_title = text("Text_Title");
    text_qty = text("Text_Qty");
    text_inputfield = text("Placeholder");

    // Ties each object name to the member that keeps the button and the method its click runs, so
    // one loop can do both. A new button needs a row here and a case in `ShowButtons`.
    const std::pair<const char*, std::pair<engine::Ref<CustomButton>*, void (MessageBox::*)()>> buttons[] = {
        {"Button_Accept", {&btn_accept, &MessageBox::OnClick_Accept}},
        {"Button_Cancel", {&btn_cancel, &MessageBox::OnClick_Cancel}},
        {"Button_Confirm", {&btn_confirm, &MessageBox::OnClick_Confirm}},
        {"Button_AcceptWealth", {&btn_acceptwealth, &MessageBox::OnClick_AcceptWealth}},
    };
    engine::Ref<MessageBox> self(this);
    for (const auto& [name, slot] : buttons) {
        CustomButton* button = DressButton(FindInTree(*canvas, name));
        *slot.first = button;
        // The member has been set by now, so a button without an engine button can still be shown,
        // hidden and labelled; it just gets no click handler.
        if (button == nullptr || !button->button.IsAlive()) continue;
        button->button->onClick.Add([self, handler = slot.second] {
            if (MessageBox* box = self.Get()) (box->*handler)();
        });
    }
    if (engine::GameObject* wealthButton = FindInTree(*canvas, "Button_AcceptWealth")) {
        // Searched under the button rather than the whole canvas, so an object of the same name
        // elsewhere is not taken by mistake.
        if (engine::GameObject* icon = FindInTree(*wealthButton, "Image_Wealth")) {
            image_wealth = icon->GetComponent<engine::Image>();
        }
    }

    // `text_msg` is not looked up with these: each area has its own message text, and `ShowBody`
    // picks it for the record being shown.
    content_normal = FindInTree(*canvas, "ContentArea_Normal");
    content_inputfield = FindInTree(*canvas, "ContentArea_InputField");
    content_slider = FindInTree(*canvas, "ContentArea_Slider");
    content_thumbnail = FindInTree(*canvas, "ContentArea_Thumbnail");
    image_thumbnail = ChildComponent<engine::Image>(content_thumbnail.Get(), "Image_Thumbnail");

    slider = DressSlider(*canvas);
    inputField = canvas->GetComponentInChildren<engine::InputField>(true);

    // Registering comes last because an alert can reach the box from then on, and by now the parts
    // it writes to have been looked up.
    registrations_ = std::make_shared<Registrations>();
    RestAPIHooks::SetServerAlerts(registrations_->alerts);
    StaticDataFatalBox::Register(registrations_->fatal);
}

void MessageBox::OnDestroy() {
    if (registrations_ == nullptr) return;
    // Only when still ours: a later registrant keeps its place.
    if (&RestAPIHooks::ServerAlerts() == registrations_->alerts.get()) RestAPIHooks::SetServerAlerts(nullptr);
    if (&StaticDataFatalBox::Current() == registrations_->fatal.get()) StaticDataFatalBox::Register(nullptr);
    // Released after both comparisons, which need the adapters' addresses.
    registrations_.reset();
}

void MessageBox::AddMessage(MessageData data) {
    msglist.push_back(std::move(data));
    CheckMessagedata();
}

void MessageBox::CheckMessagedata() {
    // Opens the head, which need not be the message just added. With A on screen, adding B makes
    // the list A, B and shows A afresh; B follows once A is answered.
    if (!msglist.empty()) Open();
}

// Expects finished texts, not terms. An empty `confirm` gives the button its default label.
void MessageBox::AddConfirm(std::string msg, std::string title, std::string confirm,
                            std::function<void(bool)> onresult) {
    MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.msg = std::move(msg);
    data.title = std::move(title);
    data.confirm_name = std::move(confirm);
    data.onResult = std::move(onresult);
    AddMessage(std::move(data));
}

void MessageBox::AddSystemMessage(pt::PtResultCode resultcode, std::function<void(bool)> onresult) {
    // A code this client has no text for (a newer server's) reads as the unknown error, not blank.
    std::string msg;
    // The key is the code's name after a fixed prefix, so a new result code needs a translation
    // under that name and no change here.
    if (!engine::Localization::TryGetTranslation(engine::Format("SystemAlert/{0}", ResultCodeName(resultcode)), msg)) {
        msg = Tr("SystemAlert/Unknown");
    }
    AddConfirm(std::move(msg), Tr("SystemAlert/Title"), Tr("UI_Lobby/Confirm"), std::move(onresult));
}

void MessageBox::AddRetrySystemMessage(pt::PtResultCode resultcode, std::function<void(bool)> onresult) {
    // The retry term has no placeholder: the code's own key formats into nothing.
    const std::string key = engine::Format("SystemAlert/{0}", ResultCodeName(resultcode));
    AddConfirm(engine::Format(Tr("SystemAlert/Error_RetryMsg"), key), Tr("SystemAlert/Title"),
               Tr("SystemText/MsgBox_Confirm"), std::move(onresult));
}

void MessageBox::AddReconnectMessage() {
    // The answer is ignored because a Confirm layout offers one button, and that one answers true.
    AddConfirm(Tr("SystemAlert/NeedReconnect"), Tr("SystemAlert/Title"), Tr("UI_Lobby/Confirm"),
               [](bool) { engine::Application::Restart(); });
}

bool MessageBox::IsOpen() const {
    engine::CanvasGroup* group = canvasGroup.Get();
    // `Open` sets this flag and `Close` clears it before the fade, so a dialog that is fading out
    // already counts as closed. Without a canvas the result is false even when messages are
    // queued.
    return group != nullptr && group->blocksRaycasts;
}

// The three affirmative buttons give the same answer; they differ in the layout that shows them,
// which `ShowButtons` chooses.
void MessageBox::OnClick_Accept() { Answer(true); }
void MessageBox::OnClick_Cancel() { Answer(false); }
void MessageBox::OnClick_Confirm() { Answer(true); }
void MessageBox::OnClick_AcceptWealth() { Answer(true); }

void MessageBox::Answer(bool result) {
    if (msglist.empty()) return;  // a press on the fading-out dialog
    // Runs while its record is the head: what it adds queues behind.
    std::function<void(bool)> onResult = msglist.front().onResult;
    if (onResult) onResult(result);
    // Must follow the callback. If A's callback adds C, the list is A, C; this removes A and shows
    // C, and the dialog stays up between the two.
    Close();
}

void MessageBox::Close() {
    // Guarded because `Close` may be called with nothing queued; it then just fades the dialog.
    if (!msglist.empty()) msglist.pop_front();
    if (!msglist.empty()) {
        Open();
        return;
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // Input is released at once rather than after the 0.25 s fade, so the screen below can be
        // used straight away.
        group->blocksRaycasts = false;
        engine::UiTweens::Fade(*group, 0.0f, kFadeSeconds).SetClock(engine::ClockType::Scaled);
    }
}

// Needs a non-empty queue, since `front()` on an empty one is undefined; `CheckMessagedata` and
// `Close` both test for that before calling.
void MessageBox::Open() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = true;
        engine::UiTweens::Fade(*group, 1.0f, kFadeSeconds).SetClock(engine::ClockType::Scaled);
    }
    const MessageData& data = msglist.front();
    if (engine::Text* title = text_title.Get()) title->text = data.title;
    // Has to come before the message text is written, because it points `text_msg` at the text of
    // this record's area. The other way round, the message would land in the area of the previous
    // record.
    ShowBody(data);
    if (engine::Text* message = text_msg.Get()) message->text = data.msg;
    ShowButtons(data);
}

void MessageBox::ShowBody(const MessageData& data) {
    const bool normal = data.type_msg == eMessageBox::Normal;
    const bool withSlider = data.type_msg == eMessageBox::Slider;
    const bool withInput = data.type_msg == eMessageBox::InputField;
    const bool withPicture = data.type_msg == eMessageBox::Thumbnail;
    SetActive(content_normal, normal);
    SetActive(content_slider, withSlider);
    SetActive(content_inputfield, withInput);
    SetActive(content_thumbnail, withPicture);
    // Picks the one area that was just activated. A body type outside these four hides all the
    // areas and leaves `text_msg` on the earlier text.
    const engine::Ref<engine::GameObject>* area = normal        ? &content_normal
                                                  : withSlider  ? &content_slider
                                                  : withInput   ? &content_inputfield
                                                  : withPicture ? &content_thumbnail
                                                                : nullptr;
    if (area != nullptr) text_msg = ChildComponent<engine::Text>(area->Get(), "Text_Message");

    if (withSlider) {
        if (SliderWithBtn* s = slider.Get()) {
            // The previous slider record's callback must not hear this record's reset value.
            s->onValueChanged = nullptr;
            s->SetMinMax(data.min, data.max);
            // Set after the range, so this record's callback does not hear the reset either; a
            // Wealth record gets its starting value from `ShowButtons` instead.
            s->onValueChanged = data.onChanged;
        }
    } else if (withInput) {
        if (engine::Text* hint = text_inputfield.Get()) {
            hint->SetEnabled(true);
            hint->text = data.inputfield;
        }
        // The field is shared by all input records, so what was typed for an earlier one has to be
        // cleared.
        if (engine::InputField* field = inputField.Get()) field->SetText("");
    } else if (withPicture) {
        LoadImage(data.key_thumbnail, image_thumbnail);
    }
}

void MessageBox::ShowButtons(const MessageData& data) {
    const bool wealth = data.type == eMessageBoxType::Wealth;
    const bool yesNo = data.type == eMessageBoxType::YesNo;
    const bool confirm = data.type == eMessageBoxType::Confirm;
    if (!wealth && !yesNo && !confirm) return;  // an unknown layout keeps the previous buttons
    SetActive(btn_confirm, confirm);
    SetActive(btn_accept, yesNo);
    SetActive(btn_acceptwealth, wealth);
    // Cancel goes with both two-button layouts: YesNo shows accept and cancel, Wealth shows its
    // own accept and cancel, and Confirm stands alone.
    SetActive(btn_cancel, wealth || yesNo);
    if (wealth) {
        LoadImage(GameDataManager::Get_ShopWealthIcon(data.goodsType), image_wealth);
        if (engine::Text* qty = text_qty.Get()) qty->text = engine::NumberFormat::Format(data.qty, "N0");
        // Reports the starting value once, so the caller need not wait for a slider move: with
        // `min` 1 it receives 1.0. It runs each time the record is opened, so the callback must
        // bear being called again with the same value.
        if (data.onChanged) data.onChanged(static_cast<float>(data.min));
    }
    // One name decides for the whole layout. If a two-button record has an empty `positive_name`,
    // both of its labels come from the defaults and `negative_name` is not looked at.
    const std::string& name = confirm ? data.confirm_name : data.positive_name;
    if (name.empty()) {
        SetDefaultButtonText();
    } else if (confirm) {
        SetLabel(btn_confirm, data.confirm_name);
    } else {
        SetLabel(wealth ? btn_acceptwealth : btn_accept, data.positive_name);
        SetLabel(btn_cancel, data.negative_name);
    }
}

// Labels stay on the buttons from one record to the next, so the defaults have to be written again
// to replace custom ones. Unlike a record's own texts, they are translated at the moment of
// showing.
void MessageBox::SetDefaultButtonText() {
    const std::string confirm = Tr("SystemText/MsgBox_Confirm");
    SetLabel(btn_confirm, confirm);
    SetLabel(btn_accept, confirm);
    SetLabel(btn_cancel, Tr("SystemText/MsgBox_Cancel"));
}

}  // namespace plumvale
