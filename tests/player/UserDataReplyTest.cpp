// Applying player-state replies to the client's copy: every section, masks, snapshots, notices.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LocalSaveDataManager.h"
#include "gamedata/definitions/GoodsData.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "protocol/OrderedMap.h"
#include "tests/player/PlayerStateFixture.h"

namespace plumvale {
namespace {

using test::WireCharacter;

// 2024-03-10 12:00 in a zone nine hours east of UTC; its local midnight is 2024-03-09 15:00 UTC.
constexpr std::int64_t kNowMs = 1710039600000;
// Twelve hours, 43,200,000 ms, before kNowMs, since the frozen clock stands at noon. The two must
// move together, or the maze cases below would no longer straddle the start of the frozen day.
constexpr std::int64_t kLocalMidnightMs = 1709996400000;

// Title, body and expiry are derived from the id, so a mail can be traced to its source: mail 1 is
// "Title 1" and expires at 1800000000001. The goods pack is present even when gold is 0, because
// taking the mutable pointer creates it.
pt::PtUserMail Mail(int id, std::int64_t gold) {
    pt::PtUserMail mail;
    mail.set_id(id);
    mail.set_type(1);
    mail.set_title("Title " + std::to_string(id));
    mail.set_message("Body " + std::to_string(id));
    mail.set_expireat(1800000000000 + id);
    mail.mutable_goodspack()->set_gold(gold);
    return mail;
}

pt::PtIntList Episodes(std::initializer_list<int> values) {
    pt::PtIntList list;
    for (int v : values) list.add_values(v);
    return list;
}

/// A reply with every section.
pt::PtUserResp FullReply() {
    pt::PtUserResp reply;
    reply.set_contain(pt::All);
    reply.set_id(99);
    auto* info = reply.mutable_info();
    info->set_level(7);
    info->set_exp(1234);
    info->set_nick("Rowan");
    info->set_profilepicture("pf_ember");
    info->set_representcharacter("hero_quill");
    info->set_background("bg_tower");
    auto* w = reply.mutable_wealth();
    // The amounts run from 1 to 10 in the order the wallet check reads them, so two swapped
    // currencies would each show a wrong number.
    w->set_gold(1);
    w->set_diamond(2);
    w->set_artifactseal(3);
    w->set_enhancestone(4);
    w->set_highenhancestone(5);
    w->set_costumeticket(6);
    w->set_sweepticket(7);
    w->set_starcandy(8);
    w->set_mazecoin(9);
    w->set_mileage(10);
    reply.mutable_stamina()->set_amount(55);
    reply.mutable_stamina()->set_chargedat(1700000000000);
    auto* roster = reply.mutable_characters();
    *roster->add_list() = WireCharacter("hero_bramble", 2, {3, 2}, 1, 4);
    *roster->add_list() = WireCharacter("hero_juniper", 0, {1, 0}, 2, 10);
    // Set under key 0 with a label and an empty second slot. The client is expected to keep the
    // lineup, empty slot included, but not the label.
    pt::PtCharacterPreset last;
    last.set_label("dropped");
    last.add_lineup("hero_bramble");
    last.add_lineup("");
    pt::PtCharacterPreset second;
    second.set_label("Attack");
    second.add_lineup("hero_juniper");
    // Key 2 goes in before key 0, so the check on partypreset proves that entries keep their
    // insertion order and are not sorted by key.
    OrderedMap(roster->mutable_presets()).Set(2, second);
    OrderedMap(roster->mutable_presets()).Set(0, last);
    auto* inv = reply.mutable_inventory();
    OrderedMap(inv->mutable_materials()).Set("mat_ore", 5);
    OrderedMap(inv->mutable_materials()).Set("mat_gear", 2);
    OrderedMap(inv->mutable_characterpieces()).Set("hero_quill", 7);
    inv->add_costumes("cos_bramble_summer");
    inv->add_profiles("pf_ember");
    inv->add_backgrounds("bg_tower");
    *reply.add_mailbox() = Mail(1, 100);
    *reply.add_mailbox() = Mail(2, 200);
    auto* meta = reply.mutable_gamemeta();
    meta->set_donetutorial(true);
    meta->mutable_achievements()->add_completed("ach_level_5");
    OrderedMap(meta->mutable_achievements()->mutable_acc()).Set("MazeClearCount", 2);
    OrderedMap(meta->mutable_achievements()->mutable_acc()).Set("Bogus", 9);
    OrderedMap(meta->mutable_achievements()->mutable_acc()).Set("9", 4);  // CharacterGachaCount by number
    // Key 1 feeds the normal stage and key 2 the hard stage, here and in the theme map. Key 3
    // matches neither, and 7777 must not turn up in either field.
    OrderedMap(meta->mutable_adv()).Set(1, 1008);
    OrderedMap(meta->mutable_adv()).Set(2, 2002);
    OrderedMap(meta->mutable_adv()).Set(3, 7777);
    OrderedMap(meta->mutable_theme()).Set(1, 3002);
    OrderedMap(meta->mutable_theme()).Set(2, 3001);
    meta->mutable_mainepisode()->set_chapter(1);
    meta->mutable_mainepisode()->set_episode(2);
    OrderedMap(meta->mutable_subepisode()->mutable_possessions()).Set(1, Episodes({1, 2}));
    OrderedMap(meta->mutable_subepisode()->mutable_clear()).Set(1, Episodes({1}));
    meta->mutable_maze()->set_timestamp(kLocalMidnightMs);
    meta->mutable_maze()->set_chance(2);
    meta->mutable_maze()->set_consumption(1);
    meta->mutable_maze()->mutable_stage()->set_stage(2);
    meta->mutable_maze()->mutable_stage()->set_lineup("kept");
    auto* checks = reply.mutable_checkmeta();
    // The times 11, 22, 33 and 44 are all different, so a value copied into the wrong check record
    // fails its assertion.
    checks->mutable_attendance()->set_timestamp(11);
    checks->mutable_attendance()->set_id(1);
    checks->mutable_attendance()->set_step(3);
    checks->mutable_ad()->set_rewardts(22);
    checks->mutable_ad()->set_rewardviewcnt(4);
    checks->mutable_ad()->set_gachats(33);
    checks->mutable_sp()->set_timestamp(44);
    checks->mutable_sp()->set_todayrechargecnt(2);
    OrderedMap(reply.mutable_bizmeta()->mutable_shop()->mutable_daily()).Set("shop_growth_stone", 2);
    return reply;
}

std::vector<int> MailIds(const UserDataManager& u) {
    std::vector<int> ids;
    for (const auto& mail : u.maildata.Datas()) ids.push_back(mail->id);
    return ids;
}

std::vector<std::string> Ids(const UserDataManager::CharacterList& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(record->id);
    return ids;
}

// Copies the pairs into a vector in iteration order. Comparing vectors makes the order of entries
// part of the assertion.
template <typename Dictionary>
auto Entries(const Dictionary& d) {
    return std::vector<typename Dictionary::value_type>(d.begin(), d.end());
}

// Runs the tests against the UserDataManager singleton with the clock and time zone pinned, so the
// maze's day boundary does not depend on the machine or the date. Tests that first check for empty
// state depend on the singleton being fresh when SetUp ends.
class UserDataReplyTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        DayRule::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(kNowMs)); });
    }
    static UserDataManager& User() { return UserDataManager::Instance(); }
    // POSIX zone strings count hours west of Greenwich as positive, so "KST-9" is nine hours ahead
    // of UTC. As a member it is constructed before SetUp runs and lasts until the fixture is
    // destroyed.
    test::ScopedTimeZone zone{"KST-9"};
};

