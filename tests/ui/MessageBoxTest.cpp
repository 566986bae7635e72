// The message box: queue order, bodies, button labels, the fixed forms and the registrations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "gamedata/tables/StaticDataFatalBox.h"
#include "net/RestAPIHooks.h"
#include "tests/ui/MessageBoxFixture.h"

namespace plumvale::test {
namespace {

using Data = MessageBox::MessageData;

// Feeds records to the message box singleton and reads back what a player would see. Record builds
// a plain one whose body follows from its title, tests add the fields they care about, and
// DialogReader reads or answers the record at the head of the queue. An answer runs that record's
// callback and then shows the next one, so the order of adding and answering decides what each
// later check sees. The last test also reaches the box through the alert hooks that it serves
// while it exists.
Data Record(std::string title, eMessageBoxType type = eMessageBoxType::Confirm) {
    Data data;
    data.type = type;
    data.title = std::move(title);
    data.msg = "text of " + data.title;
    return data;
}

using MessageBoxTest = MessageBoxFixture;

// Each callback looks at the dialog while it runs, so the queue may move on only after the
// callback has returned.
TEST_F(MessageBoxTest, RecordsAreAnsweredInOrderEachWhileItIsTheHead) {
    std::vector<std::string> answered;
    for (const char* title : {"first", "second", "third"}) {
        Data data = Record(title, eMessageBoxType::YesNo);
        data.onResult = [&answered, title = std::string(title)](bool result) {
            auto dialog = DialogReader::Read();
            ASSERT_TRUE(dialog.has_value());
            EXPECT_EQ(dialog->title, title);  // still its own record on screen
            answered.push_back(title + (result ? "+" : "-"));
        };
        Box().AddMessage(std::move(data));
    }
    EXPECT_EQ(DialogReader::Read()->title, "first");
    // The count includes the record on screen.
    EXPECT_EQ(DialogReader::Queued(), 3u);
    // Lets the opening fade finish, so that the checks below start from full alpha.
    StepFor(0.25);
    auto* group = Box().canvasGroup.Get();
    EXPECT_EQ(group->Alpha(), 1.0f);

    EXPECT_TRUE(DialogReader::Answer(true));
    Step();
    EXPECT_EQ(group->Alpha(), 1.0f);  // no fade between records
    auto second = DialogReader::Read();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->title, "second");
    EXPECT_EQ(second->text, "text of second");
    EXPECT_TRUE(DialogReader::Answer(false));
    // Answered with no step after the second answer: the third record must already be on screen
    // and ready for input.
    EXPECT_TRUE(DialogReader::Answer(true));
    EXPECT_EQ(answered, (std::vector<std::string>{"first+", "second-", "third+"}));

