// SimulationLog: the developer battle log of a headless run, one comma-separated line per event.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/GroupType.h"

namespace plumvale {

class BattleMode_Character;
class BattleMode_Core;

/// Collects lines until `Save` or `Clear`. Units log only when one is attached to them
/// (`BattleMode_Character::simulationLog`); a game battle attaches none. Main thread only.
class SimulationLog {
public:
    /// The kinds of effect line and the label each writes (the labels belong to the format).
    enum class LogType : int {
        Damage = 0,
        DotDamage = 1,
        DurationStart = 2,
        DurationEnd = 3,
        DrainReturn = 4,
        ShieldActive = 5,
        Special = 6,
    };

    /// One effect as a line describes it.
    struct LogData {
        EnumAbilityType abilitytype = EnumAbilityType::None;
        /// The other unit of the line; may be empty (its column is then left out).
        std::shared_ptr<BattleMode_Character> target;
        std::string value;
    };

    /// One synergy event.
    struct SynergyLogData {
        JobType jobtype = JobType::None;
        GroupType grouptype = GroupType::None;
        EnumAbilityType abilitytype = EnumAbilityType::None;
        std::shared_ptr<BattleMode_Character> caster;  ///< may be empty
        std::shared_ptr<BattleMode_Character> target;  ///< may be empty
        std::string value;
    };

    /// The battle whose `totaltime` fills the time column; may be empty.
    std::weak_ptr<BattleMode_Core> core;
    /// The text written so far.
    std::string log;
    /// Told "로그파일 생성 " and the full path once a file has been saved.
    std::function<void(const std::string&)> onAddLog;

    /// The 13 unit columns of `character`: time, uid, overall, HP, MP, MP recovery, the two
    /// attacks, the two defences, CRIT, CDI, AttackDelay.
    std::vector<std::string> BasicStatLog(const BattleMode_Character& character) const;
    /// The record columns: target uid (left out without a target), ability name, value.
    std::vector<std::string> LogDataGen(const LogData& data) const;
    /// The synergy columns: time, side/job[/caster uid], target uid when present, ability, value.
    std::vector<std::string> LogSynergyDataGen(const SynergyLogData& data) const;

    /// Appends one line (columns joined by ",", no quoting) and writes it to the debug log.
    void AddLog(const std::vector<std::string>& valuelist);
    void AddBasicAttackLog(bool casting, const BattleMode_Character& character, const LogData& data);
    void AddSkillCastingLog(const BattleMode_Character& character, const std::vector<LogData>& logs);
    /// An effect line: the unit columns, the label of `logtype` (no label column for a value
    /// outside the kinds), the record columns.
    void AddSkillProcLog(LogType logtype, const BattleMode_Character& character, const LogData& data);
    void AddSynergyProcLog(const SynergyLogData& data);

    void Clear() { log.clear(); }
    /// Writes `log` (or "한글이,좋아" when empty) as UTF-8 with a byte-order mark to a new file
    /// "<local time in ticks>.csv" in the log folder ("SimulatorLog" under the working directory
    /// unless `SetFolder` chose another), creating the folder when missing. Throws
    /// std::runtime_error when the folder cannot be made, a file of that name exists (it is left
    /// untouched) or the write fails (the partial file is removed); `onAddLog` is then not
    /// called. Returns the file's full path. `log` is kept.
    std::string Save();

    /// Reads the current local time as 100-nanosecond ticks since 0001-01-01 00:00.
    using TickClock = std::function<std::int64_t()>;
    /// The clock that names saved files; an empty one restores the local wall clock.
    void SetClock(TickClock clock) { clock_ = std::move(clock); }
    /// The folder `Save` writes into; an empty path restores "SimulatorLog" under the working
    /// directory (resolved at each save).
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    /// The folder the next `Save` writes into, as an absolute path.
    std::filesystem::path Folder() const;

    /// `now` as local date and time in ticks (100 ns units since the start of year 1).
    static std::int64_t LocalTicks(std::chrono::system_clock::time_point now);

    /// A float in general form with up to 7 significant digits ("1E+07" for large values).
    static std::string FormatFloat(float value);
    static void AppendFloat(std::string& out, float value);
    /// A float with two decimals ("F2"), midpoints away from zero on its exact value, as the
    /// engine's number format writes it.
    static std::string FormatF2(float value);
    static void AppendF2(std::string& out, float value);
    /// The label of an effect line kind; empty for a value outside the kinds.
    static std::string Label(LogType type);
    static std::string_view LabelText(LogType type);

private:
    /// The battle time in two decimals, nothing without a battle.
    void AppendTime(std::string& out) const;
    template <class Sink>
    void WriteStatColumns(Sink& sink, const BattleMode_Character& character) const;
    template <class Sink>
    void WriteDataColumns(Sink& sink, const LogData& data) const;
    template <class Sink>
    void WriteSynergyColumns(Sink& sink, const SynergyLogData& data) const;
    /// Ends the line begun at `start` of `log` and writes it to the debug log.
    void EndLine(std::size_t start);

    TickClock clock_;
    std::filesystem::path folder_;
};

}  // namespace plumvale
