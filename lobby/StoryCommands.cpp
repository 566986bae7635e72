// The game's own story commands.
#include "lobby/StoryCommands.h"

#include <utility>

#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/Wait.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryPrinterPanel.h"
#include "engine/text/Localization.h"
#include "lobby/MyClickUI.h"
#include "lobby/StoryRuntime.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/LobbyHub.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

using engine::StoryEngine;

// Runs the story script's own commands, which pass control back and forth between a script and
// either the nickname box or the tutorial. Control rests on flags in StoryEngine:
// waiting-for-input holds the script, and input processing decides whether its taps count.
// SetNickName sets both and ends while its box is open; the server's acceptance later runs
// SwitchToNaniMode, which restores them. SwitchToTutorialMode pauses the script only on request,
// and CompleteStep or SwitchToNaniMode releases it. Commands are reached by name, so
// RegisterStoryCommands must have run before a script uses them.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// A task with no work in it, for CompleteStep, which is a plain function: it acts during the call
// and still has to return something awaitable.
engine::Task<void> Done() {
    return engine::LambdaTask([]() -> engine::Task<void> { co_return; });
}

/// The tutorial's step calls need a running tutorial; without one they are skipped.
bool RunningTutorial(const char* command) {
    if (TutorialHooks::TutorialManager().HasCurrentTutorial()) return true;
    PrintLog::LogWarning(std::string("[Story] ") + command + ": no tutorial is running; the step is skipped");
    return false;
}

}  // namespace

// ---- Shared steps ------------------------------------------------------------------------------

engine::Task<void> GameStoryCommand::HideContinueMarker() {
    // Held as a Ref because the marker can be destroyed while the change is awaited; it is fetched
    // again through Get() before its group is touched.
    engine::Ref<engine::StoryContinueMarker> marker = StoryEngine::ContinueMarker();
    if (!marker) co_return;
    co_await marker->ChangeVisibilityAsync(false);
    if (engine::StoryContinueMarker* live = marker.Get()) {
        if (engine::CanvasGroup* group = live->Group()) {
            // Set after the awaited change, so that these two values are the last ones written.
            group->blocksRaycasts = false;
            group->interactable = false;
        }
    }
}

engine::Task<void> GameStoryCommand::ShowContinueMarker() {
    engine::Ref<engine::StoryContinueMarker> marker = StoryEngine::ContinueMarker();
    if (!marker) co_return;
    // The flags follow the awaited change here too, so the marker is made tappable only once it
    // has been shown.
    co_await marker->ChangeVisibilityAsync(true);
    if (engine::StoryContinueMarker* live = marker.Get()) {
        if (engine::CanvasGroup* group = live->Group()) {
            group->blocksRaycasts = true;
            group->interactable = true;
        }
    }
}

engine::Task<void> GameStoryCommand::ChangePrinterVisibility(bool visible) {
    engine::Ref<engine::StoryPrinterPanel> printer = StoryEngine::Printer();
    if (!printer) co_return;
    // Nothing uses the printer after this await, so unlike the marker it needs no second check.
    co_await printer->ChangeVisibilityAsync(visible);
}

// ---- SetNickName -------------------------------------------------------------------------------

engine::Task<void> SetNickName::ExecuteAsync(engine::CancellationToken) {
    // Held by the box's answer from here on, after the runtime lets go of the command.
    const std::shared_ptr<SetNickName> self = shared_from_this();
    // Both flags are set before the first await, so the script is already held and its input off
    // while the marker and printer fade. They stay that way after this command ends, until
    // SwitchToNaniMode runs.
    StoryEngine::SetWaitingForInput(true);
    StoryEngine::SetInputProcessing(false);
    co_await HideContinueMarker();
    co_await ChangePrinterVisibility(false);
    PlayLobbyMusic();
    ShowNicknameChangePanel(true);
}

void SetNickName::ShowNicknameChangePanel(bool) {
    MessageBox::MessageData box;
    box.type = eMessageBoxType::Confirm;
    box.type_msg = eMessageBox::InputField;
    box.title = Tr("MessageBox/Title_CreatNickname");
    box.msg = Tr("MessageBox/Desc_CreatNickname");
    box.inputfield = Tr("MessageBox/Desc_InputNickname");
    // The callback owns the command through a shared pointer, so the command must itself be held
    // by a shared_ptr when the box is opened. A plain `this` would dangle once the runtime has
    // dropped the command.
    box.onResult = [self = shared_from_this()](bool result) { self->ResultChangeNickname(result); };
    MessageBox::Instance()->AddMessage(std::move(box));
}

