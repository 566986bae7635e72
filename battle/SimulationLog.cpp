// The developer battle log: line formats, the debug-log echo and saving the CSV file.
#include "battle/SimulationLog.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_Core.h"
#include "core/PrintLog.h"
#include "engine/text/NumberFormat.h"

namespace plumvale {

namespace {

std::string Printf(const char* format, double value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string Join(const std::vector<std::string>& columns) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line += ',';
        line += columns[i];
    }
    return line;
}

// Days from 0001-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromYearOne(std::int64_t year, unsigned month, unsigned day) {
    const std::int64_t y = static_cast<std::int64_t>(month <= 2 ? year - 1 : year);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFromEpoch = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysFromEpoch + 719162;  // 1970-01-01 is day 719162 counted from 0001-01-01
}

}  // namespace

std::int64_t SimulationLog::LocalTicks(std::chrono::system_clock::time_point now) {
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t subTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - wholeSeconds).count() / 100;
    const std::int64_t days = DaysFromYearOne(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                              static_cast<unsigned>(local.tm_mday));
    const std::int64_t secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return (days * 86400 + secondsOfDay) * 10000000 + subTicks;
}

std::string SimulationLog::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = Printf("%.7g", static_cast<double>(value));
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string SimulationLog::FormatF2(float value) { return engine::NumberFormat::Format(value, "F2"); }

std::string SimulationLog::Label(LogType type) {
    switch (type) {
        case LogType::Damage:
            return "공격 스킬 받음";
        case LogType::DotDamage:
            return "도트 데미지 발생";
        case LogType::DurationStart:
            return "지속 스킬 적용";
        case LogType::DurationEnd:
            return "지속 스킬 종료";
        case LogType::DrainReturn:
            return "흡혈";
        case LogType::ShieldActive:
            return "방어막 활성";
        case LogType::Special:
            return "특수 스킬";
    }
    return "";
}

std::string SimulationLog::TimeColumn() const {
    auto battle = core.lock();
    return battle ? FormatF2(battle->totaltime) : std::string();
}

std::vector<std::string> SimulationLog::BasicStatLog(const BattleMode_Character& c) const {
    return {
        TimeColumn(),
        c.uid,
        std::to_string(c.Calc_Overall()),
        std::to_string(c.Cur_HP) + "/" + std::to_string(c.Max_HP()),
        FormatF2(c.Cur_MP) + "/" + std::to_string(c.Max_MP()),
        FormatF2(c.RecoveryMP()),
        FormatFloat(c.GetStats(Stats::P_ATK)),
        FormatFloat(c.GetStats(Stats::M_ATK)),
        FormatFloat(c.GetStats(Stats::P_DEF)),
        FormatFloat(c.GetStats(Stats::M_DEF)),
        FormatF2(c.GetStats(Stats::CRIT)),
        FormatF2(c.GetStats(Stats::CDI)),
        FormatF2(c.GetStats(Stats::AttackDelay)),
    };
}

std::vector<std::string> SimulationLog::LogDataGen(const LogData& data) const {
    std::vector<std::string> out;
    if (data.target != nullptr) out.push_back(data.target->uid);
    out.push_back(MemberName(data.abilitytype));
    out.push_back(data.value);
    return out;
}

std::vector<std::string> SimulationLog::LogSynergyDataGen(const SynergyLogData& data) const {
    const std::string side = data.grouptype == GroupType::Left    ? "Left"
                             : data.grouptype == GroupType::Right ? "Right"
                                                                  : "None";
    std::string who = side + "/" + MemberName(data.jobtype);
    if (data.caster != nullptr) who += "/" + data.caster->uid;
    std::vector<std::string> out{TimeColumn(), who};
    if (data.target != nullptr) out.push_back(data.target->uid);
    out.push_back(MemberName(data.abilitytype));
    out.push_back(data.value);
    return out;
}

void SimulationLog::AddLog(const std::vector<std::string>& valuelist) {
    const std::string line = Join(valuelist);
    log += line;
    log += '\n';
    PrintLog::Log(line);
}

void SimulationLog::AddBasicAttackLog(bool casting, const BattleMode_Character& character, const LogData& data) {
    auto columns = BasicStatLog(character);
    columns.emplace_back(casting ? "일반 공격 보냄" : "일반 공격 받음");
    for (auto& column : LogDataGen(data)) columns.push_back(std::move(column));
    AddLog(columns);
}

void SimulationLog::AddSkillCastingLog(const BattleMode_Character& character, const std::vector<LogData>& logs) {
    auto columns = BasicStatLog(character);
    columns.emplace_back("액티브 스킬 시전");
    for (const LogData& data : logs) {
        for (auto& column : LogDataGen(data)) columns.push_back(std::move(column));
    }
    AddLog(columns);
}

void SimulationLog::AddSkillProcLog(LogType logtype, const BattleMode_Character& character, const LogData& data) {
    auto columns = BasicStatLog(character);
    if (std::string label = Label(logtype); !label.empty()) columns.push_back(std::move(label));
    for (auto& column : LogDataGen(data)) columns.push_back(std::move(column));
    AddLog(columns);
}

void SimulationLog::AddSynergyProcLog(const SynergyLogData& data) { AddLog(LogSynergyDataGen(data)); }

std::filesystem::path SimulationLog::Folder() const {
    namespace fs = std::filesystem;
    if (folder_.empty()) return fs::current_path() / "SimulatorLog";
    return fs::absolute(folder_);
}

std::string SimulationLog::Save() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = Folder();
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error("SimulationLog: cannot create the folder " + folder.string() +
                                 (error ? ": " + error.message() : std::string()));
    }
    const std::int64_t ticks = clock_ ? clock_() : LocalTicks(std::chrono::system_clock::now());
    const fs::path file = folder / (std::to_string(ticks) + ".csv");

    // "x": the file must be new, so an existing log of the same name is never overwritten.
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (out == nullptr) {
        throw std::runtime_error(fs::exists(file) ? "SimulationLog: the file already exists: " + file.string()
                                                  : "SimulationLog: cannot create " + file.string());
    }
    if (log.empty()) log = "한글이,좋아";
    static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    const bool written = std::fwrite(kBom, 1, sizeof kBom, out) == sizeof kBom &&
                         std::fwrite(log.data(), 1, log.size(), out) == log.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        fs::remove(file, error);  // this call created it; a torn log is worse than none
        throw std::runtime_error("SimulationLog: cannot write " + file.string());
    }

    const std::string path = file.string();
    if (onAddLog) {
        auto notify = onAddLog;
        notify("로그파일 생성 " + path);
    }
    return path;
}

}  // namespace plumvale
