// The ticket count behind the full-screen loading overlay.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChangeEvent.h"
#include "core/Singleton.h"

namespace plumvale {

/// Whoever starts long work (a server request, a scene load) takes a ticket and returns it
/// when done; the overlay is open, and blocks all input, exactly while a ticket is out. The
/// overlay's visuals (`UINetworkLoadScreen`) read `isOpen` / `blocksInput` and listen to
/// `OnChecked`, which runs after every re-evaluation. Main thread only.
class LoadTicketCounter : public Singleton<LoadTicketCounter> {
    friend class Singleton<LoadTicketCounter>;

public:
    /// Hands out a new ticket (a GUID in its 36-character text form) and opens the overlay.
    std::string IssueTicket();

    /// Removes the first ticket equal to `ticket`; an unknown or already returned ticket is no
    /// error. The overlay closes when no ticket is left.
    void ReturnTicket(std::string_view ticket);

    /// Re-evaluates `isOpen` and `blocksInput` from the tickets, then runs `OnChecked`.
    void CheckTickets();

    bool isOpen() const { return open_; }
    bool blocksInput() const { return open_; }
    /// Tickets now out, in the order issued.
    const std::vector<std::string>& tickets() const { return tickets_; }
    std::size_t TicketCount() const { return tickets_.size(); }

    ChangeEvent& OnChecked() { return onChecked_; }

protected:
    LoadTicketCounter() = default;

private:
    std::vector<std::string> tickets_;
    bool open_ = false;
    ChangeEvent onChecked_;
};

}  // namespace plumvale