TEST_F(UserDataReplyTest, StartsEmptyAndAFullReplyFillsEveryField) {
    UserDataManager& u = User();
    // No value yet is distinct from an empty nickname, so the optional itself is tested here and
    // not ValueOrEmpty().
    EXPECT_FALSE(u.nickname.value().has_value());
    EXPECT_EQ(u.level.value(), 0);
    EXPECT_TRUE(u.characters.empty());
    EXPECT_EQ(u.mazedata, nullptr);
    EXPECT_EQ(u.bizmeta, nullptr);
    EXPECT_FALSE(u.subEpisodeOpen.has_value());

    // Saved before the reply is applied. Neither 1007 nor 3003 is a stage id in the reply, so
    // finding them in lastStageId and themeLastStageId shows that both come from the local save.
    LocalSaveDataManager::Instance().Set_LastStageId(1007);
    LocalSaveDataManager::Instance().Set_ThemeLastStageId(3003);
    u.Set_UserData(FullReply());

    EXPECT_EQ(u.level.value(), 7);
    EXPECT_EQ(u.exp.value(), 1234);
    EXPECT_EQ(u.nickname.ValueOrEmpty(), "Rowan");
    EXPECT_EQ(u.profile_picture.ValueOrEmpty(), "pf_ember");
    EXPECT_EQ(u.represent_character.ValueOrEmpty(), "hero_quill");
    EXPECT_EQ(u.current_background.ValueOrEmpty(), "bg_tower");

    const std::int64_t wallet[] = {u.gold.value(),         u.diamond.value(),          u.artifactseal.value(),
                                   u.enhancestone.value(), u.highenhancestone.value(), u.costumeticket.value(),
                                   u.sweepticket.value(),  u.starcandy.value(),        u.mazecoin.value(),
                                   u.mileage.value()};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(wallet[i], i + 1) << "currency " << i;
    EXPECT_EQ(u.cur_staminapoint.value(), 55);
    EXPECT_EQ(u.staminarechargetime.value(), 1700000000000);

    EXPECT_EQ(Ids(u.characters), (std::vector<std::string>{"hero_bramble", "hero_juniper"}));
    EXPECT_EQ(u.characters[0]->artifactinfo, (std::vector<std::int32_t>{2, 1}));
    // The total is the sum over the roster, 2012 + 1783 = 3795; it drops to 1978 in the roster
    // test once a single other character replaces these two.
    EXPECT_EQ(u.total_overall.value(), 2012 + 1783);  // the combat powers of the record table
    using Preset = std::pair<std::int32_t, std::vector<std::string>>;
    EXPECT_EQ(Entries(u.partypreset), (std::vector<Preset>{{2, {"hero_juniper"}}, {0, {"hero_bramble", ""}}}));
    EXPECT_EQ(Entries(u.partypresetlabel), (std::vector<std::pair<std::int32_t, std::string>>{{2, "Attack"}}));

    using Count = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(Entries(u.materialitems), (std::vector<Count>{{"mat_ore", 5}, {"mat_gear", 2}}));
    EXPECT_EQ(Entries(u.characterPieces), (std::vector<Count>{{"hero_quill", 7}}));
    EXPECT_EQ(u.ownedcharactercostumes, (std::vector<std::string>{"cos_bramble_summer"}));
    EXPECT_EQ(u.owned_profilepictures, (std::vector<std::string>{"pf_ember"}));
    EXPECT_EQ(u.backgrounds, (std::vector<std::string>{"bg_tower"}));

    EXPECT_EQ(MailIds(u), (std::vector<int>{2, 1}));
    const auto& mail = *u.maildata.Datas().back();
    EXPECT_EQ(mail.title, "Title 1");
    EXPECT_EQ(mail.msg, "Body 1");
    EXPECT_EQ(mail.expireAt, 1800000000001);
    EXPECT_EQ(mail.type, MailData::MailType::System);
    ASSERT_NE(mail.goods, nullptr);
    EXPECT_EQ(mail.goods->Gold, 100);

    EXPECT_TRUE(u.tutorial);
    EXPECT_EQ(u.achievementcomplete, (std::vector<std::string>{"ach_level_5"}));
    EXPECT_EQ(u.GetAchievementCount(UserDataManager::ConditionType::MazeClearCount), 2);
    EXPECT_EQ(u.GetAchievementCount(UserDataManager::ConditionType::CharacterGachaCount), 4);
    EXPECT_EQ(u.achievementcount.size(), 2u);  // "Bogus" is skipped
    EXPECT_EQ(u.normalStageId, 1008);
    EXPECT_EQ(u.hardStageId, 2002);
    EXPECT_EQ(u.themeNormalStageId, 3002);
    EXPECT_EQ(u.themeHardStageId, 3001);
    EXPECT_EQ(u.lastStageId, 1007);
    EXPECT_EQ(u.themeLastStageId, 3003);
    EXPECT_EQ(u.mainChapter, 1);
    EXPECT_EQ(u.mainEpisode, 2);
    ASSERT_TRUE(u.subEpisodeOpen.has_value());
    // Episode 1 is in both the possessions and clear lists and becomes Read; episode 2 is only in
    // possessions and becomes New.
    EXPECT_EQ(*u.subEpisodeOpen,
              (UserDataManager::SubEpisodeMap{{1, {{1, EpisodeState::Read}, {2, EpisodeState::New}}}}));
    ASSERT_NE(u.mazedata, nullptr);
    EXPECT_EQ(u.mazedata->chance(), 2);  // stamped exactly at today's local midnight: no reset
    EXPECT_EQ(u.mazedata->stage().lineup(), "kept");

    EXPECT_EQ(u.attendancedata.id, 1);
    EXPECT_EQ(u.attendancedata.step, 3);
    EXPECT_EQ(u.attendancedata.timestamp, 11);
    EXPECT_EQ(u.adcenterdata.timestamp, 22);
    EXPECT_EQ(u.adcenterdata.viewcount, 4);
    EXPECT_EQ(u.adcenterdata.gachatimestamp, 33);
    EXPECT_EQ(u.staminadata.timestamp, 44);
    EXPECT_EQ(u.staminadata.rechargecount, 2);
    ASSERT_NE(u.bizmeta, nullptr);
    EXPECT_EQ(OrderedMap(u.bizmeta->shop().daily()).Find("shop_growth_stone"), 2);
}

