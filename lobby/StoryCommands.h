// The game's own commands of the story runtime: the nickname box of a new player, the hand-over
// of control between a script and the tutorial's steps with their cut-out mask, and the end of
// the runtime from a script.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/story/StoryCommand.h"
#include "protocol/Messages.h"

namespace plumvale {

/// What the commands share: the continue marker and the printer's visibility, awaited.
class GameStoryCommand : public engine::StoryCommand {
protected:
    /// Hides the continue marker, then lets taps through it and makes it not interactable.
    engine::Task<void> HideContinueMarker();
    /// Shows the continue marker, then makes it catch taps and interactable again.
    engine::Task<void> ShowContinueMarker();
    /// Fades the printer to `visible`; at once without a printer.
    engine::Task<void> ChangePrinterVisibility(bool visible);
};

/// "@SetNickName": pauses the script and asks for the nickname; a name the server takes goes to
/// the player, the "UserName" variable and the script, which then goes on. The command itself
/// ends once the box is open; the box keeps the command alive.
class SetNickName final : public GameStoryCommand, public std::enable_shared_from_this<SetNickName> {
public:
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
    /// Opens the nickname box (the argument is not used).
    void ShowNicknameChangePanel(bool);
    /// The box's answer: an empty name opens the box again, any other is sent.
    void ResultChangeNickname(bool result);
    /// The server's answer: a refusal shows its alert and opens the box again.
    void CallbackChangeNickName(const pt::PtResponse& reply);

private:
    engine::Task<void> ReopenAfterReauthorization();
    std::string typed_;
};

/// "@SwitchToNaniMode": gives control back to the script: input on, continue marker and printer
/// back, waiting-for-input off. Code also runs one unawaited (engine::StoryEngine::Execute).
class SwitchToNaniMode final : public GameStoryCommand {
public:
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
};

/// "@SwitchToTutorialMode": hands control to the current tutorial step, the mask darkening the
/// screen; optionally pauses the script, takes its input and printer away and shows the tap
/// pointer at the mask's hole moved by (x, y).
class SwitchToTutorialMode final : public GameStoryCommand {
public:
    bool input = false;
    bool printer = true;
    bool waitForInput = false;
    bool clickUI = false;
    float x = 0.0f;
    float y = 0.0f;
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
};

/// "@DestroyNani": stops the script and destroys the runtime once its initialisation is done.
class DestroyNani final : public GameStoryCommand {
public:
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
};

/// "@CompleteStep": completes the current tutorial step, lets the script go on, brings the
/// printer back and hides the tap pointer.
class CompleteStep final : public GameStoryCommand {
public:
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
};

/// "@SetHole": the mask shown without a hole (`isOn`) or closed, optionally the script's input
/// taken away, the printer shown or hidden.
class SetHole final : public GameStoryCommand {
public:
    bool isOn = false;
    bool input = false;
    bool printer = true;
    engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
};

/// Registers the six commands with the runtime's command table (replacing earlier ones).
void RegisterStoryCommands();

}  // namespace plumvale
