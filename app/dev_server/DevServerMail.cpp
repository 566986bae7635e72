// The development server's gift endpoints: opening a mail, redeeming a coupon.
#include <algorithm>
#include <set>

#include "app/dev_server/DevServerArea.h"
#include "app/dev_server/DevServerCoupons.h"

namespace plumvale::devserver {
namespace {

/// The coupons the player redeemed in this run, and their types.
struct CouponUses {
    std::set<std::string> codes;
    std::set<std::string> types;
    bool operator==(const CouponUses&) const = default;
};

/// A package as the whole reply, code 0: the two share every field number but the code's.
DevServerReply Granted(const pt::PtGoodsPackage& goods) {
    std::optional<pt::PtGoodsPackageResp> reply = ParseMessage<pt::PtGoodsPackageResp>(goods.SerializeAsString());
    if (!reply) return DevServerReply::Refused(pt::InternalServerError, "the goods do not encode");
    reply->set_code(pt::SUCCEED);
    return DevServerReply::Protobuf(*reply);
}

/// POST "/api/game/mail/open" with `PtInt` {mail id}: the mail's `goodsPack` credited and
/// answered as `PtGoodsPackageResp` {0}, the mail removed from the mailbox; `MailNotFound` for an
/// id the mailbox lacks, `MailExpired` when its `expireAt` (Unix milliseconds) lies before the
/// server's now.
///
/// POST "/api/game/coupon" with `PtString` {code as typed}: the goods of that code of
/// "dev_server/coupons.json" (see `ReadCoupons`) credited and answered as `PtGoodsPackageResp`
/// {0}; `CouponInvalid` for an unknown or empty code, `CouponExpired` from its `expireAt`,
/// `CouponAlreadyUsed` when the player redeemed it, `CouponUsedType` when another of its type.
class MailArea final : public DevServerArea {
public:
    explicit MailArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtInt>(
            "POST", "/api/game/mail/open",
            [this](const pt::PtInt& mail, const DevServerRequest&) { return Open(mail.value()); });
        routes.AddGame<pt::PtString>(
            "POST", "/api/game/coupon",
            [this](const pt::PtString& code, const DevServerRequest&) { return Redeem(code.value()); });
    }

private:
    DevServerReply Open(std::int32_t id) {
        pt::PtGoodsPackage goods;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            auto& mailbox = *draft.Player().mutable_mailbox();
            auto it =
                std::find_if(mailbox.begin(), mailbox.end(), [id](const pt::PtUserMail& m) { return m.id() == id; });
            if (it == mailbox.end()) return Outcome::Refuse(pt::MailNotFound, "no mail " + std::to_string(id));
            if (it->expireat() < context_.clock.NowMs()) {
                return Outcome::Refuse(pt::MailExpired, "mail " + std::to_string(id) + " has expired");
            }
            goods = it->goodspack();
            mailbox.erase(it);
            return draft.Credit(goods);
        });
        return outcome ? Granted(goods) : DevServerReply::Refused(outcome);
    }

    DevServerReply Redeem(const std::string& code) {
        std::optional<std::string> text = ReadFile(context_.dataFolder / "dev_server" / "coupons.json");
        std::string reason = "dev_server/coupons.json cannot be read";
        std::optional<std::vector<Coupon>> coupons = text ? ReadCoupons(*text, context_.tables, &reason) : std::nullopt;
        if (!coupons) return DevServerReply::Refused(pt::InternalServerError, reason);
        auto coupon = std::find_if(coupons->begin(), coupons->end(), [&](const Coupon& c) { return c.code == code; });
        if (coupon == coupons->end()) return DevServerReply::Refused(pt::CouponInvalid, "no coupon \"" + code + "\"");
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (coupon->expireAt != 0 && coupon->expireAt < context_.clock.NowMs()) {
                return Outcome::Refuse(pt::CouponExpired, "coupon " + code + " has expired");
            }
            CouponUses& uses = draft.Keep<CouponUses>();
            if (uses.codes.contains(code))
                return Outcome::Refuse(pt::CouponAlreadyUsed, "coupon " + code + " was used");
            if (!coupon->type.empty() && !uses.types.insert(coupon->type).second) {
                return Outcome::Refuse(pt::CouponUsedType, "a coupon of type " + coupon->type + " was used");
            }
            uses.codes.insert(code);
            return draft.Credit(coupon->goods);
        });
        return outcome ? Granted(coupon->goods) : DevServerReply::Refused(outcome);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeMailArea(DevServerContext& context) { return std::make_unique<MailArea>(context); }

}  // namespace plumvale::devserver
