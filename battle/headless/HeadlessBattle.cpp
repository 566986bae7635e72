// A whole headless battle: line-up checks, the two sides with headless visuals, the frame loop.
#include "battle/headless/HeadlessBattle.h"
#include "battle/BattlePool.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_Core.h"
#include "battle/headless/SimulatorSynergyVisual_Archer.h"
#include "battle/headless/SimulatorSynergyVisual_Healer.h"
#include "battle/headless/SimulatorSynergyVisual_Knight.h"
#include "battle/headless/SimulatorSynergyVisual_Summoner.h"
#include "battle/headless/SimulatorSynergyVisual_Thief.h"
#include "battle/headless/SimulatorSynergyVisual_Wizard.h"
#include "battle/headless/SimulatorVisual.h"
#include "engine/core/Random.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Utf8.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

namespace {

// Checks two line-ups, builds both sides with headless visuals, and drives the battle core on a
// clock of fixed frame deltas until a side is reported wiped or the time cap is reached. The
// constructor validates first, then creates the random source, log, visuals, groups and core, each
// needed by the ones after it. `Run` and `Step` both advance through `Frame`, which wakes the core
// only when its last pause is over. The core's callback counts the wiped sides, and `Finish` turns
// those counts and the units' final state into the result.
constexpr int kCellCount = 12;

std::string SideName(GroupType side) { return side == GroupType::Left ? "left" : "right"; }

// A line-up file may hold an id of any length; messages echo its first characters only.
constexpr std::size_t kEchoedIdCharacters = 80;

// Advances by whole decoded characters, so the cut never splits a multi-byte one. The dots are
// added only when something was left out: an id of exactly 80 characters comes back unchanged.
std::string EchoedId(const std::string& id) {
    std::size_t at = 0;
    for (std::size_t characters = 0; at < id.size() && characters < kEchoedIdCharacters; ++characters) {
        at += engine::Utf8::Decode(id, at).length;
    }
    return at < id.size() ? id.substr(0, at) + "..." : id;
}

// Each level a line-up gives must be one the static data has rows for: the piece-level rows,
// the active skill's prices, the gifts and each artifact's grades.
void CheckLevels(const HeadlessUnit& unit, std::size_t index, const CharacterDatas::CharacterInfo& info,
                 std::size_t pieceRows, const std::string& who, std::vector<std::string>& problems) {
    const EditCharacterInfo& c = unit.character;
    // Widened to 64 bits so that table sizes and levels compare as signed numbers, which lets a
    // highest level of -1 work.
    auto atMost = [&](const std::string& field, std::int64_t level, std::int64_t highest) {
        if (level <= highest) return;
        problems.push_back(who + ": units[" + std::to_string(index) + "]." + field + " " + std::to_string(level) +
                           " is above the highest the data allow, " + std::to_string(highest));
    };
    atMost("pieceLevel", unit.pieceLevel, static_cast<std::int64_t>(pieceRows));
    atMost("skillLevel", c.ActiveSkill_Level, static_cast<std::int64_t>(info.activeskillinfo.upgrade_price.size()));
    atMost("affinityLevel", c.Affinity_Level, static_cast<std::int64_t>(info.giftinfo.size()));
    const std::int32_t artifacts[] = {c.Artifact_1_Level, c.Artifact_2_Level};
    for (int slot = 0; slot < 2; ++slot) {
        // Grade entry g takes the artifact to level g; without grades it cannot be made (-1).
        const CharacterDatas::ArtifactInfo* artifact = info.Get_ArtifactInfo(slot);
        const std::int64_t grades = artifact != nullptr ? static_cast<std::int64_t>(artifact->gradeinfo.size()) : 0;
        // With 5 grade entries the highest level is 4; with no artifact or no grades it is -1, so
        // only "not made" passes.
        atMost("artifacts[" + std::to_string(slot) + "]", artifacts[slot], grades - 1);
    }
}

}  // namespace

