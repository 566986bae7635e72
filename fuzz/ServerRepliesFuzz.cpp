// Fuzz target: game-server reply bodies through the parse helpers, applied to the player state.
//
// Input: a selector byte (which reply type), a quantity byte (bundles of a goods reply, runs asked
// of a sweep, units of a purchase or a sale), then the body. The sample data is loaded, as the client has it when
// replies arrive; each input starts from a fresh player copy. The check-in and advertisement replies go
// to the screens that apply them, made from their templates and run until their popups have shown; so do
// the draw replies, through the gacha screen's tabs (no presentation in the scene).
#include <cstddef>
#include <cstdint>

#include "assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "fuzz/support/FuzzSupport.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/StaminaProgressbar.h"
#include "lobby/UIPopup_QuickClear.h"
#include "player/PlayerStateHooks.h"
#include "player/UserDataManager.h"
#include "protocol/LogText.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "shop/PlayerServiceComponentTypes.h"
#include "shop/ShopComponentTypes.h"
#include "shop/UIPanel_AdsCenter.h"
#include "shop/UIPanel_Gacha.h"
#include "shop/UIPopup_AttendanceCheck.h"

namespace {

using namespace plumvale;
using GoodsInfo::GoodsData;

// The read-only views screens take of the player state after a reply.
void ReadViews(const UserDataManager& user) {
    const GameDataManager& data = *GameDataManager::Instance();
    for (const auto& record : user.characters) {
        if (record == nullptr) continue;
        for (int stat = 0; stat <= static_cast<int>(CharacterDatas::Stats::None); ++stat) {
            (void)record->Get_Stats(static_cast<CharacterDatas::Stats>(stat), 1 + stat % 3);
        }
        (void)record->Calc_Overall(1);
        (void)record->Get_CostumeName();
        (void)record->GetCurrentCostumeID();
        (void)record->GetCharacterActiveSkillDesc(record->activeskill_level);
        (void)record->Get_ArtifactStatDesc(-10);  // the record's own artifact levels
        (void)record->Get_ArtifactSkillDesc(-10);
        (void)record->Get_CharacterPieceStatDesc(record->characterpiece_level);
        (void)record->Get_CharacterPieceSkillDesc(record->characterpiece_level);
        (void)record->Get_CharacterAffinityDesc(record->affinity_level);
        (void)user.FindOwnedCostumes(record->id);
    }
    for (int condition = 0; condition <= 16; ++condition) {
        (void)user.GetAchievementCount(static_cast<UserDataManager::ConditionType>(condition));
    }
    if (const auto* rows = data.Get_AllAchievemnetList()) {
        std::vector<const SD_AchievementInfo::RowData*> list;
        for (const auto& row : *rows) list.push_back(&row);
        UserDataManager::IsCompletedAchievementExist(user.Get_AchievemnetDataList(list));
    }
}

/// The screen of `address` on a fresh object, run with `apply` and for two seconds of frames (the
/// stamp's landing, the reward popup), then destroyed.
template <class Screen, class Apply>
void OnScreen(const char* address, Apply apply) {
    RegisterPlayerServiceComponentTypes();
    RegisterShopComponentTypes();
    engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address);
    Screen* screen = object != nullptr ? object->GetComponent<Screen>() : nullptr;
    if (screen != nullptr) {
        apply(*screen);
        for (int frame = 0; frame < 64; ++frame) engine::Engine::Current().Tick(1.0 / 32.0);
    }
    if (object != nullptr) engine::Destroy(*object);
    engine::Engine::Current().Tick(1.0 / 32.0);
}

