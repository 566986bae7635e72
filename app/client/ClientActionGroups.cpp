// The list of the client program's action groups.
#include "app/client/ClientActions.h"

// The groups in the order a run asks them, one line a group: the group's own file defines
// `std::unique_ptr<ActionGroup> Make<Name>Actions()`.
#define PLUMVALE_CLIENT_ACTION_GROUPS(GROUP) \
    GROUP(Launcher)                          \
    GROUP(Party)                             \
    GROUP(Character)                         \
    GROUP(Collection)                        \
    GROUP(Lobby)                             \
    GROUP(Shop)                              \
    GROUP(Gacha)                             \
    GROUP(Reveal)                            \
    GROUP(Story)                             \
    GROUP(Battle)                            \
    GROUP(Tutorial)                          \
    GROUP(PlayerService)

namespace plumvale::client {

#define PLUMVALE_DECLARE_GROUP(name) std::unique_ptr<ActionGroup> Make##name##Actions();
PLUMVALE_CLIENT_ACTION_GROUPS(PLUMVALE_DECLARE_GROUP)
#undef PLUMVALE_DECLARE_GROUP

std::vector<std::unique_ptr<ActionGroup>> MakeActionGroups() {
    std::vector<std::unique_ptr<ActionGroup>> groups;
#define PLUMVALE_MAKE_GROUP(name) groups.push_back(Make##name##Actions());
    PLUMVALE_CLIENT_ACTION_GROUPS(PLUMVALE_MAKE_GROUP)
#undef PLUMVALE_MAKE_GROUP
    return groups;
}

}  // namespace plumvale::client