// A Characters-only reply swaps the whole roster, while wealth and mail replies announce only what
// differs. Counters on four observables show which changes are notified.
TEST_F(UserDataReplyTest, ARosterReplyReplacesTheRosterAndNotifiesOnlyWhatChanged) {
    UserDataManager& u = User();
    u.Set_UserData(FullReply());
    // Copies the record handle instead of taking a reference into the list, because the next reply
    // replaces the list's contents and this handle is read afterwards.
    const auto oldRecord = u.characters[0];

    int goldNotices = 0, mailNotices = 0, overallNotices = 0, levelNotices = 0;
    // Subscribing after the full reply keeps its changes out of the counts. The zeros expected
    // later also show that subscribing does not itself call the callback.
    auto s1 = u.gold.Subscribe([&] { ++goldNotices; });
    auto s2 = u.maildata.Subscribe([&] { ++mailNotices; });
    auto s3 = u.total_overall.Subscribe([&] { ++overallNotices; });
    auto s4 = u.level.Subscribe([&] { ++levelNotices; });

    pt::PtUserResp roster = FullReply();
    roster.set_contain(pt::Characters);  // the other sections ride along and are ignored
    roster.mutable_characters()->clear_list();
    *roster.mutable_characters()->add_list() = WireCharacter("hero_marigold", 0, {0, 0}, 0, 0);
    roster.mutable_wealth()->set_gold(999999);
    u.Set_UserData(roster);

    EXPECT_EQ(Ids(u.characters), (std::vector<std::string>{"hero_marigold"}));
    EXPECT_EQ(oldRecord->id, "hero_bramble");  // a holder keeps the old record
    EXPECT_EQ(u.total_overall.value(), 1978);
    EXPECT_EQ(overallNotices, 1);
    EXPECT_EQ(u.gold.value(), 1);
    EXPECT_EQ(MailIds(u), (std::vector<int>{2, 1}));
    EXPECT_EQ(goldNotices + mailNotices + levelNotices, 0);

    // The same wallet again notifies nobody; a changed amount notifies its own observable.
    pt::PtUserResp wallet = FullReply();
    wallet.set_contain(pt::Wealth | pt::MailBox);
    u.Set_UserData(wallet);
    EXPECT_EQ(goldNotices, 0);
    EXPECT_EQ(mailNotices, 0);  // both mails are held already
    wallet.mutable_wealth()->set_gold(5);
    *wallet.add_mailbox() = Mail(3, 0);
    u.Set_UserData(wallet);
    EXPECT_EQ(goldNotices, 1);
    EXPECT_EQ(mailNotices, 1);
    EXPECT_EQ(MailIds(u), (std::vector<int>{3, 2, 1}));
}

