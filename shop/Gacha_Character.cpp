// The character tab: paid, advertisement and tutorial draws and their application.
#include "shop/Gacha_Character.h"

#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/TutorialManager.h"
#include "lobby/UI_Hole.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "shop/UIPanel_Shop.h"
#include "startup/AdmobManager.h"

namespace plumvale {

// Three kinds of draw meet in ResultGacha, which turns a successful server reply into player state
// and then into a presentation or a log line. The paid draw carries its currency and price along
// with the request; the advertisement and tutorial draws pass `free` and can be retried after a
// failure. Asynchronous callbacks hold a Ref to the tab and do nothing once it is gone. The
// mileage text follows its wallet through a subscription held from Awake to OnDestroy, and the
// advertisement marker follows the stored day of the last such draw.
void Gacha_Character::Awake() {
    GachaPanel::Awake();
    engine::Ref<Gacha_Character> self(this);
    mileageListener_ = UserDataManager::Instance().mileage.Subscribe([self] {
        if (Gacha_Character* tab = self.Get()) tab->Set_Mileage();
    });
    // Fills the text with the current balance at once instead of waiting for the next change.
    Set_Mileage();
}

void Gacha_Character::OnDestroy() {
    // Released before the base teardown, so no mileage change reaches a tab that is half taken
    // down.
    mileageListener_.Reset();
    GachaPanel::OnDestroy();
}

IGachaDirecting* Gacha_Character::Presentation() {
    // The cached reference is looked up again once its object has died, so a replaced presentation
    // is picked up on the next draw. The result is null when the scene has none.
    if (!panel_gd.IsAlive()) panel_gd = engine::Engine::Current().FindObjectRefOfType<IGachaDirecting>(true);
    return panel_gd.Get();
}

void Gacha_Character::Set(PriceAction priceAction, int index) {
    // The rows are loaded before the base receives `index`, and the sample is set last because it
    // reads the current page. `priceAction` is moved into the base call and must not be used after
    // it.
    LoadRows(GachaType::Character);
    GachaPanel::Set(std::move(priceAction), index);
    CheckADGacha();
    Set_Sample();
}

void Gacha_Character::OnItemValueChanged(int move) {
    GachaPanel::OnItemValueChanged(move);
    // The base handles the move first; the sample then reads whichever page is current.
    Set_Sample();
}

void Gacha_Character::Set_Sample() {
    const Page* page = CurrentPage();
    // Without a current page the sample keeps what it last showed.
    if (GachaSampleCharacter* sample = sampleCharacter.Get(); sample != nullptr && page != nullptr)
        sample->Set(page->Id());
}

void Gacha_Character::Set_Mileage() {
    if (engine::Text* text = text_mileage.Get())
        text->text = engine::NumberFormat::Format(UserDataManager::Instance().mileage.value(), "N0");
}

void Gacha_Character::SetMarker(bool on) {
    if (engine::Image* marker = image_adComplete.Get()) marker->GetGameObject().SetActive(on);
}

void Gacha_Character::CheckADGacha() {
    // A last draw from yesterday is an earlier day, so the marker is hidden; one from today is
    // not, so it is shown.
    SetMarker(!DayRule::IsEarlierDay(UserDataManager::Instance().adcenterdata.gachatimestamp));
}

// ---- Paid draw ----

void Gacha_Character::Request_Draw(bool draw) {
    // An empty id means there is no draw to ask for, so nothing is sent.
    if (!draw || curGachaID.empty()) return;
    pt::PtString request;
    request.set_value(curGachaID);
    // The reply pays for what was asked, whatever page is shown by then.
    const GoodsInfo::GoodsType goods = curgoodstype;
    const std::int64_t price = curPrice;
    engine::Ref<Gacha_Character> self(this);
    RestAPIRequest::Instance()->Req_GachaCharacter(request,
                                                   [self, goods, price](const pt::PtGachaCharacterResult& reply) {
                                                       // A failed paid draw changes nothing here: no price
                                                       // is taken, no card is added, and unlike the free
                                                       // draws no retry is offered from this callback.
                                                       if (reply.code() != pt::SUCCEED) return;
                                                       if (Gacha_Character* tab = self.Get())
                                                           tab->ResultGacha(reply, false, true, nullptr, goods, price);
                                                   });
}

// Applies the reply in a fixed order: ids are resolved, cards added, the price taken, mileage and
// star candy credited, and only then is anything shown. The balances are therefore already up to
// date when the presentation opens.
void Gacha_Character::ResultGacha(const pt::PtGachaCharacterResult& reply, bool free, bool button,
                                  std::function<void()> then, GoodsInfo::GoodsType goods, std::int64_t price) {
    const GameDataManager* tables = GameDataManager::Instance();
    std::vector<const CharacterDatas::CharacterInfo*> infos;
    for (const std::string& id : reply.characters()) {
        const CharacterDatas::CharacterInfo* info = tables != nullptr ? tables->Get_CharacterInfo(id) : nullptr;
        // An unknown id loses only its card. With ten ids and one unknown, nine cards are added,
        // while the price stays whole and the mileage still rises by ten, since it counts the
        // reply.
        if (info == nullptr) {
            PrintLog::LogError("[Gacha_Character] the drawn character " + id + " is not in the table; it is left out");
            continue;
        }
        infos.push_back(info);
    }
    UserDataManager& user = UserDataManager::Instance();
    std::vector<bool> owns;
    user.Add_CharacterWithGacha(infos, owns);
    // Guarantees one flag per card, so `owns[i]` below stays in range; a flag not filled in counts
    // as not owned.
    owns.resize(infos.size(), false);
    if (!free) user.Pay_CurrencyValue(goods, price);
    user.Add_CurrencyValue(GoodsInfo::GoodsType::Mileage, reply.characters_size());
    user.Add_CurrencyValue(GoodsInfo::GoodsType::StarCandy, reply.starcandy());

    lastDrawn.clear();
    ++drawCount;
    std::vector<const CharacterDatas::CharacterInfo*> shown;
    std::vector<bool> shownOwns;
    std::string cards;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const std::int32_t grade = infos[i]->Get_Grade();
        // Recorded before the grade check, so `lastDrawn` and the log text also hold cards the
        // presentation leaves out.
        lastDrawn.push_back({infos[i]->id, grade, owns[i]});
        cards += (i == 0 ? "" : ", ") + infos[i]->id + (owns[i] ? " (owned)" : "");
        // The presentation shows grades 1 to 3 only.
        if (grade < 1 || grade > 3) {
            PrintLog::LogError("[Gacha_Character] " + infos[i]->id + " has grade " + std::to_string(grade) +
                               "; it is not shown");
            continue;
        }
        // Card and flag are pushed together; the presentation matches them by index, so skipping
        // one without the other would shift every later flag.
        shown.push_back(infos[i]);
        shownOwns.push_back(owns[i]);
    }

