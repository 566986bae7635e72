// MazeEnterance: the maze entrance of the dungeon panel: the daily reset, the day's state and
// look, the run start with its line-up save, the bought entry and the opening of the maze panel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/MazeLineUp.h"
#include "protocol/Messages.h"

namespace plumvale {

class IMazePanel;

/// A component of the dungeon panel. Reads and changes `UserDataManager::mazedata` in place.
/// Main thread only.
class MazeEnterance : public engine::Copyable<MazeEnterance> {
public:
    static constexpr const char* kComponentName = "MazeEnterance";

    enum class MazeState : std::int32_t { Ready = 0, Run = 1, AddChance = 2, NoChance = 3 };

    MazeState mazeState = MazeState::Ready;
    /// The looks of Ready (0), Run (1) and AddChance / NoChance (2); three entries, their colours
    /// set in the scene.
    std::vector<engine::Color> backColors = std::vector<engine::Color>(3);
    std::vector<engine::Color> outlineColors = std::vector<engine::Color>(3);
    engine::Ref<engine::Image> image_background;
    /// The button's outline effect, tinted with `outlineColors`.
    engine::Ref<engine::Image> outline;
    engine::Ref<engine::Text> text_mazeCount;
    engine::Ref<engine::Text> text_mazeState;

    /// The daily reset on the trusted clock (`DayRule`): when today's local 00:00 lies after the
    /// last start's `timestamp`, `chance` 1, `consumption` 0 and no floor; true when it reset.
    /// `timestamp` stays. Nothing without a maze record.
    static bool CheckValidate();
    /// Registers `CheckValidate` as the battle's maze day check (`BattleResultHooks`).
    static void RegisterMazeValidator();
    /// The name of a state ("Ready", "Run", "AddChance", "NoChance").
    static const char* StateName(MazeState state);

    /// The daily reset, then the state by `chance` and `consumption` and the look; `chance`
    /// outside 1 to 3 (or `consumption` above `chance` without a run) keeps state and look.
    void Set();
    /// Shows `mazeState`.
    void SetState();
    /// The entrance button: Ready starts a run, Run opens the floor, AddChance offers an
    /// entry, NoChance queues the notice.
    void OnClickMaze();

    /// Sends the start; its success goes to `ResualtSucceed`.
    void MazeStart();
    /// Stamps the start by the trusted clock, counts the entry, keeps the floor, then draws and
    /// saves its line-up.
    void ResualtSucceed(const pt::PtMazeStartResp& reply);
    /// The running floor: its stored line-up opens the panel; an empty one, or one that does not
    /// read, is drawn and saved again.
    void CheckLineUp();
    /// Sends the line-up's stored form; on success keeps it on the floor and opens the maze panel
    /// of the scene (`IMazePanel`) with `lineup`.
    void SaveLineUp(const MazeLineUp& lineup);
    /// Queues the price box of one more entry (Diamond, `MazeTicketValue`).
    void BuyChance();
    /// The price box's answer: yes buys the entry, then refreshes and starts the run.
    void OnClickBuyAddtionalTicket(bool yes);

    void OnCloned(const engine::CloneMap& map) override;

private:
    /// Draws and saves the line-up of floor `stage`; a failed draw opens nothing.
    void GenerateAndSave(int stage, bool special);
    static IMazePanel* Panel();
};

}  // namespace plumvale
