// One mailbox entry.
#pragma once

#include <cstdint>
#include <string>

namespace plumvale {

/// A mail of the player's mailbox. `id` is the mail's identity across server replies.
/// The goods bundle and the construction from the wire record join with the player state.
class MailData {
public:
    enum class MailType { Event = 0, System = 1 };

    std::int32_t id = 0;
    std::string title;
    std::string msg;
    /// Expiry moment as the server sends it.
    std::int64_t expireAt = 0;
    MailType type = MailType::Event;
};

}  // namespace plumvale