// Collects every problem instead of stopping at the first, except that an empty line-up or
// unloaded data ends the check at once, as nothing further could be looked up.
std::vector<std::string> HeadlessBattle::Validate(const HeadlessLineup& lineup, GroupType side) {
    std::vector<std::string> problems;
    const std::string sideName = SideName(side);
    if (lineup.empty()) {
        problems.push_back(sideName + " line-up: no unit");
        return problems;
    }
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || data->Sheetdata() == nullptr) {
        problems.push_back(sideName + " line-up: the static data is not loaded");
        return problems;
    }
    const auto* pieceLevels = data->Sheetdata()->sd_characterpiecelevelinfo();
    // A missing table counts as zero rows, so every piece level above 0 is then reported.
    const std::size_t pieceRows = pieceLevels != nullptr ? pieceLevels->RowCount() : 0;
    std::bitset<kCellCount> taken;
    for (std::size_t i = 0; i < lineup.size(); ++i) {
        const HeadlessUnit& unit = lineup[i];
        const EditCharacterInfo& c = unit.character;
        // Named only when there is something to say about the unit.
        auto who = [&] {
            return sideName + " unit " + std::to_string(i + 1) + " (\"" + EchoedId(c.Character_ID) + "\")";
        };
        const CharacterDatas::CharacterInfo* info = data->Get_CharacterInfo(c.Character_ID);
        if (info == nullptr) {
            problems.push_back(who() + ": unknown character id");
        }
        // The range test must come first: `std::bitset::test` throws for a position outside the
        // set. An invalid cell is not marked as taken.
        if (unit.cell < 0 || unit.cell >= kCellCount) {
            problems.push_back(who() + ": invalid cell " + std::to_string(unit.cell) + " (cells are 0 to 11)");
        } else if (taken.test(static_cast<std::size_t>(unit.cell))) {
            problems.push_back(who() + ": cell " + std::to_string(unit.cell) + " is already taken");
        } else {
            taken.set(static_cast<std::size_t>(unit.cell));
        }
        if (c.Character_Rank < 1 || c.Character_Rank > 3) {
            problems.push_back(who() + ": invalid rank " + std::to_string(c.Character_Rank) + " (ranks are 1 to 3)");
        }
        if (c.Affinity_Level < 0 || c.ActiveSkill_Level < 0 || c.PassiveSkill_Level < 0 || unit.pieceLevel < 0) {
            problems.push_back(who() + ": a level is negative");
        }
        if (c.Artifact_1_Level < -1 || c.Artifact_2_Level < -1) {
            problems.push_back(who() + ": an artifact level is below -1 (-1: not made)");
        }
        // The level limits come from the character's own data, so a unit with an unknown id skips
        // them.
        if (info != nullptr) CheckLevels(unit, i, *info, pieceRows, who(), problems);
    }
    return problems;
}

// Does no checking of its own; the constructor calls it only after both line-ups have passed
// `Validate`.
std::shared_ptr<BattleMode_CharacterGroup> HeadlessBattle::BuildGroup(
    GroupType side, const HeadlessLineup& lineup, const std::shared_ptr<IBattleModeVisual>& unitVisual,
    const BattleMode_CharacterGroup::SynergyVisuals& synergyVisuals, const std::shared_ptr<SimulationLog>& log) {
    auto group = MakePooled<BattleMode_CharacterGroup>(side, synergyVisuals);
    for (const HeadlessUnit& setup : lineup) {
        auto record = setup.character.MakeSettingData(setup.pieceLevel);
        auto unit = MakePooled<BattleMode_Character>(std::shared_ptr<const CharacterSettingData>(std::move(record)),
                                                     setup.character.Character_Rank);
        unit->visual = unitVisual;
        unit->uid = setup.character.Character_ID;
        unit->PositionIndex = setup.cell;
        unit->simulationLog = log;
        group->AddCharacter(unit, setup.cell);
    }
    return group;
}

