// The local settings over the shared preferences store.
#include "core/LocalSaveDataManager.h"

#include "core/PrintLog.h"
#include "core/TextCompare.h"
#include "engine/store/PlayerPrefs.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

namespace plumvale {
namespace {

// Maps typed settings onto keys of the shared preferences store. Truth values, the speed index,
// the language and the notice moment are kept as text and parsed on each read, while volumes and
// stage ids use the store's own float and integer calls. Truth values, the speed index and the
// notice moment are trimmed of blanks first, and a text that still does not parse is logged and
// replaced by the default. The notice moment is written and judged through Now, which a replaced
// clock can steer.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads exactly "yyyy-MM-dd HH:mm:ss" (what Set_ImageNoticeHide writes).
std::optional<std::tm> ParseLocalDateTime(std::string_view text) {
    // Each 'd' stands for one digit and every other character must match itself, so "2024-3-05
    // 10:00:00" is refused by its length alone.
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    // The shape check has already proved that these positions hold digits, at most four of them,
    // so the conversion cannot fail or overflow and its result needs no test.
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: "2024-03-05" gives tm_year 124, tm_mon 2
    // and tm_mday 5.
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(5, 2) - 1;
    local.tm_mday = number(8, 2);
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    // Month "00" has become -1 and is refused here. The day is not checked against its month:
    // "2023-02-31" passes, and mktime later carries it over to 3 March. Second 60 leaves room for
    // a leap second.
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60) {
        return std::nullopt;
    }
    return local;
}

void WarnUnreadable(std::string_view key, std::string_view text) {
    PrintLog::LogWarning("[LocalSaveDataManager] unreadable value \"" + std::string(text) + "\" of \"" +
                         std::string(key) + "\"; using the default");
}

}  // namespace

engine::PlayerPrefs& LocalSaveDataManager::Prefs() { return engine::PlayerPrefs::Shared(); }

engine::SystemLanguage LocalSaveDataManager::Get_Localize() const {
    if (!Prefs().HasKey(Key_Localize)) return engine::SystemLanguage::Korean;
    std::string text = Prefs().GetString(Key_Localize);
    // An unknown language name falls back without a log line, unlike the truth and speed readers.
    return engine::ParseSystemLanguage(text).value_or(engine::SystemLanguage::Korean);
}

void LocalSaveDataManager::Set_Localize(engine::SystemLanguage value) {
    Prefs().SetString(Key_Localize, engine::SystemLanguageName(value));
}

bool LocalSaveDataManager::GetTruth(std::string_view key, bool defaultValue) const {
    if (!Prefs().HasKey(key)) return defaultValue;
    std::string stored = Prefs().GetString(key);
    // The view points into `stored`, which therefore has to stay alive until the comparisons are
    // done.
    std::string_view text = TrimBlanks(stored);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    // Logs the stored text with its blanks, not the trimmed view, so the message shows what the
    // store really holds.
    WarnUnreadable(key, stored);
    return defaultValue;
}

void LocalSaveDataManager::SetTruth(std::string_view key, bool value) {
    Prefs().SetString(key, value ? "True" : "False");
}

bool LocalSaveDataManager::Get_BGMState() const { return GetTruth(Key_BGMState, true); }
void LocalSaveDataManager::Set_BGMState(bool value) { SetTruth(Key_BGMState, value); }
bool LocalSaveDataManager::Get_AudioFXState() const { return GetTruth(Key_AudioFXState, true); }
void LocalSaveDataManager::Set_AudioFXState(bool value) { SetTruth(Key_AudioFXState, value); }
bool LocalSaveDataManager::Get_ZoomEffectState() const { return GetTruth(Key_ZoomEffect, true); }
void LocalSaveDataManager::Set_ZoomEffectState(bool value) { SetTruth(Key_ZoomEffect, value); }
bool LocalSaveDataManager::Get_PushInit() const { return GetTruth(Key_PushInit, false); }
void LocalSaveDataManager::Set_PushInit(bool value) { SetTruth(Key_PushInit, value); }

float LocalSaveDataManager::Get_BGMVolume() const {
    if (!Prefs().HasKey(Key_BGMVolume)) return 1.0f;
    return Prefs().GetFloat(Key_BGMVolume, 1.0f);
}
void LocalSaveDataManager::Set_BGMVolume(float value) { Prefs().SetFloat(Key_BGMVolume, value); }

float LocalSaveDataManager::Get_AudioFXVolume() const {
    if (!Prefs().HasKey(Key_AudioFXVolume)) return 1.0f;
    return Prefs().GetFloat(Key_AudioFXVolume, 1.0f);
}
void LocalSaveDataManager::Set_AudioFXVolume(float value) { Prefs().SetFloat(Key_AudioFXVolume, value); }

