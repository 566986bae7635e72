// The full-screen busy overlay shown while a loading-overlay ticket is out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/ScopedSubscription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace plumvale {

/// The overlay's look is the built-in canvas "GUI/Canvas_UINetworkLoadScreen", made a child of
/// this manager's object (kept across scene loads). The tickets themselves are counted by
/// LoadTicketCounter, which the server client also takes its tickets from; the overlay follows
/// that count: visible (alpha 1) and swallowing every touch exactly while a ticket is out,
/// hidden and letting touches through otherwise, with no fade. Before the first ticket
/// operation it shows whatever the canvas asset holds. Main thread only.
class UINetworkLoadScreen : public MonoSingleton<UINetworkLoadScreen> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> obj_canvas;

    /// Instantiates the overlay canvas under this object and starts following the tickets.
    void Init() override;

    /// Hands out a new ticket (a GUID in its 36-character form) and shows the overlay.
    std::string IssueTicket();
    /// Takes back the first ticket equal to `ticket` (an unknown one is no error) and updates
    /// the overlay.
    void ReturnTicket(std::string_view ticket);
    /// Applies the ticket count to the canvas: open while any ticket is out.
    void CheckTickets();

    /// True while at least one ticket is out.
    bool isOpen() const;
    /// The tickets out now, in the order issued.
    const std::vector<std::string>& tickets() const;

private:
    ScopedSubscription checked_;
};

}  // namespace plumvale
