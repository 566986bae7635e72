// The dialogs the game-server client raises, as the message box provides them.
#pragma once

#include <functional>
#include <string_view>

namespace plumvale {

/// Registered by the message box at start-up (`RestAPIHooks::SetServerAlerts`). Every call
/// queues one dialog; `onresult` receives the answer (true for confirm) and may be empty.
/// Implementations translate the terms themselves. Main thread only.
class IServerAlerts {
public:
    virtual ~IServerAlerts() = default;

    /// The standard alert for a result code: text term "SystemAlert/{0}" with the code's
    /// enumerator name (decimal digits when it has none).
    virtual void AddSystemMessage(int resultcode, std::function<void(bool)> onresult) = 0;

    /// The question offering to retry a failed request; the client runs the retry on its answer.
    virtual void AddRetrySystemMessage(int resultcode, std::function<void(bool)> onresult) = 0;

    /// The reconnect prompt; its answer restarts the application (the message box's work).
    virtual void AddReconnectMessage() = 0;

    /// A one-button confirm dialog built from three terms, e.g. the inaccessible-area notice
    /// ("SystemAlert/InaccessibleArea", "SystemAlert/Title", "UI_Lobby/Confirm"). An empty
    /// `confirmTerm` keeps the dialog's default button labels.
    virtual void AddConfirmMessage(std::string_view msgTerm, std::string_view titleTerm, std::string_view confirmTerm,
                                   std::function<void(bool)> onresult) = 0;

    /// Like AddConfirmMessage, with the translation of `msgTerm` used as a format whose {0}
    /// receives `argument`, e.g. "SystemAlert/Toast_AppUpdate" with the launching status "201".
    virtual void AddConfirmMessageFormat(std::string_view msgTerm, std::string_view argument,
                                         std::string_view titleTerm, std::string_view confirmTerm,
                                         std::function<void(bool)> onresult) = 0;
};

}  // namespace plumvale
