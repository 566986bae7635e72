// The maze entrance: the daily reset, the day's state and look, the run start with its line-up
// save, the bought entry and the opening of the maze panel.
#include "lobby/MazeEnterance.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextFormat.h"
#include "gamedata/definitions/ConstData.h"
#include "lobby/IMazePanel.h"
#include "lobby/LobbyDialogs.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

/// The entries of one day; the state rule counts with the number itself.
constexpr std::int32_t kDayEntries = 3;

// Runs the day's maze entries from one shared record. The button's state is derived from the
// record's chance, consumption and stage, and a click sends a request or opens the floor by that
// state. A ready entrance goes from the start request to a drawn line-up, its save and then the
// panel; a running floor goes straight to its stored line-up. Replies hold the entrance through a
// `Ref` and check it before use. This accessor gives null while there is no record, so its callers
// test for that.
std::shared_ptr<pt::PtMazeMeta> Maze() { return UserDataManager::Instance().mazedata; }

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

// Does nothing when the image is missing or the list is too short: with two colours set, look 2
// leaves the old colour in place.
void SetColor(const engine::Ref<engine::Image>& image, const std::vector<engine::Color>& colors, std::size_t look) {
    engine::Image* shown = image.Get();
    if (shown != nullptr && look < colors.size()) shown->SetColor(colors[look]);
}

// Forwards the interface's call to the static check, so the battle can run the daily reset without
// an entrance object.
class EntranceMazeValidator final : public IMazeValidator {
public:
    bool CheckValidate() override { return MazeEnterance::CheckValidate(); }
};

}  // namespace

void MazeEnterance::RegisterMazeValidator() {
    BattleResultHooks::SetMazeValidator(std::make_shared<EntranceMazeValidator>());
}

bool MazeEnterance::CheckValidate() {
    const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    if (maze == nullptr || !DayRule::IsEarlierDay(maze->timestamp())) return false;
    // One entry to use, none used and no floor, which `Set` reads as Ready. The timestamp is not
    // moved, so later calls that day reset to the same values again until a start stamps it.
    maze->set_chance(1);
    maze->set_consumption(0);
    maze->clear_stage();
    return true;
}

// The names complete the text keys in `SetState` (`UI_Lobby/Maze_` plus the name), so changing one
// changes the key that is looked up. The return after the switch covers a value outside the enum.
const char* MazeEnterance::StateName(MazeState state) {
    switch (state) {
        case MazeState::Ready:
            return "Ready";
        case MazeState::Run:
            return "Run";
        case MazeState::AddChance:
            return "AddChance";
        case MazeState::NoChance:
            return "NoChance";
    }
    return "Ready";
}

void MazeEnterance::Set() {
    CheckValidate();
    const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    if (maze == nullptr) {
        PrintLog::LogWarning("[Maze] no maze record to show");
        return;
    }
    const std::int32_t chance = maze->chance();
    const std::int32_t used = maze->consumption();
    if (chance < 1 || chance > kDayEntries) return;
    // The order matters: a running floor wins over the counts, and the day's limit is tested
    // before `used == chance`, or 3 used of 3 would offer one more entry. With chance 1, 0 used is
    // Ready and 1 used is AddChance; a bought entry makes chance 2, which is Ready again.
    if (maze->has_stage()) {
        mazeState = MazeState::Run;
    } else if (used == kDayEntries) {
        mazeState = MazeState::NoChance;
    } else if (used < chance) {
        mazeState = MazeState::Ready;
    } else if (used == chance) {
        mazeState = MazeState::AddChance;
    }
    SetState();
}