std::int32_t LocalSaveDataManager::Get_SpeedModeState() const {
    if (!Prefs().HasKey(Key_IngameSpeedMode)) return 0;
    std::string stored = Prefs().GetString(Key_IngameSpeedMode);
    std::string_view text = TrimBlanks(stored);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped here: "+2" reads
    // as 2.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "2x" stops before the end, and a number beyond 32 bits sets
    // ec. Both give 0 with a warning.
    if (text.empty() || ec != std::errc() || ptr != end) {
        WarnUnreadable(Key_IngameSpeedMode, stored);
        return 0;
    }
    return value;
}

void LocalSaveDataManager::Set_SpeedModeState(std::int32_t timeIndex) {
    Prefs().SetString(Key_IngameSpeedMode, std::to_string(timeIndex));
}

std::int32_t LocalSaveDataManager::Get_LastStageId() const {
    if (!Prefs().HasKey(Key_LastStageId)) return 0;
    return Prefs().GetInt(Key_LastStageId, 0);
}
void LocalSaveDataManager::Set_LastStageId(std::int32_t id) { Prefs().SetInt(Key_LastStageId, id); }

std::int32_t LocalSaveDataManager::Get_ThemeLastStageId() const {
    if (!Prefs().HasKey(Key_ThemeLastStageId)) return 0;
    return Prefs().GetInt(Key_ThemeLastStageId, 0);
}
void LocalSaveDataManager::Set_ThemeLastStageId(std::int32_t id) { Prefs().SetInt(Key_ThemeLastStageId, id); }

// Tutorial ids share one key space with the fixed Key_ names, so an id must differ from all of
// them or the two settings would overwrite each other.
bool LocalSaveDataManager::Get_TutorialState(std::string_view tutorialid) const { return GetTruth(tutorialid, false); }
void LocalSaveDataManager::Set_TutorialState(std::string_view tutorialid, bool value) { SetTruth(tutorialid, value); }

void LocalSaveDataManager::Set_ImageNoticeHide() {
    std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    // A new stream takes the global locale; the classic one keeps the output in the plain form
    // that ParseLocalDateTime accepts.
    text.imbue(std::locale::classic());
    // put_time keeps only the pointer it is given; the temporary string lives until the end of
    // this statement, by which time the text is written.
    text << std::put_time(&local, std::string(ImageNoticeTimeFormat).c_str());
    Prefs().SetString(Key_ImageNoticeHide, text.str());
}

bool LocalSaveDataManager::Get_ImageNoticeHide() const {
    if (!Prefs().HasKey(Key_ImageNoticeHide)) return false;
    std::string stored = Prefs().GetString(Key_ImageNoticeHide);
    // Both a text that does not parse and a failed mktime leave -1 here, so one test below covers
    // the two cases.
    std::time_t moment = -1;
    if (auto local = ParseLocalDateTime(TrimBlanks(stored))) {
        // A negative value lets mktime work out whether daylight saving time applied at that
        // moment; the 0 left by the parser would claim standard time and could shift the result by
        // an hour.
        local->tm_isdst = -1;
        moment = std::mktime(&*local);
    }
    if (moment == -1) {
        WarnUnreadable(Key_ImageNoticeHide, stored);
        return false;
    }
    // In whole seconds: the clock's own unit cannot hold every year the text can (4695, 1012).
    const auto now = Now().time_since_epoch();
    const auto nowSeconds = std::chrono::floor<std::chrono::seconds>(now);
    constexpr std::int64_t kDay = 24 * 60 * 60;
    const std::int64_t elapsed = static_cast<std::int64_t>(nowSeconds.count()) - static_cast<std::int64_t>(moment);
    // At exactly 86400 whole seconds the fraction decides: stored at 10:00:00, the notice is still
    // hidden 24 hours later at 10:00:00.0 but shown at 10:00:00.5. A future moment gives a
    // negative elapsed time and so hides too.
    return elapsed < kDay || (elapsed == kDay && now == nowSeconds);
}

std::string LocalSaveDataManager::GetValue(std::string_view key) const {
    if (!Prefs().HasKey(key)) return std::string();
    return Prefs().GetString(key);
}

void LocalSaveDataManager::SetClock(Clock clock) { clock_ = std::move(clock); }

std::chrono::system_clock::time_point LocalSaveDataManager::Now() const {
    // The clock is looked up on every call, so one set by SetClock takes effect at the next read,
    // and an empty one falls back to the system clock.
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

}  // namespace plumvale
