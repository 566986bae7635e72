// One mailbox entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace com::norventas::plumvale {
class PtUserMail;
}

namespace plumvale {

namespace GoodsInfo {
class GoodsData;
}

/// A mail of the player's mailbox. `id` is the mail's identity across server replies. Mails
/// are shared objects (see BV_MailData) and are not changed once built.
class MailData {
public:
    enum class MailType { Event = 0, System = 1 };

    /// An empty mail (no goods bundle); the mailbox itself only holds mails from the server.
    MailData() = default;
    /// The mailbox entry of a server mail: texts as they came, the attached goods as a new
    /// bundle. A mail without a goods package gets an empty bundle; a type number other than
    /// 0 and 1 is kept as it came. Defined with the player state (library game_core_player),
    /// which links the goods bundles.
    explicit MailData(const com::norventas::plumvale::PtUserMail& mail);

    std::int32_t id = 0;
    std::string title;
    std::string msg;
    /// Expiry moment as the server sends it.
    std::int64_t expireAt = 0;
    /// The attached goods, shown as icons; never null for a mail from the server. The goods a
    /// claim grants come from the claim's reply, not from here.
    std::shared_ptr<const GoodsInfo::GoodsData> goods;
    MailType type = MailType::Event;
};

}  // namespace plumvale