    // Closed at once for input; the alpha fades on the scaled clock.
    EXPECT_FALSE(Box().IsOpen());
    EXPECT_FALSE(DialogReader::IsShowing());
    EXPECT_EQ(group->Alpha(), 1.0f);
    // With the time scale at 0, half a second passes without changing the alpha. Back at 1, a
    // quarter of a second completes the fade.
    engine::Time::SetTimeScale(0.0f);
    StepFor(0.5);
    EXPECT_EQ(group->Alpha(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    StepFor(0.25);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(MessageBoxTest, ACallbackThatAddsARecordQueuesItBehind) {
    Data first = Record("first");
    // The callback runs while "second" is already waiting, so its new record goes to the end and
    // neither replaces nor overtakes it.
    first.onResult = [](bool) { Box().AddMessage(Record("follow-up")); };
    Box().AddMessage(std::move(first));
    Box().AddMessage(Record("second"));
    DialogReader::Answer();
    EXPECT_EQ(DialogReader::Read()->title, "second");
    DialogReader::Answer();
    EXPECT_EQ(DialogReader::Read()->title, "follow-up");
}

TEST_F(MessageBoxTest, FixedFormsAskForTheirTerms) {
    struct Case {
        int code;
        const char* messageTerm;
    };
    // A code without a text of its own reads as the unknown error.
    for (const Case& c : {Case{2, "SystemAlert/InvalidData"}, Case{9999, "SystemAlert/9999"},
                          Case{104, "SystemAlert/LimitOver"}, Case{998, "SystemAlert/Unknown"}}) {
        // Names the result code in any failure, since all codes share the checks below.
        SCOPED_TRACE(c.code);
        bool answer = false;
        Box().AddSystemMessage(static_cast<pt::PtResultCode>(c.code), [&](bool a) { answer = a; });
        auto dialog = DialogReader::Read();
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->text, Text(c.messageTerm));
        EXPECT_EQ(dialog->title, Text("SystemAlert/Title"));
        ASSERT_EQ(dialog->buttons.size(), 1u);
        EXPECT_EQ(dialog->buttons[0].name, "Button_Confirm");
        EXPECT_EQ(dialog->buttons[0].label, Text("UI_Lobby/Confirm"));
        // A system message has a single button, and pressing it reports true.
        EXPECT_TRUE(DialogReader::Answer());
        EXPECT_TRUE(answer);
    }

    // A null callback is allowed: answering must simply close the record.
    Box().AddRetrySystemMessage(pt::NotEnoughWealth, nullptr);
    auto retry = DialogReader::Read();
    EXPECT_EQ(retry->text, Text("SystemAlert/Error_RetryMsg"));
    EXPECT_EQ(retry->buttons[0].label, Text("SystemText/MsgBox_Confirm"));
    DialogReader::Answer();

    // The reconnect prompt restarts whatever the answer, once.
    Box().AddReconnectMessage();
    EXPECT_EQ(DialogReader::Read()->text, Text("SystemAlert/NeedReconnect"));
    // Showing the prompt must not restart anything yet; the restart comes with the answer.
    EXPECT_FALSE(engine::Application::IsRestartRequested());
    DialogReader::Answer();
    EXPECT_TRUE(engine::Application::IsRestartRequested());
    EXPECT_FALSE(DialogReader::IsShowing());
}

// Checks which of the three name fields each layout uses and when the default labels replace them.
TEST_F(MessageBoxTest, ButtonLabelsByLayout) {
    const std::string ok = Text("SystemText/MsgBox_Confirm");
    const std::string cancel = Text("SystemText/MsgBox_Cancel");
    struct Case {
        const char* name;
        eMessageBoxType type;
        const char* positive;
        const char* negative;
        const char* confirm;
        std::vector<DialogButton> shown;
    };
    // For YesNo the positive name decides for both buttons: "Buy" with an empty negative name
    // leaves Cancel blank, while an empty positive name brings both defaults, even over "No".
    // Confirm looks only at the confirm name, so "Buy" and "No" have no effect on it. Wealth uses
    // its own accept button next to the usual Cancel.
    const std::vector<Case> cases = {
        {"YesNo with an empty cancel name",
         eMessageBoxType::YesNo,
         "Buy",
         "",
         "",
         {{"Button_Accept", "Buy"}, {"Button_Cancel", ""}}},
        {"YesNo with defaults",
         eMessageBoxType::YesNo,
         "",
         "No",
         "",
         {{"Button_Accept", ok}, {"Button_Cancel", cancel}}},
        {"Confirm with defaults", eMessageBoxType::Confirm, "Buy", "No", "", {{"Button_Confirm", ok}}},
        {"Confirm named", eMessageBoxType::Confirm, "", "", "Go", {{"Button_Confirm", "Go"}}},
        {"Wealth named",
         eMessageBoxType::Wealth,
         "Pay",
         "Keep",
         "",
         {{"Button_AcceptWealth", "Pay"}, {"Button_Cancel", "Keep"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data data = Record(c.name, c.type);
        data.positive_name = c.positive;
        data.negative_name = c.negative;
        data.confirm_name = c.confirm;
        data.goodsType = GoodsInfo::GoodsType::Gold;
        Box().AddMessage(std::move(data));
        auto dialog = DialogReader::Read();
        ASSERT_TRUE(dialog.has_value());
        // Stops here if the counts differ, because the loop indexes both lists together.
        ASSERT_EQ(dialog->buttons.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(dialog->buttons[i].name, c.shown[i].name);
            EXPECT_EQ(dialog->buttons[i].label, c.shown[i].label);
        }
        // Clears the head, so that the next case is shown at once and does not wait behind this
        // one.
        DialogReader::Answer();
    }
}

// A wealth record without a slider still calls onChanged, once, with its minimum. A caller can
// therefore rely on one report for the starting amount, here 3.
TEST_F(MessageBoxTest, WealthShowsItsIconAndAmountAndReportsTheMinimumOnce) {
    std::vector<float> changes;
    Data data = Record("price", eMessageBoxType::Wealth);
    data.goodsType = GoodsInfo::GoodsType::Gold;
    data.qty = 1234567;
    data.min = 3;
    data.onChanged = [&](float v) { changes.push_back(v); };
    Box().AddMessage(std::move(data));
    EXPECT_EQ(Box().Get_Text_Qty()->text, "1,234,567");
    ASSERT_NE(Box().image_wealth->sprite, nullptr);
    EXPECT_EQ(changes, (std::vector<float>{3.0f}));
    EXPECT_EQ(DialogReader::Read()->buttons[0].name, "Button_AcceptWealth");
}

// Both records share one slider. Setting up the second one moves that slider, and the move must
// not be reported to the first record's callback.
TEST_F(MessageBoxTest, AShownSliderRecordNeverCallsThePreviousRecordsCallback) {
    std::vector<std::string> heard;
    Data first = Record("first", eMessageBoxType::YesNo);
    first.type_msg = eMessageBox::Slider;
    first.min = 1;
    first.max = 5;
    first.onChanged = [&](float v) { heard.push_back("first " + std::to_string(static_cast<int>(v))); };
    Box().AddMessage(std::move(first));
    // The slider starts at the minimum of 1, so a step of 2 gives 3.
    Box().slider->OnClickValueButton(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3"}));
    EXPECT_EQ(Box().slider->txt_value->text, "3");
    DialogReader::Answer();

    Data second = Record("second", eMessageBoxType::Wealth);
    second.type_msg = eMessageBox::Slider;
    second.goodsType = GoodsInfo::GoodsType::Diamond;
    second.min = 10;
    second.max = 20;
    second.onChanged = [&](float v) { heard.push_back("second " + std::to_string(static_cast<int>(v))); };
    Box().AddMessage(std::move(second));
    // The reset to 10 reaches no one; the Wealth form reports its minimum once.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 10"}));
    EXPECT_EQ(Box().slider->txt_value->text, "10");
    EXPECT_EQ(Box().slider->MySlider->MinValue(), 10.0f);
    // An argument of 1 jumps to the maximum, 20, and this counts as a change that is reported.
    Box().slider->OnClickValueMinMax(1);
    EXPECT_EQ(heard.back(), "second 20");
    EXPECT_EQ(Box().slider->GetSliderValue(), 20.0f);
    Box().slider->OnClickValueButton(5);  // kept within the range: no change, no report
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MessageBoxTest, BodiesShowTheirAreaAndAnInputRecordStartsEmpty) {
    Data input = Record("name", eMessageBoxType::YesNo);
    input.type_msg = eMessageBox::InputField;
    input.inputfield = "type a name";
    std::string typed;
    // Reads the field inside the callback, which shows that the text is still there when the
    // answer arrives.
    input.onResult = [&](bool) { typed = Box().Get_Inputfield()->GetText(); };
    Box().AddMessage(std::move(input));
    EXPECT_TRUE(Box().content_inputfield->ActiveSelf());
    EXPECT_FALSE(Box().content_normal->ActiveSelf());
    EXPECT_EQ(Box().text_inputfield->text, "type a name");
    Box().inputField->SetText("Bram");
    // A record added while it is shown shows the head again: the typing is gone.
    Box().AddMessage(Record("later"));
    EXPECT_EQ(Box().inputField->GetText(), "");
    Box().inputField->SetText("Juniper");
    // The text has to be typed after "later" was added, since adding it cleared the field.
    DialogReader::Answer();
    EXPECT_EQ(typed, "Juniper");

    Data picture = Record("picture");
    picture.type_msg = eMessageBox::Thumbnail;
    picture.key_thumbnail = "GUI/Icons/Shop/Diamond.png";
    // Queued behind "later", so the thumbnail area appears only after that record is answered.
    Box().AddMessage(std::move(picture));
    DialogReader::Answer();  // "later"
    EXPECT_TRUE(Box().content_thumbnail->ActiveSelf());
    // Only the body area of the current kind is active; this one was never asked for.
    EXPECT_FALSE(Box().content_slider->ActiveSelf());
    ASSERT_NE(Box().image_thumbnail->sprite, nullptr);
    EXPECT_EQ(DialogReader::Read()->text, "text of picture");
}

TEST_F(MessageBoxTest, ItIsTheServerClientsAlertsAndTheDataFatalBoxUntilItGoes) {
    // Creating the box registers it with both hooks, so this must come before they are used.
    Box();
    bool quit = false;
    // The arguments are the message term, the value for its {0}, the title term and the confirm
    // term. The translation "Update to {0}" with "201" reads "Update to 201".
    RestAPIHooks::ServerAlerts().AddConfirmMessageFormat("SystemAlert/Toast_AppUpdate", "201", "SystemAlert/Title", "",
                                                         [&](bool) { quit = true; });
    auto update = DialogReader::Read();
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(update->text, "Update to 201");
    EXPECT_EQ(update->buttons[0].label, Text("SystemText/MsgBox_Confirm"));  // empty term: defaults
    DialogReader::Answer();
    EXPECT_TRUE(quit);

    bool answered = false;
    StaticDataFatalBox::AddDataErrorMessage([&](bool result) { answered = result; });
    auto fatal = DialogReader::Read();
    ASSERT_TRUE(fatal.has_value());
    EXPECT_EQ(fatal->text, Text("SystemAlert/SDDataError"));
    EXPECT_FALSE(answered);  // waits for the player, unlike the headless box
    DialogReader::Answer();
    EXPECT_TRUE(answered);

    // Once the box is gone the headless defaults are back.
    engine::Destroy(Box().GetGameObject());
    // The step lets the destruction take effect, and with it the return to the default hooks.
    Step();
    ExpectError("SystemAlert/SDDataError");
    answered = false;
    StaticDataFatalBox::AddDataErrorMessage([&](bool result) { answered = result; });
    // The headless box answers true within the call, with nobody to press a button.
    EXPECT_TRUE(answered);
    RestAPIHooks::ServerAlerts().AddReconnectMessage();
    // The headless reconnect alert does not request a restart, whereas the dialog does once it is
    // answered.
    EXPECT_FALSE(engine::Application::IsRestartRequested());
}

}  // namespace
}  // namespace plumvale::test
