// The developer battle log: line formats, the debug-log echo and saving the CSV file.
#include "battle/SimulationLog.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_Core.h"
#include "core/PrintLog.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

namespace {

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

// An enumeration's member name, or its number when it names none (as MemberName writes it).
template <NamedEnum E>
void AppendName(std::string& out, E value) {
    for (const auto& [member, name] : EnumMembers<E>::kMembers) {
        if (member == value) {
            out += name;
            return;
        }
    }
    AppendInt(out, static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

std::string_view SideName(GroupType side) {
    return side == GroupType::Left ? "Left" : side == GroupType::Right ? "Right" : "None";
}

// Appends a line's columns, comma-separated, to a text.
class LineSink {
public:
    explicit LineSink(std::string& out) : out_(out) {}
    /// Starts the next column and gives the text to write it into.
    std::string& Next() {
        if (!first_) out_ += ',';
        first_ = false;
        return out_;
    }
    /// Columns already comma-separated.
    void Numbers(std::string_view columns) { Next() += columns; }

private:
    std::string& out_;
    bool first_ = true;
};

// Collects a line's columns one string each.
class ColumnSink {
public:
    explicit ColumnSink(std::vector<std::string>& out) : out_(out) {}
    std::string& Next() { return out_.emplace_back(); }
    /// Columns already comma-separated (numbers, which hold no comma).
    void Numbers(std::string_view columns) {
        for (std::size_t start = 0;;) {
            const std::size_t comma = columns.find(',', start);
            out_.emplace_back(columns.substr(start, comma - start));
            if (comma == std::string_view::npos) return;
            start = comma + 1;
        }
    }

private:
    std::vector<std::string>& out_;
};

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

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,       10,       100,       1000,       10000,      100000,
                                          1000000, 10000000, 100000000, 1000000000, 10000000000};

// The longest text of one number below: an F2 of the largest float ("-340...440.00").
constexpr std::size_t kNumberText = 48;

char* WriteText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* WriteInt(char* out, long long value) { return std::to_chars(out, out + 24, value).ptr; }

// "%.7g" of a positive float in [1e-4, 1e7) with exact integer arithmetic: the float is
// m x 2^-s, its seven significant digits are m x 10^p / 2^s rounded half to even, p = 6 - X
// for the decimal exponent X. Null when the value is outside that range.
char* WriteGeneral7(char* out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0) return nullptr;  // subnormal: far below the range
    const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int s = 150 - biased;  // value = m / 2^s
    if (s < 1 || s > 40) return nullptr;
    // floor(log10(2^(biased - 127))), off by at most one; the loop below corrects it.
    int x = ((biased - 127) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 6 - x;
        if (p < 0 || p > 10) return nullptr;
        const std::uint64_t scaled = m * kPowersOfTen[p];  // below 2^24 x 10^10
        if (scaled < (std::uint64_t{1000000} << s)) {
            --x;
            continue;
        }
        if (scaled >= (std::uint64_t{10000000} << s)) {
            ++x;
            continue;
        }
        std::uint64_t digits = scaled >> s;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        if (digits == 10000000) {
            digits = 1000000;
            ++x;
        }
        char text[7];
        for (int i = 6; i >= 0; --i) {
            text[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        int used = 7;
        while (used > 1 && text[used - 1] == '0') --used;  // %g drops trailing zeros
        if (x >= 7) {                                      // 9999999.5 and up rounds to 1E+07
            *out++ = text[0];
            if (used > 1) {
                *out++ = '.';
                out = WriteText(out, std::string_view(text + 1, static_cast<std::size_t>(used - 1)));
            }
            return WriteText(out, "E+07");
        }
        if (x >= 0) {
            const int whole = x + 1;
            out = WriteText(out, std::string_view(text, static_cast<std::size_t>(whole)));
            if (used > whole) {
                *out++ = '.';
                out = WriteText(out, std::string_view(text + whole, static_cast<std::size_t>(used - whole)));
            }
            return out;
        }
        *out++ = '0';
        *out++ = '.';
        for (int zero = 0; zero < -x - 1; ++zero) *out++ = '0';
        return WriteText(out, std::string_view(text, static_cast<std::size_t>(used)));
    }
    return nullptr;
}

// SimulationLog::FormatFloat into `out` (at most kNumberText characters).
char* WriteFloat(char* out, float value) {
    if (std::isnan(value)) return WriteText(out, "NaN");
    if (std::isinf(value)) return WriteText(out, value > 0 ? "Infinity" : "-Infinity");
    // The general form with 7 significant digits is printf's "%.7g"; only the exponent mark
    // is written upper case. The battle's numbers take the integer path; any other value goes
    // through to_chars, which gives printf's digits too.
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0f) return WriteText(out, std::signbit(value) ? "-0" : "0");
    if (magnitude >= 1e-4f && magnitude < 1e7f) {
        char* digits = std::signbit(value) ? out + 1 : out;
        if (char* end = WriteGeneral7(digits, magnitude)) {
            if (digits != out) *out = '-';
            return end;
        }
    }
    char* end = std::to_chars(out, out + kNumberText, static_cast<double>(value), std::chars_format::general, 7).ptr;
    for (char* c = out; c != end; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return end;
}

// SimulationLog::FormatF2 into `out` (at most kNumberText characters).
char* WriteF2(char* out, float value) {
    // A float times 100 is exact in a double (24 + 7 bits of significand), so rounding that
    // product half away from zero is the exact two-decimal rounding of the float's value.
    const double scaled = static_cast<double>(value) * 100.0;
    if (!(std::fabs(scaled) < 9.0e15)) {  // huge, infinite or NaN: the engine's exact formatter
        const std::string text = engine::NumberFormat::Format(value, "F2");
        return WriteText(out, std::string_view(text).substr(0, kNumberText));
    }
    // Half away from zero: |scaled| + 0.5 is exact below 2^52, and truncation floors it.
    auto hundredths = static_cast<long long>(std::fabs(scaled) + 0.5);
    if (hundredths != 0 && scaled < 0) *out++ = '-';  // a value that rounds to 0 has no sign
    out = WriteInt(out, hundredths / 100);
    const auto cents = static_cast<int>(hundredths % 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return out;
}

// The eleven number columns of a unit's line, overall to AttackDelay, comma-separated.
constexpr std::size_t kUnitNumbersText = 11 * (kNumberText + 1) + 2 * 24;

char* WriteUnitNumbers(char* out, const BattleMode_Character& c) {
    out = WriteInt(out, c.CurrentOverall());
    *out++ = ',';
    out = WriteInt(out, c.Cur_HP);
    *out++ = '/';
    out = WriteInt(out, c.Max_HP());
    *out++ = ',';
    out = WriteF2(out, c.Cur_MP);
    *out++ = '/';
    out = WriteInt(out, c.Max_MP());
    *out++ = ',';
    out = WriteF2(out, c.RecoveryMP());
    for (Stats stat : {Stats::P_ATK, Stats::M_ATK, Stats::P_DEF, Stats::M_DEF}) {
        *out++ = ',';
        out = WriteFloat(out, c.GetStats(stat));
    }
    for (Stats stat : {Stats::CRIT, Stats::CDI, Stats::AttackDelay}) {
        *out++ = ',';
        out = WriteF2(out, c.GetStats(stat));
    }
    return out;
}

}  // namespace

namespace {

template <char* (*Write)(char*, float)>
void AppendNumber(std::string& out, float value) {
    char text[kNumberText];
    out.append(text, static_cast<std::size_t>(Write(text, value) - text));
}

template <char* (*Write)(char*, float)>
std::string NumberText(float value) {
    std::string text;
    AppendNumber<Write>(text, value);
    return text;
}

}  // namespace

void SimulationLog::AppendFloat(std::string& out, float value) { AppendNumber<WriteFloat>(out, value); }
std::string SimulationLog::FormatFloat(float value) { return NumberText<WriteFloat>(value); }
void SimulationLog::AppendF2(std::string& out, float value) { AppendNumber<WriteF2>(out, value); }
std::string SimulationLog::FormatF2(float value) { return NumberText<WriteF2>(value); }

std::string SimulationLog::Label(LogType type) { return std::string(LabelText(type)); }

std::string_view SimulationLog::LabelText(LogType type) {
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

void SimulationLog::AppendTime(std::string& out) const {
    // No column text without a battle: the column is then empty.
    if (auto battle = core.lock()) AppendF2(out, battle->totaltime);
}

template <class Sink>
void SimulationLog::WriteStatColumns(Sink& sink, const BattleMode_Character& c) const {
    AppendTime(sink.Next());
    sink.Next() += c.uid;
    char numbers[kUnitNumbersText];
    sink.Numbers(std::string_view(numbers, static_cast<std::size_t>(WriteUnitNumbers(numbers, c) - numbers)));
}

template <class Sink>
void SimulationLog::WriteDataColumns(Sink& sink, const LogData& data) const {
    if (data.target != nullptr) sink.Next() += data.target->uid;
    AppendName(sink.Next(), data.abilitytype);
    sink.Next() += data.value;
}

template <class Sink>
void SimulationLog::WriteSynergyColumns(Sink& sink, const SynergyLogData& data) const {
    AppendTime(sink.Next());
    std::string& who = sink.Next();
    who += SideName(data.grouptype);
    who += '/';
    AppendName(who, data.jobtype);
    if (data.caster != nullptr) {
        who += '/';
        who += data.caster->uid;
    }
    if (data.target != nullptr) sink.Next() += data.target->uid;
    AppendName(sink.Next(), data.abilitytype);
    sink.Next() += data.value;
}

std::vector<std::string> SimulationLog::BasicStatLog(const BattleMode_Character& c) const {
    std::vector<std::string> out;
    ColumnSink sink(out);
    WriteStatColumns(sink, c);
    return out;
}

std::vector<std::string> SimulationLog::LogDataGen(const LogData& data) const {
    std::vector<std::string> out;
    ColumnSink sink(out);
    WriteDataColumns(sink, data);
    return out;
}

std::vector<std::string> SimulationLog::LogSynergyDataGen(const SynergyLogData& data) const {
    std::vector<std::string> out;
    ColumnSink sink(out);
    WriteSynergyColumns(sink, data);
    return out;
}

void SimulationLog::AddLog(const std::vector<std::string>& valuelist) {
    const std::size_t start = log.size();
    LineSink sink(log);
    for (const std::string& column : valuelist) sink.Next() += column;
    EndLine(start);
}

void SimulationLog::EndLine(std::size_t start) {
    PrintLog::LogText(std::string_view(log).substr(start));
    log += '\n';
}

void SimulationLog::AddBasicAttackLog(bool casting, const BattleMode_Character& character, const LogData& data) {
    const std::size_t start = log.size();
    LineSink sink(log);
    WriteStatColumns(sink, character);
    sink.Next() += casting ? "일반 공격 보냄" : "일반 공격 받음";
    WriteDataColumns(sink, data);
    EndLine(start);
}

void SimulationLog::AddSkillCastingLog(const BattleMode_Character& character, const std::vector<LogData>& logs) {
    const std::size_t start = log.size();
    LineSink sink(log);
    WriteStatColumns(sink, character);
    sink.Next() += "액티브 스킬 시전";
    for (const LogData& data : logs) WriteDataColumns(sink, data);
    EndLine(start);
}

void SimulationLog::AddSkillProcLog(LogType logtype, const BattleMode_Character& character, const LogData& data) {
    const std::size_t start = log.size();
    LineSink sink(log);
    WriteStatColumns(sink, character);
    if (std::string_view label = LabelText(logtype); !label.empty()) sink.Next() += label;
    WriteDataColumns(sink, data);
    EndLine(start);
}

void SimulationLog::AddSynergyProcLog(const SynergyLogData& data) {
    const std::size_t start = log.size();
    LineSink sink(log);
    WriteSynergyColumns(sink, data);
    EndLine(start);
}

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
