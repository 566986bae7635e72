// The star-candy tab: the draw and the application of its goods.
#include "shop/Gacha_StarCandy.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// The costume tickets an already owned costume turns into; 0 for anything else.
std::int32_t ExchangeOf(const GoodsInfo::Item& item, const std::vector<std::string>& owned) {
    // Draws goods for a price and turns costumes the player already owns into costume tickets.
    // Request_Draw captures currency and price and sends the id; Response_Draw pays, credits the
    // packages one by one and fills `lastItems` and `lastExchange` in step, so equal indexes
    // describe the same item. Ownership has to be tested before a package is credited, or a new
    // costume would count as a duplicate of itself. Both lists then go to the scene's
    // presentation, which credits the tickets; without one, the tab credits and logs them itself.
    if (item.type != GoodsInfo::GoodsType::Costume) return 0;
    // A costume not yet owned is kept as a costume and gives no tickets. If its row's Exchange
    // were 30, an owned one would give 30.
    if (std::find(owned.begin(), owned.end(), item.id) == owned.end()) return 0;
    const GameDataManager* tables = GameDataManager::Instance();
    const auto* row = tables != nullptr ? tables->Get_CostumeInfoById(item.id) : nullptr;
    // Also covers tables that are not loaded. The draw goes on, with this costume giving no
    // tickets.
    if (row == nullptr) {
        PrintLog::LogError("[Gacha_StarCandy] the drawn costume " + item.id + " is not in the table; no exchange");
        return 0;
    }
    return row->Exchange();
}

}  // namespace

void Gacha_StarCandy::Awake() {
    GachaPanel::Awake();
    engine::Ref<Gacha_StarCandy> self(this);
    starcandyListener_ = UserDataManager::Instance().starcandy.Subscribe([self] {
        if (Gacha_StarCandy* tab = self.Get()) tab->Set_Starcandy();
    });
    // Shows the current balance at once; the listener handles later changes.
    Set_Starcandy();
}

void Gacha_StarCandy::OnDestroy() {
    // Dropped before the base teardown so that balance changes stop reaching this tab.
    starcandyListener_.Reset();
    GachaPanel::OnDestroy();
}

IGachaDirtingCandy* Gacha_StarCandy::Presentation() {
    // Searches again only when nothing is cached or the cached object has died.
    if (!panel_gdcandy.IsAlive())
        panel_gdcandy = engine::Engine::Current().FindObjectRefOfType<IGachaDirtingCandy>(true);
    return panel_gdcandy.Get();
}

void Gacha_StarCandy::Set(PriceAction priceAction, int index) {
    // The rows must be this tab's own before the base is given `index`.
    LoadRows(GachaType::StarCandy);
    if (engine::GameObject* figure = obj_character.Get()) figure->SetActive(true);
    GachaPanel::Set(std::move(priceAction), index);
}

void Gacha_StarCandy::Close() {
    // The figure disappears at once, before the base starts closing the panel.
    if (engine::GameObject* figure = obj_character.Get()) figure->SetActive(false);
    GachaPanel::Close();
}

void Gacha_StarCandy::Set_Starcandy() {
    if (engine::Text* text = text_starcandy.Get())
        text->text = engine::NumberFormat::Format(UserDataManager::Instance().starcandy.value(), "N0");
}

void Gacha_StarCandy::Request_Draw(bool draw) {
    // Nothing is sent when the draw was declined or no id is set.
    if (!draw || curGachaID.empty()) return;
    pt::PtString request;
    request.set_value(curGachaID);
    // Copied now, because another page may have changed both values by the time the reply arrives.
    const GoodsInfo::GoodsType goods = curgoodstype;
    const std::int64_t price = curPrice;
    engine::Ref<Gacha_StarCandy> self(this);
    RestAPIRequest::Instance()->Req_GachaStarcandy(request,
                                                   [self, goods, price](const pt::PtGachaStarCandyResult& reply) {
                                                       // On failure the wallet and the last draw's lists
                                                       // stay as they were.
                                                       if (reply.code() != pt::SUCCEED) return;
                                                       if (Gacha_StarCandy* tab = self.Get())
                                                           tab->Response_Draw(reply, goods, price);
                                                   });
}

void Gacha_StarCandy::Response_Draw(const pt::PtGachaStarCandyResult& reply, GoodsInfo::GoodsType goods,
                                    std::int64_t price) {
    UserDataManager& user = UserDataManager::Instance();
    // The price is taken once for the whole reply, however many packages it holds.
    user.Pay_CurrencyValue(goods, price);
    lastItems.clear();
    lastExchange.clear();
    ++drawCount;
    for (const pt::PtGoodsPackage& package : reply.goodslist()) {
        const GoodsInfo::GoodsData bundle(package);
        const GoodsInfo::GoodsDataWithType flat(bundle);
        // Each item is paired with its own quantity, tested before its package is applied (a
        // costume drawn twice is new on its first item and owned on its second).
        for (const GoodsInfo::Item& item : flat.itemlist) {
            // Both lists grow together, which the indexing below and the presentation rely on.
            lastItems.push_back(item);
            lastExchange.push_back(ExchangeOf(item, user.ownedcharactercostumes));
        }
        // Credited only after its items were tested, so the next package sees the new ownership.
        // Two packages with the same new costume, at an Exchange of 30, give 0 and then 30.
        user.Add_Rewards(bundle, 1);
    }

    std::string shown;
    for (std::size_t i = 0; i < lastItems.size(); ++i) {
        const GoodsInfo::Item& item = lastItems[i];
        // An item with id c12, quantity 1 and 30 tickets ends in ":c12 x1 (tickets 30)"; goods
        // without an id, or with no tickets, leave those parts out.
        shown += (i == 0 ? "" : ", ") + MemberName(item.type) + (item.id.empty() ? "" : ":" + item.id) + " x" +
                 std::to_string(item.qty) +
                 (lastExchange[i] > 0 ? " (tickets " + std::to_string(lastExchange[i]) + ")" : "");
    }
    if (IGachaDirtingCandy* presentation = Presentation()) {
        engine::Ref<Gacha_StarCandy> self(this);
        // The lists are passed by value, so the presentation gets its own copies and this tab
        // keeps the last draw readable.
        presentation->Set(lastItems, lastExchange, [self] {
            if (Gacha_StarCandy* tab = self.Get()) tab->DrawGacha();
        });
        presentation->SetOneMoreQty(price);
        // Leaving here matters: the presentation credits the ticket sum itself, and going on would
        // credit it twice.
        return;
    }
    // Nothing else would credit the tickets the server granted.
    const std::int64_t tickets = std::accumulate(lastExchange.begin(), lastExchange.end(), std::int64_t{0});
    // The 64-bit start value makes the whole sum 64-bit. Quantities 0, 30 and 15 are credited as a
    // single 45; a sum of 0 leaves the wallet untouched.
    if (tickets > 0) user.Add_CurrencyValue(GoodsInfo::GoodsType::CostumeTicket, tickets);
    PrintLog::Log("[Gacha_StarCandy] drawn: " + shown);
}

void Gacha_StarCandy::OnCloned(const engine::CloneMap& map) {
    GachaPanel::OnCloned(map);
    // A copy finds its own presentation when it first draws, and starts without the source's last
    // draw.
    panel_gdcandy = nullptr;
    lastItems.clear();
    lastExchange.clear();
}

}  // namespace plumvale
