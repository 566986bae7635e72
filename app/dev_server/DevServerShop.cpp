// The development server's shop endpoints: buying with refilling stocks, the draw product, selling.
#include <charconv>
#include <limits>

#include "app/dev_server/DevServerArea.h"
#include "app/dev_server/DevServerGachaPools.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;
using RefillType = SD_ShopItemInfo::Refill_Type;

/// The stock counters due to start again by `nowMs` cleared: daily ones from 00:00, weekly ones
/// from Monday 00:00, monthly ones from the 1st at 00:00 (local time), counted from the last
/// change of the counters (`timestamp`).
void Refill(pt::PtShopMeta& shop, std::int64_t nowMs) {
    const std::int64_t changed = shop.timestamp();
    if (changed < DevServerClock::DayStartMs(nowMs)) shop.clear_daily();
    if (changed < DevServerClock::WeekStartMs(nowMs)) shop.clear_weekly();
    if (changed < DevServerClock::MonthStartMs(nowMs)) shop.clear_monthly();
}

/// Calls `use` with the counter map of `refill` (an `OrderedMap` view); false, without calling it,
/// for a refill type that keeps no count (`Infinity`, `None`).
template <class Use>
bool WithCounters(pt::PtShopMeta& shop, RefillType refill, Use&& use) {
    switch (refill) {
        case RefillType::Daily:
            use(OrderedMap(shop.mutable_daily()));
            return true;
        case RefillType::Weekly:
            use(OrderedMap(shop.mutable_weekly()));
            return true;
        case RefillType::Monthly:
            use(OrderedMap(shop.mutable_monthly()));
            return true;
        case RefillType::OneTime:
            use(OrderedMap(shop.mutable_onetime()));
            return true;
        default:
            return false;
    }
}

/// A price text: a whole number of at least 0; none for anything else.
std::optional<std::int64_t> PriceOf(const std::string& text) {
    std::int64_t price = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || price < 0) return std::nullopt;
    return price;
}

/// POST "/api/game/shop/buy" with `PtShopReq` {shop item id, quantity}: a product of the shop
/// table in a category (`InvalidRequest` when unknown, of category None, with a price that is no
/// whole number of at least 0, or for a quantity below 1), its price x quantity taken in its
/// currency (`NotEnoughWealth`), within its stock when `maxstock` is above 0 and it refills
/// (Daily, Weekly, Monthly, OneTime: `LimitOver`), never a character the player holds
/// (`AlreadyHaveCharacter`); its goods credited quantity times and the quantity counted in its
/// refill type's map of `bizMeta.shop`. A product with a `gachaid` also draws one character of
/// that pool of "dev_server/gacha.json" (see `DrawCharacters`), once whatever the quantity,
/// answered in `PtGachaCharacterResult` and kept as `gachaResult` until POST
/// "/api/game/shop/gacha/reset" clears it. Counters refill by the server's clock (see `Refill`),
/// also in the user-info reply.
///
/// POST "/api/game/shop/sell" with `PtShopReq` {material id or wealth type name, quantity}: the
/// item's `price` x quantity credited in its `pricetype` as `PtIntResp` {0, that amount}, the
/// quantity taken; `InvalidRequest` when unknown, unsellable (`pricetype` None) or for a quantity
/// below 1, `NotEnoughItem` when fewer are held, `LimitOver` when the amount passes 32 bits.
class ShopArea final : public DevServerArea {
public:
    explicit ShopArea(DevServerContext& context) : context_(context) {
        context.userInfoSections.push_back([this](pt::PtUserResp& reply) {
            if ((reply.contain() & pt::BizMeta) != 0) {
                Refill(*reply.mutable_bizmeta()->mutable_shop(), context_.clock.NowMs());
            }
        });
    }

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtShopReq>(
            "POST", "/api/game/shop/buy",
            [this](const pt::PtShopReq& order, const DevServerRequest&) { return Buy(order); });
        routes.AddGame<pt::PtShopReq>(
            "POST", "/api/game/shop/sell",
            [this](const pt::PtShopReq& order, const DevServerRequest&) { return Sell(order); });
        routes.AddGame("POST", "/api/game/shop/gacha/reset", [this](const DevServerRequest&) {
            Outcome outcome = context_.player.Change([](PlayerState::Draft& draft) {
                draft.Player().mutable_bizmeta()->mutable_shop()->clear_gacharesult();
                return Outcome();
            });
            if (!outcome) return DevServerReply::Refused(outcome);
            pt::PtResponse reply;
            reply.set_code(pt::SUCCEED);
            return DevServerReply::Protobuf(reply);
        });
    }

