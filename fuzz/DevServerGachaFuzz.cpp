// Fuzz target: the development server's draw pool file, and the draws made from what it accepts.
//
// Input: the pool file's text, read against the sample tables. A refused file says why. From an
// accepted one, every pool a gacha item, the advertisement or the tutorial names draws ten: each
// card one of its pool's characters and each package one of its pool's, granted to the sample
// player, who then holds every character drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerGachaPools.h"
#include "app/dev_server/PlayerFixture.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using namespace plumvale;

std::unique_ptr<devserver::DevServerTables> g_tables;
pt::PtUserResp g_player;

bool InPool(const devserver::CharacterPool& pool, const std::string& id) {
    return std::any_of(pool.byGrade.begin(), pool.byGrade.end(),
                       [&](const auto& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

void DrawCharacters(const devserver::CharacterPool& pool) {
    devserver::PlayerState state(g_player, 7);
    pt::PtGachaCharacterResult reply;
    if (!state.Change(
            [&](devserver::PlayerState::Draft& draft) { return devserver::DrawCharacters(draft, pool, 10, reply); })) {
        return;  // a grant past 64 bits
    }
    if (reply.characters_size() != 10 || reply.starcandy() < 0) __builtin_trap();
    const pt::PtUserResp player = state.Player();
    for (const std::string& id : reply.characters()) {
        if (!InPool(pool, id)) __builtin_trap();
        const auto& list = player.characters().list();
        if (std::none_of(list.begin(), list.end(), [&](const auto& c) { return c.id() == id; })) __builtin_trap();
    }
}

void DrawGoods(const devserver::GoodsPool& pool) {
    devserver::PlayerState state(g_player, 7);
    pt::PtGachaStarCandyResult reply;
    if (!state.Change([&](devserver::PlayerState::Draft& draft) {
            return devserver::DrawGoods(draft, pool, 10, *g_tables, reply);
        })) {
        return;
    }
    if (reply.goodslist_size() != 10) __builtin_trap();
    for (const auto& drawn : reply.goodslist()) {
        const std::string bytes = drawn.SerializeAsString();
        if (std::none_of(pool.goods.begin(), pool.goods.end(),
                         [&](const pt::PtGoodsPackage& p) { return p.SerializeAsString() == bytes; })) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    const std::filesystem::path sample = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";
    g_tables = devserver::DevServerTables::Load(sample);
    std::optional<pt::PtUserResp> player = devserver::ReadPlayerFixtureFile(sample / "dev_server" / "player.json");
    if (!g_tables || !player) __builtin_trap();
    g_player = *player;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<devserver::GachaPools> pools =
        devserver::GachaPools::Read(std::string_view(reinterpret_cast<const char*>(data), size), *g_tables, &error);
    if (!pools) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::vector<std::string> names = {pools->AdPool(), pools->TutorialPool()};
    for (const auto& item : g_tables->Rows<SD_GachaItem>()) names.push_back(pools->PoolOf(item.Id()));
    for (const std::string& name : names) {
        if (const devserver::CharacterPool* characters = pools->Characters(name)) DrawCharacters(*characters);
        if (const devserver::GoodsPool* goods = pools->Goods(name)) DrawGoods(*goods);
    }
    return 0;
}
