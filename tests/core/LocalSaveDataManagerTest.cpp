// Local settings: defaults, stored forms, lenient readings and the image notice's day.
#include "core/LocalSaveDataManager.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using plumvale::LocalSaveDataManager;
using plumvale::SingletonRegistry;
using namespace std::chrono_literals;

// Tests the local settings against a private in-memory store, with singletons rebuilt around each
// test. Most tests work from both sides: they set through the manager and look at the raw entry in
// PlayerPrefs, or plant a raw entry and see how the getter reads it. Settings and Prefs fetch the
// shared objects anew on each call, because a test may close the store and rebuild the singletons
// halfway through.
class LocalSaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        // The in-memory store leaves no file behind, and closing it in TearDown drops its entries,
        // so the next test starts without any settings.
        PlayerPrefs::SetSharedPath(":memory:");
    }
    void TearDown() override {
        SingletonRegistry::ResetAllForTests();
        PlayerPrefs::CloseShared();
    }
    static LocalSaveDataManager& Settings() { return LocalSaveDataManager::Instance(); }
    static PlayerPrefs& Prefs() { return PlayerPrefs::Shared(); }
};

TEST_F(LocalSaveDataManagerTest, FreshInstallGivesEveryDefault) {
    auto& s = Settings();
    EXPECT_TRUE(s.Get_BGMState());
    EXPECT_TRUE(s.Get_AudioFXState());
    EXPECT_EQ(s.Get_BGMVolume(), 1.0f);
    EXPECT_EQ(s.Get_AudioFXVolume(), 1.0f);
    EXPECT_EQ(s.Get_SpeedModeState(), 0);
    EXPECT_TRUE(s.Get_ZoomEffectState());
    EXPECT_EQ(s.Get_Localize(), SystemLanguage::Korean);
    EXPECT_EQ(s.Get_LastStageId(), 0);
    EXPECT_EQ(s.Get_ThemeLastStageId(), 0);
    EXPECT_FALSE(s.Get_PushInit());
    EXPECT_FALSE(s.Get_TutorialState("Tutorial_Battle_01"));
    EXPECT_FALSE(s.Get_ImageNoticeHide());
}

TEST_F(LocalSaveDataManagerTest, SettersWriteTheSharedStoredForms) {
    auto& s = Settings();
    s.Set_BGMState(false);
    s.Set_AudioFXState(true);
    s.Set_ZoomEffectState(false);
    s.Set_PushInit(true);
    s.Set_TutorialState("Tutorial_Gacha", true);
    // Speed mode is an integer to callers but is stored as decimal text, while the stage ids are
    // stored as integers and the volumes as floats. A stored entry has to be read back by its own
    // type.
    s.Set_SpeedModeState(-12);
    s.Set_Localize(SystemLanguage::Japanese);
    s.Set_BGMVolume(0.25f);
    s.Set_LastStageId(1203);
    s.Set_ThemeLastStageId(5001);

    EXPECT_EQ(Prefs().GetString("BGM"), "False");
    EXPECT_EQ(Prefs().GetString("AudioFX"), "True");
    EXPECT_EQ(Prefs().GetString("ZoomEffect"), "False");
    EXPECT_EQ(Prefs().GetString("PushInit"), "True");
    EXPECT_EQ(Prefs().GetString("Tutorial_Gacha"), "True");
    EXPECT_EQ(Prefs().GetString("SpeedMode"), "-12");
    EXPECT_EQ(Prefs().GetString("Localize"), "Japanese");
    EXPECT_EQ(Prefs().GetFloat("BGMVolume"), 0.25f);
    EXPECT_EQ(Prefs().GetInt("LastStageId"), 1203);
    EXPECT_EQ(Prefs().GetInt("ThemeLastStageId"), 5001);

    EXPECT_FALSE(s.Get_BGMState());
    EXPECT_TRUE(s.Get_TutorialState("Tutorial_Gacha"));
    EXPECT_EQ(s.Get_SpeedModeState(), -12);
    EXPECT_EQ(s.Get_Localize(), SystemLanguage::Japanese);
    EXPECT_EQ(s.Get_BGMVolume(), 0.25f);
    EXPECT_EQ(s.Get_LastStageId(), 1203);
}