    if (IGachaDirecting* presentation = Presentation()) {
        engine::Ref<Gacha_Character> self(this);
        presentation->Set(
            std::move(shown), std::move(shownOwns),
            [self] {
                if (Gacha_Character* tab = self.Get()) tab->DrawGacha();
            },
            nullptr);
        // The price is set only when the button is offered; free draws pass false and a price of 0
        // that is never displayed.
        presentation->SetActiveOneMoreButton(button);
        if (button) presentation->SetOnMoreQty(price);
    } else {
        PrintLog::Log("[Gacha_Character] drawn: " + cards + "; star candy " + std::to_string(reply.starcandy()));
    }
    // Runs right after the cards are handed over or logged, not when the presentation closes.
    if (then) then();
}

// ---- Advertisement draw ----

void Gacha_Character::OnButtonAD() {
    engine::Ref<Gacha_Character> self(this);
    AdmobManager::Instance().ShowReward([self](bool earned) {
        if (Gacha_Character* tab = self.Get()) tab->OnRespAdComplete(earned);
    });
}

void Gacha_Character::OnRespAdComplete(bool earned) {
    // An advertisement that was not earned ends here, before any request is sent.
    if (!earned) return;
    engine::Ref<Gacha_Character> self(this);
    RestAPIRequest::Instance()->Req_AdsGacha(
        [self](const pt::PtGachaCharacterResult& reply) {
            Gacha_Character* tab = self.Get();
            if (tab == nullptr) return;
            if (reply.code() == pt::SUCCEED) {
                tab->ResualtADSucceed(reply);
                return;
            }
            // The retry re-enters with `true`, so a failed request is repeated without showing the
            // advertisement again.
            RestAPIRequest::Instance()->RetryAlert(reply.code(),
                                                   RetryAction(tab, "Gacha_Character.OnRespAdComplete", [self] {
                                                       if (Gacha_Character* again = self.Get())
                                                           again->OnRespAdComplete(true);
                                                   }));
        },
        true, false);
}

void Gacha_Character::ResualtADSucceed(const pt::PtGachaCharacterResult& reply) {
    // The day of the draw, not its moment: the marker compares days.
    UserDataManager::Instance().adcenterdata.gachatimestamp = DayRule::TodayStartMs();
    // Free with price 0, so the currency passed along is never charged, and no one-more button is
    // offered.
    ResultGacha(reply, true, false, nullptr, curgoodstype, 0);
    // The timestamp was just set to today, so the marker can go on without another day comparison.
    SetMarker(true);
}

// ---- Tutorial draw ----

void Gacha_Character::TutorialGacha() {
    // Both conditions are tested again on every retry, so a retry does nothing if the tutorial has
    // stopped or been completed meanwhile.
    if (UserDataManager::Instance().tutorial || !TutorialManager::Instance().isPlaying) return;
    if (UI_Hole* mask = UI_Hole::Instance()) mask->Close();
    engine::Ref<Gacha_Character> self(this);
    RestAPIRequest::Instance()->Req_TutorialComplete(
        [self](const pt::PtGachaCharacterResult& reply) {
            Gacha_Character* tab = self.Get();
            if (tab == nullptr) return;
            if (reply.code() == pt::SUCCEED) {
                // Set only on success, which keeps a failed attempt repeatable, and before the
                // result is applied, so a further call returns at the first check.
                UserDataManager::Instance().tutorial = true;
                tab->ResultGacha(reply, true, false, nullptr, tab->curgoodstype, 0);
                return;
            }
            RestAPIRequest::Instance()->RetryAlert(reply.code(),
                                                   RetryAction(tab, "Gacha_Character.TutorialGacha", [self] {
                                                       if (Gacha_Character* again = self.Get()) again->TutorialGacha();
                                                   }));
        },
        true, false);
}

// ---- Mileage ----

void Gacha_Character::OnClickExchange() {
    UIPanel_Shop* shop = engine::Engine::Current().FindObjectOfType<UIPanel_Shop>(true);
    if (shop == nullptr) {
        PrintLog::Log("[Gacha_Character] no shop in the scene for the mileage exchange");
        return;
    }
    shop->Open(kMileageShop);
}

void Gacha_Character::OnCloned(const engine::CloneMap& map) {
    GachaPanel::OnCloned(map);
    // The copy looks up a presentation for itself on its first draw and starts with no drawn
    // cards, since it has made no draw.
    panel_gd = nullptr;
    lastDrawn.clear();
}

}  // namespace plumvale