void MazeEnterance::SetState() {
    // Hidden first because only AddChance shows the count; without this it would stay on from an
    // earlier state.
    if (engine::Text* count = text_mazeCount.Get()) count->GetGameObject().SetActive(false);
    SetText(text_mazeState, lobby::Tr(std::string("UI_Lobby/Maze_") + StateName(mazeState)));
    const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    std::size_t look = 0;
    switch (mazeState) {
        case MazeState::Ready:
            look = 0;
            break;
        case MazeState::Run:
            look = 1;
            // Replaces the text set above, which came from the same key, with the floor number
            // filled in.
            SetText(text_mazeState,
                    engine::Format(lobby::Tr("UI_Lobby/Maze_Run"), maze != nullptr ? maze->stage().stage() : 0));
            break;
        case MazeState::AddChance:
            look = 2;
            if (engine::Text* count = text_mazeCount.Get()) {
                count->GetGameObject().SetActive(true);
                // Counts what is left of the day's limit: after 1 used entry it shows 2.
                count->text = engine::Format(lobby::Tr("UI_Lobby/Dungeon_RemainCount"),
                                             kDayEntries - (maze != nullptr ? maze->consumption() : 0));
            }
            break;
        case MazeState::NoChance:
            look = 2;
            break;
    }
    SetColor(image_background, backColors, look);
    SetColor(outline, outlineColors, look);
}

// Acts on the `mazeState` stored by the last `Set`, not on the record, so code that changes the
// record calls `Set` before it comes here.
void MazeEnterance::OnClickMaze() {
    switch (mazeState) {
        case MazeState::Ready:
            MazeStart();
            break;
        case MazeState::Run:
            CheckLineUp();
            break;
        case MazeState::AddChance:
            BuyChance();
            break;
        case MazeState::NoChance:
            lobby::QueueConfirm("MessageBox/Title_MazeNoChance", "MessageBox/Desc_MazeNoChance");
            break;
    }
}

void MazeEnterance::MazeStart() {
    // The reply can come after the entrance is destroyed; a captured `this` would then dangle,
    // while the `Ref` gives null.
    engine::Ref<MazeEnterance> self(this);
    RestAPIRequest::Instance()->Req_MazeStart([self](const pt::PtMazeStartResp& reply) {
        if (MazeEnterance* entrance = self.Get()) entrance->ResualtSucceed(reply);
    });
}

void MazeEnterance::ResualtSucceed(const pt::PtMazeStartResp& reply) {
    std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    // The new record is put into the user data at once, so later calls of `Maze()` find the same
    // object this reply fills.
    if (maze == nullptr) {
        maze = std::make_shared<pt::PtMazeMeta>();
        UserDataManager::Instance().mazedata = maze;
    }
    // Stamped by the clock the day check reads, so a device clock behind it cannot drop the run.
    maze->set_timestamp(
        std::chrono::duration_cast<std::chrono::milliseconds>(DayRule::Now().time_since_epoch()).count());
    maze->set_consumption(maze->consumption() + 1);
    // The reply decides the floor completely: its floor replaces the old one with its line-up, and
    // a reply without one removes what was there.
    if (reply.has_stage()) {
        *maze->mutable_stage() = reply.stage();
    } else {
        maze->clear_stage();
    }
    // The entrance now shows the run, so a failed line-up save is drawn again at the next click.
    Set();
    if (!maze->has_stage()) {
        PrintLog::LogWarning("[Maze] the start's reply has no floor");
        return;
    }
    GenerateAndSave(maze->stage().stage(), maze->stage().isspecial());
}

void MazeEnterance::CheckLineUp() {
    const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    if (maze == nullptr || !maze->has_stage()) {
        PrintLog::LogWarning("[Maze] no running floor");
        return;
    }
    const pt::PtMazeStage& floor = maze->stage();
    if (!floor.lineup().empty()) {
        // A line-up that reads opens the panel without a draw or a save, so coming back to a floor
        // shows the same monsters.
        if (std::optional<MazeLineUp> stored = MazeLineUp::Decryption(floor.lineup())) {
            if (IMazePanel* panel = Panel()) panel->Set(*stored);
            return;
        }
        // A text that does not read (another user's, damaged) would block the floor all day:
        // it is drawn and saved again like a missing one.
        PrintLog::LogWarning("[Maze] the floor's stored line-up does not read; drawing a new one");
    }
    GenerateAndSave(floor.stage(), floor.isspecial());
}