HeadlessBattle::HeadlessBattle(const HeadlessLineup& left, const HeadlessLineup& right, Settings settings)
    : settings_(settings) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // rejected as well.
    if (!(settings_.frameDelta >= kMinFrameDelta) || !std::isfinite(settings_.frameDelta)) {
        throw std::invalid_argument("the frame delta must be at least 0.0001 seconds");
    }
    if (!(settings_.maxBattleSeconds > 0.0f) || !std::isfinite(settings_.maxBattleSeconds)) {
        throw std::invalid_argument("the battle-time cap must be a positive number of seconds");
    }
    std::vector<std::string> problems = Validate(left, GroupType::Left);
    for (auto& problem : Validate(right, GroupType::Right)) problems.push_back(std::move(problem));
    if (!problems.empty()) {
        std::string text = problems.front();
        for (std::size_t i = 1; i < problems.size(); ++i) text += "\n" + problems[i];
        throw std::invalid_argument(text);
    }

    // The seed is kept even when the device supplies it, so `Seed()` can be passed back in the
    // settings to start from the same random state.
    seed_ = settings_.seed ? *settings_.seed : engine::SeededRandom::FromDevice().NextBits();
    random_ = std::make_shared<engine::SeededRandom>(seed_);
    // Installed before the sides are built, so draws made during construction also come from the
    // battle's seed.
    engine::Random::Override everyDraw(*random_);

    if (settings_.withLog) {
        log_ = std::make_shared<SimulationLog>();
        log_->log.reserve(std::size_t{64} << 10);  // a sample battle writes about 30 KiB
    }
    unitVisual_ = MakePooled<SimulatorVisual>();
    synergyVisuals_ = {
        MakePooled<SimulatorSynergyVisual_Knight>(log_), MakePooled<SimulatorSynergyVisual_Wizard>(log_),
        MakePooled<SimulatorSynergyVisual_Archer>(log_), MakePooled<SimulatorSynergyVisual_Thief>(log_),
        MakePooled<SimulatorSynergyVisual_Healer>(log_), MakePooled<SimulatorSynergyVisual_Summoner>(log_),
    };
    BattleMode_CharacterGroup::SynergyVisuals visuals;
    for (std::size_t i = 0; i < visuals.size(); ++i) visuals[i] = synergyVisuals_[i];

    left_ = BuildGroup(GroupType::Left, left, unitVisual_, visuals, log_);
    right_ = BuildGroup(GroupType::Right, right, unitVisual_, visuals, log_);
    core_ = MakePooled<BattleMode_Core>(
        left_, right_,
        [this](GroupType lost) {
            // Only the first report names the loser; later ones just raise the count, which
            // `Finish` uses to tell a win from a double defeat.
            if (reports_ == 0) firstLoser_ = lost;
            ++reports_;
        },
        random_);
    // The log exists before the units that write to it, and the core only after them, so this link
    // has to be made last.
    if (log_) log_->core = core_;
    // Room for every unit is taken here, so that `Finish` can fill the list without allocating in
    // the final frame.
    pending_.units.reserve(left.size() + right.size());
    lastFrame_ = LastFrameInTheCap();
}

HeadlessBattle::~HeadlessBattle() = default;

// Calls `Frame` directly, since the override above the loop already covers it. After some calls to
// `Step` it carries on from the frame reached.
const HeadlessResult& HeadlessBattle::Run() {
    if (!result_) {
        // One override for the whole run: nothing but the battle draws until it is over.
        engine::Random::Override everyDraw(*random_);
        while (Frame()) {}
    }
    return *result_;
}

bool HeadlessBattle::FitsTheCap(std::uint64_t frame) const {
    // Within a nanosecond, as the engine's waits, so that 30 frames of 1/60 s fit in 0.5 s.
    return static_cast<double>(frame) * settings_.frameDelta <= static_cast<double>(settings_.maxBattleSeconds) + 1e-9;
}