TEST_F(LocalSaveDataManagerTest, TruthTextsReadInAnyCaseWithBlanks) {
    struct Case {
        const char* stored;
        bool expected;  // with default true
        bool warns;
    };
    // The default here is true, so "False" and its variants prove that the text was really read.
    // The last three texts mean neither value: they fall back to the default, and the warning
    // tells that case apart from a stored "True".
    const Case cases[] = {
        {"True", true, false},       {"False", false, false}, {"false", false, false}, {" TRUE ", true, false},
        {"\tfAlSe\n", false, false}, {"yes", true, true},     {"", true, true},        {"0", true, true},
    };
    for (const auto& c : cases) {
        Prefs().SetString("BGM", c.stored);
        // A new capture for each case, so the count covers this one reading.
        engine::LogCapture log;
        EXPECT_EQ(Settings().Get_BGMState(), c.expected) << '"' << c.stored << '"';
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u) << '"' << c.stored << '"';
    }
}

TEST_F(LocalSaveDataManagerTest, LanguageByExactNameOrNumberElseKorean) {
    struct Case {
        const char* stored;
        SystemLanguage expected;
    };
    // Names must match exactly: another case or a leading blank gives Korean, unlike the truth
    // texts above. A number is taken as the enum's value, so "5" is English, and one that names no
    // language, such as "99", gives Korean.
    const Case cases[] = {
        {"English", SystemLanguage::English}, {"ChineseTraditional", SystemLanguage::ChineseTraditional},
        {"5", SystemLanguage::English},       {"english", SystemLanguage::Korean},
        {" English", SystemLanguage::Korean}, {"Klingon", SystemLanguage::Korean},
        {"99", SystemLanguage::Korean},       {"", SystemLanguage::Korean},
    };
    for (const auto& c : cases) {
        Prefs().SetString("Localize", c.stored);
        EXPECT_EQ(Settings().Get_Localize(), c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(LocalSaveDataManagerTest, SpeedModeDecimalText) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Blanks around the number and a plus sign are accepted. Text that is not wholly an integer
    // gives 0, so "1.5" is not cut to 1, and 99999999999 gives 0 because it is too large for an
    // int.
    const Case cases[] = {{"2", 2}, {" -1 ", -1}, {"+3", 3}, {"1.5", 0}, {"abc", 0}, {"99999999999", 0}, {"", 0}};
    for (const auto& c : cases) {
        Prefs().SetString("SpeedMode", c.stored);
        EXPECT_EQ(Settings().Get_SpeedModeState(), c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(LocalSaveDataManagerTest, ImageNoticeHidesForOneDay) {
    auto now = std::chrono::system_clock::from_time_t(1717200000);  // June 2024
    // The lambda refers to the local variable, so assigning to now moves the manager's clock. It
    // must not be called once the test body has ended; TearDown drops the manager that holds it.
    Settings().SetClock([&] { return now; });
    Settings().Set_ImageNoticeHide();
    std::string stored = Prefs().GetString("ImageNoticeHide");
    EXPECT_EQ(stored.size(), 19u) << stored;  // yyyy-MM-dd HH:mm:ss

    struct Case {
        std::chrono::system_clock::duration later;
        bool hidden;
    };
    // The limit is inclusive: at exactly 24 hours the notice is still hidden, and one second later
    // it shows. With the clock set back three hours the elapsed time is negative, which also
    // counts as hidden.
    const Case cases[] = {{0s, true},        {1h, true},   {23h + 59min, true}, {24h, true},
                          {24h + 1s, false}, {25h, false}, {-3h, true}};
    // A separate copy, because now changes in each pass and the offsets must count from the moment
    // the notice was hidden.
    const auto setAt = now;
    for (const auto& c : cases) {
        now = setAt + c.later;
        EXPECT_EQ(Settings().Get_ImageNoticeHide(), c.hidden)
            << std::chrono::duration_cast<std::chrono::seconds>(c.later).count() << " s";
    }
}

TEST_F(LocalSaveDataManagerTest, ImageNoticeDatesFarFromNowNeedNoNanosecondClock) {
    // The system clock counts nanoseconds and spans only about 1678 to 2262; the stored text
    // spans every four-digit year.
    auto now = std::chrono::system_clock::from_time_t(1717200000);  // June 2024
    Settings().SetClock([&] { return now; });
    struct Case {
        const char* stored;
        bool hidden;
    };
    // Dates after now stay hidden and dates long past do not. The years 2262 and 1677 lie just
    // outside the nanosecond range at either end, where a conversion to the system clock's own
    // type would overflow and could turn the answer round.
    const Case cases[] = {{"4695-03-01 12:00:00", true},  {"9999-12-31 23:59:59", true},
                          {"2262-05-01 00:00:00", true},  {"1012-07-15 08:30:00", false},
                          {"0000-01-01 00:00:00", false}, {"1677-09-01 00:00:00", false}};
    for (const auto& c : cases) {
        Prefs().SetString("ImageNoticeHide", c.stored);
        EXPECT_EQ(Settings().Get_ImageNoticeHide(), c.hidden) << c.stored;
    }
}

TEST_F(LocalSaveDataManagerTest, ImageNoticeTextInAnotherFormIsNotHidden) {
    // The texts fail in different ways: another date style, a missing time, a month 13, and extra
    // text after a complete date. Each gives a visible notice and exactly one warning.
    for (const char* stored :
         {"6/1/2024 3:22:10 PM", "2024-06-01", "2024-13-01 10:00:00", "2024-06-01 10:00:00 PM", "garbage", ""}) {
        Prefs().SetString("ImageNoticeHide", stored);
        engine::LogCapture log;
        EXPECT_FALSE(Settings().Get_ImageNoticeHide()) << stored;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << stored;
    }
}

TEST_F(LocalSaveDataManagerTest, GetValueAndLogoutErase) {
    auto& s = Settings();
    s.Set_BGMState(false);
    s.Set_TutorialState("Tutorial_01", true);
    s.Set_LastStageId(7);
    EXPECT_EQ(s.GetValue("NoSuchKey"), "");
    EXPECT_EQ(s.GetValue("BGM"), "False");
    EXPECT_EQ(s.GetValue("LastStageId"), "");  // an integer, not a text

    // Erases behind the manager's back. The getters return defaults straight away, so they must
    // read the store on each call and not keep values in the manager.
    Prefs().DeleteAll();
    EXPECT_TRUE(s.Get_BGMState());
    EXPECT_FALSE(s.Get_TutorialState("Tutorial_01"));
    EXPECT_EQ(s.Get_LastStageId(), 0);
}

TEST_F(LocalSaveDataManagerTest, SettingsPersistBetweenRuns) {
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file.
    auto file =
        std::filesystem::temp_directory_path() / ("plumvale-settings-" + std::to_string(::getpid()) + ".sqlite3");
    // A file left by an earlier process with the same id would bring old settings into this test.
    std::filesystem::remove(file);
    PlayerPrefs::SetSharedPath(file.string());
    Settings().Set_Localize(SystemLanguage::English);
    Settings().Set_AudioFXVolume(0.5f);
    Settings().Set_TutorialState("Tutorial_01", true);

    // A new run: the store is closed and every singleton rebuilt.
    PlayerPrefs::CloseShared();
    SingletonRegistry::ResetAllForTests();
    EXPECT_EQ(Settings().Get_Localize(), SystemLanguage::English);
    EXPECT_EQ(Settings().Get_AudioFXVolume(), 0.5f);
    EXPECT_TRUE(Settings().Get_TutorialState("Tutorial_01"));
    // The store is closed before its file is removed. TearDown closes it once more, so a second
    // CloseShared has to be harmless.
    PlayerPrefs::CloseShared();
    std::filesystem::remove(file);
}

}  // namespace