template <typename Reply>
std::optional<Reply> Parse(std::string_view body) {
    std::optional<Reply> reply = ParseMessage<Reply>(body);
    if (reply) (void)LogText(*reply);
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plumvale::fuzz::KeepStateAcrossInputs(argc, argv);
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const std::int64_t qty = static_cast<std::int8_t>(input.Byte());
    const std::string_view body = input.Rest();

    fuzz::SampleDataProcess();
    PlayerStateHooks::Register();
    // A fresh player copy and empty local settings for every input.
    UserDataManager::Instance().Destroy();
    engine::PlayerPrefs::Shared().DeleteAll();
    UserDataManager& user = UserDataManager::Instance();

    switch (selector % 13) {
        case 0:
            if (auto reply = Parse<pt::PtUserResp>(body)) user.Set_UserData(*reply);
            break;
        case 1:
            if (auto reply = Parse<pt::PtGoodsPackageResp>(body)) user.Add_Rewards(GoodsData(*reply), qty);
            break;
        case 2:
            if (auto reply = Parse<pt::PtStageClearRewards>(body)) {
                if (reply->has_firstclearreward()) user.Add_Rewards(GoodsData(reply->firstclearreward()));
                user.Add_Rewards(GoodsData(reply->reward()));
                user.Add_Exp(reply->exp());
            }
            break;
        case 3:
            if (auto reply = Parse<pt::PtStageQuickPassRewards>(body))
                user.Add_Rewards(GoodsData(reply->reward()), qty);
            break;
        case 5:
            // The sweep result's taking of the runs a reply to `qty` sweeps holds.
            if (auto reply = Parse<pt::PtStageQuickPassRewards>(body)) {
                UIPopup_QuickClear::ApplyRuns(UIPopup_QuickClear::HeldRuns(static_cast<int>(qty), *reply),
                                              reply->exp());
            }
            break;
        case 6:
            if (auto reply = Parse<pt::PtStaminaResult>(body)) StaminaProgressbar::ApplyRecharge(*reply);
            break;
        case 4:
            if (auto reply = Parse<pt::PtAchievementResult>(body)) user.Add_Rewards(GoodsData(reply->reward()));
            break;
        case 7:
            // A purchase as the shop credits it: a product's goods per unit, what was drawn once.
            if (auto reply = Parse<pt::PtGachaCharacterResult>(body)) {
                const auto products =
                    GameDataManager::Instance()->Get_ShopItemListByCategory(SD_ShopItemInfo::Category::WealthShop);
                if (!products.empty()) {
                    const auto& product = *products[static_cast<std::size_t>(qty & 0x7f) % products.size()];
                    user.Pay_CurrencyValue(static_cast<GoodsInfo::GoodsType>(product.PriceType()), qty);
                    user.Add_Rewards(product.Goods(), qty);
                }
                GoodsData drawn;
                drawn.Characters.assign(reply->characters().begin(), reply->characters().end());
                drawn.StarCandy = reply->starcandy();
                user.Add_Rewards(drawn);
            }
            break;
        case 8:
            // A sale as the inventory applies it: the units taken, the reply's value credited.
            if (auto reply = Parse<pt::PtIntResp>(body)) {
                const auto sold = static_cast<GoodsInfo::GoodsType>(2 + (qty & 0x7f) % 8);
                user.Add_CurrencyValue(sold, -qty);
                user.Set_MaterialItemQty("mat_ore", -qty);
                user.Add_CurrencyValue(GoodsInfo::GoodsType::Gold, reply->value());
            }
            break;
        case 9:
            if (auto reply = Parse<pt::PtAttendResult>(body)) {
                OnScreen<UIPopup_AttendanceCheck>(
                    "GUI/Prefabs/Attendance/UIPopup_AttendanceCheck.prefab",
                    [&](UIPopup_AttendanceCheck& popup) { popup.Resp_AttendanceCheck(*reply); });
            }
            break;
        case 11:
            // A character draw of `qty` (negative: free, no one-more) paid in diamonds.
            if (auto reply = Parse<pt::PtGachaCharacterResult>(body)) {
                user.diamond.value(5000);
                OnScreen<UIPanel_Gacha>("GUI/Prefabs/Gacha/UIPanel_Gacha.prefab", [&](UIPanel_Gacha& screen) {
                    screen.Open();
                    if (Gacha_Character* tab = screen.gacha_character.Get())
                        tab->ResultGacha(*reply, qty < 0, qty >= 0, nullptr, GoodsInfo::GoodsType::Diamond, qty);
                });
            }
            break;
        case 12:
            if (auto reply = Parse<pt::PtGachaStarCandyResult>(body)) {
                user.starcandy.value(500);
                user.ownedcharactercostumes = {"cos_bramble_summer", "cos_quill_winter"};
                OnScreen<UIPanel_Gacha>("GUI/Prefabs/Gacha/UIPanel_Gacha.prefab", [&](UIPanel_Gacha& screen) {
                    screen.Open("StarCandy", 0);
                    if (Gacha_StarCandy* tab = screen.gacha_starcandy.Get())
                        tab->Response_Draw(*reply, GoodsInfo::GoodsType::StarCandy, qty);
                });
            }
            break;
        default:
            if (auto reply = Parse<pt::PtAdResult>(body)) {
                user.adcenterdata.viewcount = qty;
                OnScreen<UIPanel_AdsCenter>("GUI/Prefabs/AdsCenter/UIPanel_AdsCenter.prefab",
                                            [&](UIPanel_AdsCenter& panel) {
                                                panel.Set();
                                                panel.ResultSucceed(*reply);
                                            });
            }
            break;
    }
    ReadViews(user);
    return 0;
}