// With a cap of 1 s and a delta of 0.3 s the quotient is about 3.33, so the start is 3. Frame 3
// ends at 0.9 s and fits, frame 4 would end at 1.2 s, and the result is 3. The two loops correct a
// quotient that rounding has put a frame off.
std::uint64_t HeadlessBattle::LastFrameInTheCap() const {
    // `FitsTheCap` only turns false once as frames grow (a product with a positive delta never
    // falls): start from the quotient and step to the last frame it accepts.
    const double estimate = (static_cast<double>(settings_.maxBattleSeconds) + 1e-9) / settings_.frameDelta;
    // Beyond 2^52 frames the counts stop being exact doubles; no run gets that far.
    if (estimate >= 0x1p52) return std::numeric_limits<std::uint64_t>::max();
    auto last = static_cast<std::uint64_t>(std::max(0.0, std::floor(estimate)));
    while (last > 0 && !FitsTheCap(last)) --last;
    while (FitsTheCap(last + 1)) ++last;
    return last;
}

// The override lasts for this one frame, so draws made between calls do not advance the battle's
// random source.
bool HeadlessBattle::Step() {
    if (result_) return false;
    engine::Random::Override everyDraw(*random_);
    return Frame();
}

bool HeadlessBattle::Frame() {
    if (result_) return false;
    // Matters when not even one frame fits: a delta of 1 s under a cap of 0.5 s gives a last frame
    // of 0, and the battle ends with no frame run.
    if (frames_ >= lastFrame_) {
        Finish();
        return false;
    }
    if (!started_) {
        started_ = true;
        alive_ = core_->Token();
    }
    ++frames_;
    // The engine's rules for a routine: a frame's scaled delta is the double delta rounded to
    // float; a timed wait is over in the first frame whose clock reaches its end within a
    // nanosecond; every wait ends in a later frame than the one it began in.
    clock_ += settings_.frameDelta;
    // For a wait of 0.25 s begun at clock 1.0 with a delta of 0.1, `resumeAt_` is 1.25: the frames
    // at 1.1 and 1.2 only advance the clock, and the one at 1.3 steps the core.
    const bool due = pause_.kind == BattleMode_Core::Pause::Kind::NextFrame ||
                     (pause_.kind == BattleMode_Core::Pause::Kind::Seconds && clock_ + 1e-9 >= resumeAt_);
    if (due) {
        pause_ = core_->Step(static_cast<float>(settings_.frameDelta), alive_);
        if (pause_.kind == BattleMode_Core::Pause::Kind::Seconds) {
            // Measured from this frame's clock, with a negative wait taken as zero. Even a zero
            // wait resumes in the next frame, because the core is stepped at most once per frame.
            resumeAt_ = clock_ + std::max(0.0, static_cast<double>(pause_.seconds));
        }
    }
    // Finishing right after the last allowed frame makes the result available at once, without
    // another call to find the cap.
    if (reports_ == 0 && pause_.kind != BattleMode_Core::Pause::Kind::End && frames_ < lastFrame_) return true;
    Finish();
    return false;
}

// Runs once per battle: it moves `pending_` away, and the filled `result_` makes `Frame` return
// before reaching it again.
void HeadlessBattle::Finish() {
    HeadlessResult& result = pending_;
    result.frames = frames_;
    result.battleTime = static_cast<double>(frames_) * settings_.frameDelta;
    result.reports = reports_;
    result.loser = firstLoser_;
    result.timedOut = reports_ == 0;
    // Exactly one report means the other side still stands. With two reports `loser` keeps the
    // side reported first, but there is no winner.
    result.winner = reports_ == 1 ? Opposite(firstLoser_) : GroupType::None;
    for (const BattleMode_CharacterGroup* side : {left_.get(), right_.get()}) {
        for (const auto& unit : side->characters) {
            result.units.push_back({side->grouptype, unit->uid, unit->PositionIndex, unit->CurRank(), unit->Cur_HP,
                                    unit->Max_HP(), unit->Cur_MP, unit->Max_MP()});
        }
    }
    result_ = std::move(result);
}

}  // namespace plumvale
