// The player services' registrations with the lobby.
#include "shop/PlayerServicesLobby.h"

#include "lobby/LobbyHooks.h"
#include "shop/PlayerServiceComponentTypes.h"

namespace plumvale {

void InstallPlayerServicesInLobby() {
    RegisterPlayerServiceComponentTypes();
    LobbyHooks::AddPanel(kAttendancePopupTemplate);
}

}  // namespace plumvale