void SetNickName::ResultChangeNickname(bool result) {
    if (!result) return;
    // A missing input field is treated like an empty text: both open the box again, and no request
    // is sent.
    engine::InputField* input = MessageBox::Instance()->Get_Inputfield();
    const std::string typed = input != nullptr ? input->GetText() : std::string();
    if (typed.empty()) {
        ShowNicknameChangePanel(true);
        return;
    }
    // Kept in the command because the success path takes the name from here and not from the
    // reply.
    typed_ = typed;
    pt::PtString request;
    request.set_value(typed);
    // The request's callback holds the command too, covering the time between the closed box and
    // the server's answer.
    RestAPIRequest::Instance()->Req_ChangeNickname(
        request, [self = shared_from_this()](const pt::PtResponse& reply) { self->CallbackChangeNickName(reply); },
        true, false);
}

// Only SUCCEED releases the script. With any other code the nickname and the script variable stay
// untouched and the script remains paused while the player tries again.
void SetNickName::CallbackChangeNickName(const pt::PtResponse& reply) {
    if (reply.code() != pt::SUCCEED) {
        RestAPIRequest* client = RestAPIRequest::Instance();
        client->ErrorAlert(reply.code(), [self = shared_from_this()](bool) { self->ShowNicknameChangePanel(false); });
        // The silent re-authorization calls no follow-up: the box comes back once it is done,
        // or the script would stay paused.
        if (reply.code() == pt::TokenExpired) {
            engine::Task<void> reopen = ReopenAfterReauthorization();
            // The coroutine works on this object and nobody awaits it after Forget, so the task
            // itself has to own the command until the wait is over.
            reopen.KeepAlive(shared_from_this());
            reopen.Forget();
        }
        return;
    }
    UserDataManager::Instance().nickname.value(typed_);
    // The runtime may be gone by the time the reply arrives, hence the check. The variable is
    // written before the script is released below, so the lines that follow the command read the
    // new name.
    if (StoryEngine::IsInitialized()) StoryEngine::SetStringVariable(kStoryUserNameVariable, typed_);
    if (LobbyHub* hub = FindLobbyHub()) hub->OpenMainCanvas();
    // The paused script cannot reach a command of its own to resume, so the hand-back is executed
    // from code, without waiting for it to end.
    StoryEngine::Execute(std::make_shared<SwitchToNaniMode>()).Forget();
    TutorialHooks::TutorialHole().OffMask();
}

engine::Task<void> SetNickName::ReopenAfterReauthorization() {
    // Waits for the re-authorization and also for the requests still pending. A client that no
    // longer exists counts as finished; otherwise this wait would not end.
    co_await engine::WaitUntil([] {
        const RestAPIRequest* client = RestAPIRequest::Instance();
        return client == nullptr || (!client->IsReauthorizing() && client->PendingCount() == 0);
    });
    ShowNicknameChangePanel(false);
}

// ---- SwitchToNaniMode --------------------------------------------------------------------------

engine::Task<void> SwitchToNaniMode::ExecuteAsync(engine::CancellationToken) {
    // Undoes SetNickName's preparation. The waiting flag is cleared last, so the script does not
    // move on before its marker and printer are back.
    StoryEngine::SetInputProcessing(true);
    co_await ShowContinueMarker();
    // Fetched after the await and used without another suspension, so a raw pointer is enough
    // here.
    if (engine::StoryPrinterPanel* printer = StoryEngine::Printer()) {
        printer->SetActive(true);
        printer->SetInteractable(true);
    }
    StoryEngine::SetWaitingForInput(false);
}

// ---- SwitchToTutorialMode ----------------------------------------------------------------------

