// The development server's gacha endpoints: paid character and star-candy draws, the
// advertisement's draw and the tutorial's.
#include "app/dev_server/DevServerArea.h"
#include "app/dev_server/DevServerGachaPools.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;

/// POST "/api/game/character/gacha" and "/api/game/star_candy/gacha" with `PtString` {gacha item
/// id}: the item's row of the gacha-item table (`InvalidRequest` when unknown, of the other type
/// or on no gacha page) draws ten when it is a page's `btn_ten`, one when its `btn_one`, from its
/// pool in "dev_server/gacha.json" (see `GachaPools`), after its `price` in `pricetype` is taken
/// (`NotEnoughWealth`). Character cards are answered as `PtGachaCharacterResult` (see
/// `DrawCharacters`) and add a mileage each; star-candy items as `PtGachaStarCandyResult` (see
/// `DrawGoods`).
///
/// POST "/api/game/ad/gacha": one card of the `ad` pool, free, once a server day by
/// `checkMeta.ad.gachaTs` (`LimitOver`), which becomes now; counted as an advertisement shown.
/// POST "/api/game/user/tutorial/complete": one card of the `tutorial` pool, free, while
/// `gameMeta.doneTutorial` is false (`InvalidRequest`), which it sets.
class GachaArea final : public DevServerArea {
public:
    explicit GachaArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtString>("POST", "/api/game/character/gacha",
                                     [this](const pt::PtString& item, const DevServerRequest&) {
                                         return Paid(GachaType::Character, item.value());
                                     });
        routes.AddGame<pt::PtString>("POST", "/api/game/star_candy/gacha",
                                     [this](const pt::PtString& item, const DevServerRequest&) {
                                         return Paid(GachaType::StarCandy, item.value());
                                     });
        routes.AddGame("POST", "/api/game/ad/gacha", [this](const DevServerRequest&) {
            return Free("ad", [this](PlayerState::Draft& draft) {
                pt::PtAdMeta& ad = *draft.Player().mutable_checkmeta()->mutable_ad();
                const std::int64_t now = context_.clock.NowMs();
                if (ad.gachats() >= DevServerClock::DayStartMs(now)) {
                    return Outcome::Refuse(pt::LimitOver, "the advertisement's draw was made today");
                }
                ad.set_gachats(now);
                draft.Count(SD_AchievementInfo::ConditionType::ShowAdsCount);
                return Outcome();
            });
        });
        routes.AddGame("POST", "/api/game/user/tutorial/complete", [this](const DevServerRequest&) {
            return Free("tutorial", [](PlayerState::Draft& draft) {
                pt::PtUserGameMeta& meta = *draft.Player().mutable_gamemeta();
                if (meta.donetutorial()) return Outcome::Refuse(pt::InvalidRequest, "the tutorial is done");
                meta.set_donetutorial(true);
                return Outcome();
            });
        });
    }

private:
    /// The cards of `item`: 10 for a page's ten-draw, 1 for its one-draw, 0 when no page of its
    /// type draws it.
    std::int32_t CardsOf(const SD_GachaItem::RowData& item) const {
        for (const auto& page : context_.tables.Rows<SD_GachaPage>()) {
            if (page.Type() != item.Type()) continue;
            if (page.Btn_Ten() == item.Id()) return 10;
            if (page.Btn_One() == item.Id()) return 1;
        }
        return 0;
    }

    DevServerReply Paid(GachaType type, const std::string& id) {
        const SD_GachaItem::RowData* item = context_.tables.RowOf<SD_GachaItem>(id);
        const std::int32_t cards = item == nullptr ? 0 : CardsOf(*item);
        if (item == nullptr || item->Type() != type || cards == 0) {
            return DevServerReply::Refused(pt::InvalidRequest, "no gacha item " + id + " of this gacha");
        }
        std::string reason;
        std::optional<GachaPools> pools = GachaPools::ReadFile(context_.dataFolder, context_.tables, &reason);
        if (!pools) return DevServerReply::Refused(pt::InternalServerError, reason);
        const std::string pool = pools->PoolOf(id);
        auto pay = [&](PlayerState::Draft& draft) { return draft.Take(item->PriceType(), item->Price()); };

        if (type == GachaType::StarCandy) {
            const GoodsPool* goods = pools->Goods(pool);
            if (goods == nullptr) return DevServerReply::Refused(pt::InternalServerError, "no pool draws " + id);
            pt::PtGachaStarCandyResult reply;
            Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
                if (Outcome paid = pay(draft); !paid) return paid;
                return DrawGoods(draft, *goods, cards, context_.tables, reply);
            });
            if (!outcome) return DevServerReply::Refused(outcome);
            reply.set_code(pt::SUCCEED);
            return DevServerReply::Protobuf(reply);
        }
        const CharacterPool* characters = pools->Characters(pool);
        if (characters == nullptr) return DevServerReply::Refused(pt::InternalServerError, "no pool draws " + id);
        pt::PtGachaCharacterResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (Outcome paid = pay(draft); !paid) return paid;
            return DrawCards(draft, *characters, cards, reply);
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    /// One free card of the pool `which` names, after `allow` accepted (and changed what it keeps).
    DevServerReply Free(const std::string& which, const std::function<Outcome(PlayerState::Draft&)>& allow) {
        std::string reason;
        std::optional<GachaPools> pools = GachaPools::ReadFile(context_.dataFolder, context_.tables, &reason);
        if (!pools) return DevServerReply::Refused(pt::InternalServerError, reason);
        const CharacterPool* characters = pools->Characters(which == "ad" ? pools->AdPool() : pools->TutorialPool());
        if (characters == nullptr) {
            return DevServerReply::Refused(pt::InternalServerError,
                                           "dev_server/gacha.json names no " + which + " pool");
        }
        pt::PtGachaCharacterResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (Outcome allowed = allow(draft); !allowed) return allowed;
            return DrawCards(draft, *characters, 1, reply);
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    /// The character draw with its mileage, one a card.
    static Outcome DrawCards(PlayerState::Draft& draft, const CharacterPool& pool, std::int32_t cards,
                             pt::PtGachaCharacterResult& reply) {
        if (Outcome drawn = DrawCharacters(draft, pool, cards, reply); !drawn) return drawn;
        pt::PtGoodsPackage mileage;
        mileage.set_mileage(cards);
        return draft.Credit(mileage);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeGachaArea(DevServerContext& context) { return std::make_unique<GachaArea>(context); }

}  // namespace plumvale::devserver
