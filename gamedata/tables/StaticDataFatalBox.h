// The narrow dialog interface the static data loader needs: one fatal, localized message whose
// only button quits.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plumvale {

/// The record of one fatal dialog: a `Confirm` dialog with already translated texts.
struct StaticDataFatalMessage {
    std::string title;
    std::string msg;
    std::string confirm_name;
    /// Called with true when the button is pressed; the loader passes its quit handler.
    std::function<void(bool)> onResult;
};

/// Where the loader queues its fatal dialog. The UI registers the message box at start-up
/// (queuing a `MessageBox::MessageData` of type `Confirm` with these fields); until then the
/// headless default logs the texts at error level and answers at once, so the quit handler
/// runs. Main thread only.
class StaticDataFatalBox {
public:
    virtual ~StaticDataFatalBox() = default;

    /// Queues the dialog; pressing its one button must call `onResult(true)` once.
    virtual void AddMessage(StaticDataFatalMessage message) = 0;

    /// Queues the static data error dialog on the current box: the translations of
    /// "SystemAlert/Title", "SystemAlert/SDDataError" and "SystemText/MsgBox_Confirm".
    static void AddDataErrorMessage(std::function<void(bool)> onResult);

    /// The registered box, or the headless default.
    static StaticDataFatalBox& Current();
    /// Installs `box` (none restores the headless default).
    static void Register(std::shared_ptr<StaticDataFatalBox> box);
};

}  // namespace plumvale
