// TestLoadScreen: the timed hold of one overlay ticket.
#include "ui/TestLoadScreen.h"

#include "core/PrintLog.h"
#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale {

// A coroutine that keeps a ticket for a random time and then returns it; the ticket is taken by
// value so that its text survives the wait.
engine::Routine TestLoadScreen::Loop(std::string ticket) {
    PrintLog::Log("Loop Start : " + ticket);
    const int seconds = engine::Random::Range(3, 10);
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    PrintLog::Log("Loop End : " + ticket);
    // Asked for only after the wait, since the overlay may have gone meanwhile.
    if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) overlay->ReturnTicket(ticket);
}

}  // namespace plumvale
