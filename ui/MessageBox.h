// MessageBox: the one modal dialog of the client, showing the head of a first-in-first-out queue
// of records (confirmations, questions, notices, server alerts) and handing back each answer.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsType.h"
#include "protocol/Messages.h"
#include "ui/CustomButton.h"
#include "ui/SliderWithBtn.h"

namespace plumvale {

/// Button layout of a record.
enum class eMessageBoxType : std::int32_t {
    Confirm = 0,  ///< one confirm button
    YesNo = 1,    ///< accept and cancel
    Wealth = 2,   ///< accept with a currency icon and amount, and cancel
};

/// Body of a record.
enum class eMessageBox : std::int32_t {
    Normal = 0,      ///< text
    Slider = 1,      ///< text and amount slider
    InputField = 2,  ///< text and input field
    Thumbnail = 3,   ///< text and picture
};

/// A process-wide manager (`MessageBox::Instance()`), kept across scene loads with its queue.
/// Made on first use from the built-in canvas "GUI/Canvas_MsgBox"; on creation it registers
/// itself as the game-server client's alerts and as the static data's fatal box, and takes both
/// registrations back when destroyed (the headless defaults return). Main thread only.
class MessageBox : public MonoSingleton<MessageBox> {
public:
    /// One queued dialog. Texts are shown as given (already translated).
    struct MessageData {
        eMessageBoxType type = eMessageBoxType::Confirm;
        eMessageBox type_msg = eMessageBox::Normal;
        std::string title;
        std::string msg;
        /// Hint shown in the empty input field (InputField body).
        std::string inputfield;
        /// Asset address of the picture (Thumbnail body).
        std::string key_thumbnail;
        /// Slider range (Slider body); a Wealth dialog also reports `min` to `onChanged`.
        std::int64_t min = 0;
        std::int64_t max = 0;
        std::function<void(float)> onChanged;
        std::string positive_name;
        std::string negative_name;
        std::string confirm_name;
        /// Currency whose shop icon the accept-with-price button shows.
        GoodsInfo::GoodsType goodsType = GoodsInfo::GoodsType::None;
        /// Amount beside that icon, shown "N0".
        std::int64_t qty = 0;
        /// The answer: true for confirm, accept and accept-with-price; false for cancel.
        std::function<void(bool)> onResult;
    };

    engine::Ref<engine::GameObject> obj_canvas;
    engine::Ref<engine::Text> text_title;
    /// The message text of the body being shown.
    engine::Ref<engine::Text> text_msg;
    engine::Ref<engine::Image> image_wealth;
    engine::Ref<engine::Image> image_thumbnail;
    /// The amount beside the currency icon; a Wealth record's `onChanged` may write it.
    engine::Ref<engine::Text> text_qty;
    /// The input field's hint text.
    engine::Ref<engine::Text> text_inputfield;
    engine::Ref<CustomButton> btn_accept;
    engine::Ref<CustomButton> btn_acceptwealth;
    engine::Ref<CustomButton> btn_cancel;
    engine::Ref<CustomButton> btn_confirm;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> content_normal;
    engine::Ref<engine::GameObject> content_slider;
    engine::Ref<engine::GameObject> content_inputfield;
    engine::Ref<engine::GameObject> content_thumbnail;
    /// An InputField record's `onResult` reads the typed text here before the record goes.
    engine::Ref<engine::InputField> inputField;
    engine::Ref<SliderWithBtn> slider;
    /// The queue, head first; the head is the record shown.
    std::list<MessageData> msglist;

    /// Appends `data` and shows the head (again: its body is re-applied).
    void AddMessage(MessageData data);
    /// The standard alert of a server result code: "SystemAlert/<code name>" (decimal digits
    /// for a code without a name), titled "SystemAlert/Title", button "UI_Lobby/Confirm".
    void AddSystemMessage(pt::PtResultCode resultcode, std::function<void(bool)> onresult);
    /// The retry question of a failed request, "SystemAlert/Error_RetryMsg"; confirm answers true.
    void AddRetrySystemMessage(pt::PtResultCode resultcode, std::function<void(bool)> onresult);
    /// The reconnect prompt "SystemAlert/NeedReconnect"; any answer requests a restart.
    void AddReconnectMessage();

    /// While a record is shown (the canvas group blocks raycasts).
    bool IsOpen() const;
    engine::Text* Get_Text_Qty() const { return text_qty.Get(); }
    engine::InputField* Get_Inputfield() const { return inputField.Get(); }

    void OnClick_Accept();
    void OnClick_Cancel();
    void OnClick_Confirm();
    void OnClick_AcceptWealth();

    /// Builds the dialog from the built-in canvas and registers the alert hooks.
    void Init() override;

protected:
    void OnDestroy() override;

private:
    void Answer(bool result);
    void Open();
    void Close();
    void CheckMessagedata();
    void SetDefaultButtonText();
    void ShowBody(const MessageData& data);
    void ShowButtons(const MessageData& data);
    void AddConfirm(std::string msg, std::string title, std::string confirm, std::function<void(bool)> onresult);

    struct Registrations;
    std::shared_ptr<Registrations> registrations_;
};

}  // namespace plumvale