void MazeEnterance::SaveLineUp(const MazeLineUp& lineup) {
    std::optional<std::string> stored = MazeLineUp::Encryption(lineup);
    // Without a stored form nothing is sent and the panel stays closed; `Encryption` has already
    // logged why.
    if (!stored) return;
    pt::PtString request;
    // Copied here before the string is moved into the reply's capture below. The capture also
    // copies `lineup`, since the caller's object may be gone when the reply comes.
    request.set_value(*stored);
    engine::Ref<MazeEnterance> self(this);
    RestAPIRequest::Instance()->Req_MazeLineup(request,
                                               [self, lineup, text = std::move(*stored)](const pt::PtResponse&) {
                                                   // Fetched again because the record can have been
                                                   // replaced or lost its floor while the request ran.
                                                   // It is updated before the entrance is checked, so
                                                   // the saved line-up is kept even if the entrance is
                                                   // gone; only the opening of the panel depends on it.
                                                   const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
                                                   if (maze != nullptr && maze->has_stage())
                                                       maze->mutable_stage()->set_lineup(text);
                                                   if (self.Get() == nullptr) return;
                                                   if (IMazePanel* panel = Panel()) panel->Set(lineup);
                                               });
}

void MazeEnterance::BuyChance() {
    const std::shared_ptr<pt::PtMazeMeta> maze = Maze();
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Wealth;
    data.title = lobby::Tr("MessageBox/Title_MazeBuyTicket");
    // The button repeats the title, so the title has to be set first.
    data.positive_name = data.title;
    data.msg = engine::Format(lobby::Tr("MessageBox/Desc_MazeBuyTicket"),
                              kDayEntries - (maze != nullptr ? maze->consumption() : 0));
    data.negative_name = lobby::Tr("SystemText/MsgBox_Cancel");
    data.goodsType = GoodsInfo::GoodsType::Diamond;
    data.qty = ConstData::MazeTicketValue;
    engine::Ref<MazeEnterance> self(this);
    data.onResult = [self](bool yes) {
        if (MazeEnterance* entrance = self.Get()) entrance->OnClickBuyAddtionalTicket(yes);
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void MazeEnterance::OnClickBuyAddtionalTicket(bool yes) {
    if (!yes) return;
    engine::Ref<MazeEnterance> self(this);
    RestAPIRequest::Instance()->Req_MazeBuyTicket([self](const pt::PtResponse&) {
        // The entry and its price are booked whether or not the entrance still exists. `Set` then
        // has to run before the click: with 1 used and chance raised from 1 to 2 it turns
        // AddChance into Ready, so the click starts the run instead of queuing the price box
        // again.
        if (const std::shared_ptr<pt::PtMazeMeta> maze = Maze()) maze->set_chance(maze->chance() + 1);
        UserDataManager::Instance().Add_CurrencyValue(GoodsInfo::GoodsType::Diamond, -ConstData::MazeTicketValue);
        if (MazeEnterance* entrance = self.Get()) {
            entrance->Set();
            entrance->OnClickMaze();
        }
    });
}

void MazeEnterance::GenerateAndSave(int stage, bool special) {
    if (std::optional<MazeLineUp> lineup = MazeLineUp::GenerateLineUp(stage, special)) SaveLineUp(*lineup);
}

// Searched at each call instead of being kept, so no pointer outlives its scene. A missing engine
// or panel is logged here, and callers only have to skip null.
IMazePanel* MazeEnterance::Panel() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    IMazePanel* panel = engine != nullptr ? engine->FindObjectOfType<IMazePanel>(true) : nullptr;
    if (panel == nullptr) PrintLog::LogWarning("[Maze] no maze panel in the scene");
    return panel;
}

// The references go through the map one by one, so a new `Ref` member needs its own line here; the
// colours and the state are plain values.
void MazeEnterance::OnCloned(const engine::CloneMap& map) {
    image_background = map.Remap(image_background);
    outline = map.Remap(outline);
    text_mazeCount = map.Remap(text_mazeCount);
    text_mazeState = map.Remap(text_mazeState);
}

}  // namespace plumvale