// The steps share one state and their order matters: a zero mask on empty state, a nearly empty
// profile, a full reply, a reply with bits but no sections, then a partial progress reply.
TEST_F(UserDataReplyTest, MasksDefaultsAndMissingSections) {
    UserDataManager& u = User();
    pt::PtUserResp nothing = FullReply();
    nothing.set_contain(0);
    u.Set_UserData(nothing);
    EXPECT_FALSE(u.nickname.value().has_value());
    EXPECT_TRUE(u.characters.empty());
    EXPECT_TRUE(u.maildata.Datas().empty());

    // Empty profile texts take the client's defaults.
    pt::PtUserResp info;
    info.set_contain(pt::Info);
    info.mutable_info()->set_level(1);
    u.Set_UserData(info);
    EXPECT_EQ(u.profile_picture.ValueOrEmpty(), UserDataManager::kDefaultProfilePicture);
    EXPECT_EQ(u.represent_character.ValueOrEmpty(), UserDataManager::kDefaultCharacter);
    EXPECT_EQ(u.current_background.ValueOrEmpty(), "BackgroundLobby_Main");
    EXPECT_EQ(u.nickname.ValueOrEmpty(), "");

    u.Set_UserData(FullReply());
    // Bits whose sections are absent: nothing changes (an absent shop section clears it).
    pt::PtUserResp hollow;
    hollow.set_contain(pt::All);
    u.Set_UserData(hollow);
    EXPECT_EQ(u.level.value(), 7);
    EXPECT_EQ(u.gold.value(), 1);
    EXPECT_EQ(u.characters.size(), 2u);
    EXPECT_EQ(u.materialitems.size(), 2u);
    EXPECT_EQ(u.normalStageId, 1008);
    EXPECT_EQ(u.attendancedata.step, 3);
    EXPECT_EQ(u.bizmeta, nullptr);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "does not carry it"), 6u);

    // A progress section with key 1 only keeps the hard progress; no main story keeps the
    // story; a second full reply merges claims and keeps one mail per id.
    pt::PtUserResp progress;
    progress.set_contain(pt::GameMeta);
    OrderedMap(progress.mutable_gamemeta()->mutable_adv()).Set(1, 1010);
    progress.mutable_gamemeta()->mutable_achievements()->add_completed("ach_level_10");
    u.Set_UserData(progress);
    EXPECT_EQ(u.normalStageId, 1010);
    EXPECT_EQ(u.hardStageId, 2002);
    EXPECT_EQ(u.mainEpisode, 2);
    // The tutorial flag is not kept like the hard stage: the section omits it, it reads as false,
    // and that overwrites the earlier true.
    EXPECT_FALSE(u.tutorial);
    // Completed achievements accumulate: the reply named only ach_level_10, and ach_level_5 stays
    // in front of it.
    EXPECT_EQ(u.achievementcomplete, (std::vector<std::string>{"ach_level_5", "ach_level_10"}));
    u.Set_UserData(FullReply());
    EXPECT_EQ(MailIds(u), (std::vector<int>{2, 1}));
    // Progress follows the latest reply and is not held at the highest value, so 1010 goes back to
    // 1008.
    EXPECT_EQ(u.normalStageId, 1008);
}

