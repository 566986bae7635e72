// The mailbox entry built from a server mail.
#include "player/MailData.h"

#include "gamedata/definitions/GoodsData.h"
#include "protocol/Messages.h"

namespace plumvale {

MailData::MailData(const pt::PtUserMail& mail)
    : id(mail.id()),
      title(mail.title()),
      msg(mail.message()),
      expireAt(mail.expireat()),
      goods(std::make_shared<const GoodsInfo::GoodsData>(mail.goodspack())),
      type(static_cast<MailType>(mail.type())) {}

}  // namespace plumvale