private:
    DevServerReply Buy(const pt::PtShopReq& order) {
        const SD_ShopItemInfo::RowData* product = context_.tables.RowOf<SD_ShopItemInfo>(order.itemid());
        if (product == nullptr || product->Category() == SD_ShopItemInfo::Category::None) {
            return DevServerReply::Refused(pt::InvalidRequest, "no product " + order.itemid());
        }
        const std::optional<std::int64_t> price = PriceOf(product->Price());
        if (!price) return DevServerReply::Refused(pt::InvalidRequest, order.itemid() + " has no price");
        if (order.quantity() < 1) {
            return DevServerReply::Refused(pt::InvalidRequest, "a quantity of " + std::to_string(order.quantity()));
        }
        std::optional<GachaPools> pools;
        const CharacterPool* pool = nullptr;
        if (!product->GachaId().empty()) {
            std::string reason;
            pools = GachaPools::ReadFile(context_.dataFolder, context_.tables, &reason);
            if (!pools) return DevServerReply::Refused(pt::InternalServerError, reason);
            pool = pools->Characters(product->GachaId());
            if (pool == nullptr)
                return DevServerReply::Refused(pt::InvalidData, "no character pool " + product->GachaId());
        }

        pt::PtGachaCharacterResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            const std::int64_t now = context_.clock.NowMs();
            pt::PtShopMeta& shop = *draft.Player().mutable_bizmeta()->mutable_shop();
            Refill(shop, now);
            const std::int32_t quantity = order.quantity();
            std::int64_t total = 0;
            if (__builtin_mul_overflow(*price, quantity, &total)) {
                return Outcome::Refuse(pt::NotEnoughWealth,
                                       "the price of " + std::to_string(quantity) + " passes 64 bits");
            }
            if (Outcome paid = draft.Take(static_cast<GoodsType>(product->PriceType()), total); !paid) return paid;

            std::int64_t bought = 0;
            const bool counted = WithCounters(shop, product->RefillType(),
                                              [&](auto counts) { bought = counts.Find(product->Id()).value_or(0); });
            if (counted && product->MaxStock() > 0 && bought + quantity > product->MaxStock()) {
                return Outcome::Refuse(pt::LimitOver, product->Id() + ": " + std::to_string(bought) + " of " +
                                                          std::to_string(product->MaxStock()) + " bought");
            }
            if (const GoodsInfo::GoodsData* goods = product->Goods()) {
                for (const std::string& id : goods->Characters) {
                    if (draft.Owns(GoodsType::Character, id)) {
                        return Outcome::Refuse(pt::AlreadyHaveCharacter, "the player has " + id);
                    }
                }
                if (Outcome credited = draft.Credit(*goods, quantity); !credited) return credited;
            }
            if (counted) {
                if (bought + quantity > std::numeric_limits<std::int32_t>::max()) {
                    return Outcome::Refuse(pt::LimitOver, product->Id() + " was bought too often to count");
                }
                WithCounters(shop, product->RefillType(), [&](auto counts) {
                    counts.Set(product->Id(), static_cast<std::int32_t>(bought + quantity));
                });
            }
            if (pool != nullptr) {
                if (Outcome drawn = DrawCharacters(draft, *pool, 1, reply); !drawn) return drawn;
                pt::PtShopGachaResult& kept = *shop.mutable_gacharesult();
                kept.set_pkgid(product->Id());
                *kept.mutable_ids() = reply.characters();
                kept.set_starcandy(reply.starcandy());
            }
            shop.set_timestamp(now);
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply Sell(const pt::PtShopReq& order) {
        const std::string& id = order.itemid();
        GoodsType kind = GoodsType::Material;
        GoodsType currency = GoodsType::None;
        std::int64_t price = 0;
        if (const auto* material = context_.tables.RowOf<SD_MaterialItemInfo>(id)) {
            currency = material->PriceType();
            price = material->Price();
        } else if (std::optional<GoodsType> wealth = TryParseMember<GoodsType>(id)) {
            const auto* row =
                context_.tables.Find<SD_WealthInfo>([](const auto& r) { return r.Wealthtype(); }, *wealth);
            if (row == nullptr) return DevServerReply::Refused(pt::InvalidRequest, "no item " + id);
            kind = *wealth;
            currency = row->PriceType();
            price = row->Price();
        } else {
            return DevServerReply::Refused(pt::InvalidRequest, "no item " + id);
        }
        if (!PackageOf(currency, 0)) return DevServerReply::Refused(pt::InvalidRequest, id + " is not sold");
        if (order.quantity() < 1) {
            return DevServerReply::Refused(pt::InvalidRequest, "a quantity of " + std::to_string(order.quantity()));
        }

        pt::PtIntResp reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            const std::int32_t quantity = order.quantity();
            const std::int64_t held = draft.Held(kind, id);
            if (held < quantity) {
                return Outcome::Refuse(pt::NotEnoughItem, id + ": " + std::to_string(held) + " held, " +
                                                              std::to_string(quantity) + " to sell");
            }
            std::int64_t amount = 0;
            if (__builtin_mul_overflow(price, quantity, &amount) || amount > std::numeric_limits<std::int32_t>::max() ||
                amount < std::numeric_limits<std::int32_t>::min()) {
                return Outcome::Refuse(pt::LimitOver, "the sale of " + id + " passes 32 bits");
            }
            Outcome taken = kind == GoodsType::Material ? draft.TakeMaterial(id, quantity) : draft.Take(kind, quantity);
            if (!taken) return taken;
            reply.set_value(static_cast<std::int32_t>(amount));
            return draft.Credit(*PackageOf(currency, amount));
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeShopArea(DevServerContext& context) { return std::make_unique<ShopArea>(context); }

}  // namespace plumvale::devserver