// Sends the same maze with different stamps. The client resets it when the stamp is earlier than
// local midnight of the frozen clock, which leaves one chance, no consumption and no stage.
TEST_F(UserDataReplyTest, TheMazeResetsWhenItsLastEntryWasBeforeLocalMidnight) {
    struct Case {
        std::int64_t timestamp;
        bool reset;
    };
    // The second stamp is one millisecond before midnight and resets; the first is midnight itself
    // and does not. Zero is far in the past, so it resets as well.
    const Case cases[] = {{kLocalMidnightMs, false}, {kLocalMidnightMs - 1, true}, {0, true}, {kNowMs, false}};
    for (const auto& c : cases) {
        pt::PtUserResp reply = FullReply();
        reply.set_contain(pt::GameMeta);
        reply.mutable_gamemeta()->mutable_maze()->set_timestamp(c.timestamp);
        // The cases run on the same singleton. The last one expects chance 2 and a stage again
        // after two resets, so its result comes from its own reply and not from what the previous
        // case left.
        User().Set_UserData(reply);
        const auto& maze = *User().mazedata;
        EXPECT_EQ(maze.chance(), c.reset ? 1 : 2) << c.timestamp;
        EXPECT_EQ(maze.consumption(), c.reset ? 0 : 1) << c.timestamp;
        EXPECT_EQ(maze.has_stage(), !c.reset) << c.timestamp;
        EXPECT_EQ(maze.timestamp(), c.timestamp);  // the server is not told; the time stays
    }
}

// Each mail not yet held goes ahead of the earlier ones: 1, then 2 1, then 3 2 1. The second mail
// 2 is already held, so it neither moves nor notifies, leaving three notices for four mails.
TEST_F(UserDataReplyTest, MailboxOrderIsTheReverseOfTheReply) {
    pt::PtUserResp reply;
    reply.set_contain(pt::MailBox);
    for (int id : {1, 2, 3, 2}) *reply.add_mailbox() = Mail(id, 0);
    int notices = 0;
    auto s = User().maildata.Subscribe([&] { ++notices; });
    User().Set_UserData(reply);
    EXPECT_EQ(MailIds(User()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(notices, 3);
}

}  // namespace
}  // namespace plumvale