engine::Task<void> SwitchToTutorialMode::ExecuteAsync(engine::CancellationToken) {
    TutorialHooks::TutorialHole().OffMask();
    // Nothing in this command clears the flag again: the script stays held until CompleteStep or
    // SwitchToNaniMode.
    if (waitForInput) StoryEngine::SetWaitingForInput(true);
    // `input` set to true takes the input away. With all defaults neither this block, the pause,
    // the printer fade nor the pointer applies: only the mask changes and the current step plays.
    if (input) {
        StoryEngine::SetInputProcessing(false);
        co_await HideContinueMarker();
    }
    // `printer` can only hide here; true leaves the printer as it is, whereas SetHole fades it in.
    if (!printer) co_await ChangePrinterVisibility(false);
    if (RunningTutorial("SwitchToTutorialMode")) TutorialHooks::TutorialManager().PlayCurrentStep();
    if (clickUI) {
        if (MyClickUI* pointer = StoryEngine::GetUI<MyClickUI>()) {
            pointer->Show();
            pointer->OnShowOn(x, y);
        } else {
            PrintLog::LogWarning("[Story] SwitchToTutorialMode: the runtime has no tap pointer");
        }
    }
}

// ---- DestroyNani -------------------------------------------------------------------------------

engine::Task<void> DestroyNani::ExecuteAsync(engine::CancellationToken) {
    // Stopping and destroying wait for the initialisation, so a script that ends the runtime early
    // does not tear it down half built.
    co_await StoryEngine::WaitForInitializationAsync();
    StoryEngine::Stop();
    StoryEngine::Destroy();
}

// ---- CompleteStep ------------------------------------------------------------------------------

engine::Task<void> CompleteStep::ExecuteAsync(engine::CancellationToken) {
    // The step is completed before the script is released, so the script's next commands find the
    // tutorial already past it.
    if (RunningTutorial("CompleteStep")) TutorialHooks::TutorialManager().CompleteCurrentStep();
    // Done even when no tutorial is running, so that a script paused for a step is not left
    // hanging. Input processing is not restored here; among these commands only SwitchToNaniMode
    // turns it on.
    StoryEngine::SetWaitingForInput(false);
    if (engine::StoryPrinterPanel* printer = StoryEngine::Printer(); printer != nullptr && !printer->IsActive()) {
        printer->SetActive(true);
    }
    if (MyClickUI* pointer = StoryEngine::GetUI<MyClickUI>(); pointer != nullptr && pointer->isOn) pointer->Hide();
    return Done();
}

// ---- SetHole -----------------------------------------------------------------------------------

engine::Task<void> SetHole::ExecuteAsync(engine::CancellationToken) {
    if (input) {
        StoryEngine::SetInputProcessing(false);
        co_await HideContinueMarker();
    }
    // A bare "@SetHole" has isOn false and printer true: it closes the mask, leaves the input
    // alone and shows the printer.
    if (isOn) {
        TutorialHooks::TutorialHole().OffMask();
    } else {
        TutorialHooks::TutorialHole().Close();
    }
    co_await ChangePrinterVisibility(printer);
}

// ---- Registration ------------------------------------------------------------------------------

void RegisterStoryCommands() {
    StoryEngine::RegisterCommand<SetNickName>("SetNickName");
    StoryEngine::RegisterCommand<SwitchToNaniMode>("SwitchToNaniMode");
    // The strings are the names scripts write, so renaming one breaks the scripts that use it.
    // `printer` is registered with true, matching the member's initial value; keep the two in
    // step.
    StoryEngine::RegisterCommand<SwitchToTutorialMode>("SwitchToTutorialMode")
        .Parameter("input", &SwitchToTutorialMode::input)
        .Parameter("printer", &SwitchToTutorialMode::printer, true)
        .Parameter("waitForInput", &SwitchToTutorialMode::waitForInput)
        .Parameter("clickUI", &SwitchToTutorialMode::clickUI)
        .Parameter("x", &SwitchToTutorialMode::x)
        .Parameter("y", &SwitchToTutorialMode::y);
    StoryEngine::RegisterCommand<DestroyNani>("DestroyNani");
    StoryEngine::RegisterCommand<CompleteStep>("CompleteStep");
    StoryEngine::RegisterCommand<SetHole>("SetHole")
        .Parameter("isOn", &SetHole::isOn)
        .Parameter("input", &SetHole::input)
        .Parameter("printer", &SetHole::printer, true);
}

}  // namespace plumvale
