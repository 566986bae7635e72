// Character definitions: growth formulas, typed views, lookups, addresses and stored form.
#include "gamedata/definitions/CharacterInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterInfoComparer.h"

namespace {

using namespace plumvale::CharacterDatas;
using nlohmann::json;

// At the checked levels both curves give the maximum times 0.3 plus 0.14 per level: level 3 gives
// 0.3 + 3 x 0.14 = 0.72, and level 10 gives 1.7, so the result can exceed the value passed in. For
// skills, level -1 stands for no growth and gives exactly 0, not 0.3 - 0.14 = 0.16.
TEST(GrowthTest, CurveAndAbilityGrowthTable) {
    EXPECT_EQ(SkillInfo::GetGrowthCurveCalculator(1.0f, -1), 0.0f);
    EXPECT_FLOAT_EQ(SkillInfo::GetGrowthCurveCalculator(1.0f, 0), 0.3f);
    EXPECT_FLOAT_EQ(SkillInfo::GetGrowthCurveCalculator(1.0f, 3), 0.72f);
    EXPECT_FLOAT_EQ(StatsInfo::GetGrowthCurveCalculator(50.0f, 10), 85.0f);  // 1.7 x 50

    // The expected column is base_value + base_value x (skilllevel x upgrade_add + a x
    // artifact2_add + piecelevel x piece_add), where a is the curve result for artifactlevel and
    // not the level itself.
    struct Case {
        GrowthValue value;
        int skilllevel;
        int artifactlevel;
        int piecelevel;
        float expected;
    };
    const Case cases[] = {
        {{100, 0.1f, 0.5f, 0.05f}, 2, 0, 1, 140.0f},   // 100 + 100 x (0.2 + 0.15 + 0.05)
        {{100, 0.1f, 0.5f, 0.05f}, 0, -1, 0, 100.0f},  // no growth: the base itself
        {{80, 0.25f, 1.0f, 0.0f}, 4, 3, 9, 217.6f},    // 80 + 80 x (1 + 0.72)
        {{-10, 0.5f, 0, 0.1f}, 1, 0, 5, -20.0f},       // a negative base grows negative
    };
    for (const auto& c : cases) {
        const float a = SkillInfo::GetGrowthCurveCalculator(1.0f, c.artifactlevel);
        EXPECT_FLOAT_EQ(c.value.Get_Value(c.skilllevel, a, c.piecelevel), c.expected) << c.value.base_value;
        // A buff entry with the same numbers grows the same way.
        BuffEffect buff{BuffStats::M_DEF, c.value.base_value, c.value.upgrade_add, c.value.artifact2_add,
                        c.value.piece_add};
        // Exact equality, not EXPECT_FLOAT_EQ: both types must do the same float steps in the same
        // order, or a buff and a skill amount with equal numbers could differ in the last bit.
        EXPECT_EQ(buff.Get_Value(c.skilllevel, a, c.piecelevel), c.value.Get_Value(c.skilllevel, a, c.piecelevel));
        BuffStatChange change = buff.Get_Value(nullptr, c.skilllevel, a, c.piecelevel);
        EXPECT_EQ(change.targetstats, BuffStats::M_DEF);
        EXPECT_EQ(change.add, buff.Get_Value(c.skilllevel, a, c.piecelevel));
    }
}

// Bit-exact results of the written order; each differs by a rounding step from the obvious
// regroupings (summing the factor right to left, growing as base x (1 + factor), or scaling
// both curve terms by maxvalue before adding).
TEST(GrowthTest, FloatOperationsKeepTheirWrittenOrder) {
    // EXPECT_EQ on floats demands the exact value. On paper this is 0.58 x 50 = 29, but the
    // written order yields the next float above it, so a rewrite that looks equivalent can fail
    // here.
    EXPECT_EQ(StatsInfo::GetGrowthCurveCalculator(50.0f, 2), 29.000001907348633f);
    EXPECT_EQ(SkillInfo::GetGrowthCurveCalculator(13.0f, 2), 7.5400004386901855f);
    const float a = SkillInfo::GetGrowthCurveCalculator(1.0f, 5);
    const GrowthValue value{100, 0.1f, 0.5f, 0.05f};
    // Level 5 gives a = 0.3 + 5 x 0.14 = 1, so the factor is 0.7 + 0.5 + 0.15 = 1.35 and 100 grows
    // to 235.
    EXPECT_EQ(value.Get_Value(7, a, 3), 235.0f);
    EXPECT_EQ((BuffEffect{BuffStats::HP, 100, 0.1f, 0.5f, 0.05f}.Get_Value(7, a, 3)), 235.0f);
}

TEST(GrowthTest, RankValuesAndStatLookup) {
    StatsInfo stats;
    // The second and third numbers are the values for ranks 2 and 3. The other ranks tried, 0, 1
    // and 4, give 1, which leaves a product unchanged, and not the base value 5.
    stats.CDI = {5, 2.0f, 3.5f, 0, 0, 0};
    stats.AttackDelay.value_base = 1.25f;
    EXPECT_EQ(stats.CDI.GetRankValue(0), 1.0f);
    EXPECT_EQ(stats.CDI.GetRankValue(1), 1.0f);
    EXPECT_EQ(stats.CDI.GetRankValue(2), 2.0f);
    EXPECT_EQ(stats.CDI.GetRankValue(3), 3.5f);
    EXPECT_EQ(stats.CDI.GetRankValue(4), 1.0f);
    ASSERT_NE(stats.GetStatsValue(Stats::AttackDelay), nullptr);
    EXPECT_EQ(stats.GetStatsValue(Stats::AttackDelay)->value_base, 1.25f);
    // The lookup hands out the address of the member itself, not of a copy, so the pointer is
    // valid only as long as stats lives.
    EXPECT_EQ(stats.GetStatsValue(Stats::CDI), &stats.CDI);
    EXPECT_EQ(stats.GetStatsValue(Stats::None), nullptr);
    EXPECT_EQ(stats.GetStatsValue(static_cast<Stats>(-1)), nullptr);
}

// The typed views follow the stored text, so assigning the text is enough to change their result.
// The match is exact: wrong case, a trailing space or a bare number leads to None, without an
// error.
TEST(TypedViewTest, TextsParseToMembersAndAnythingElseToNone) {
    SkillInfo::Ability ability;
    const std::pair<const char*, EnumAbilityType> abilities[] = {
        {"ATK_Percent", EnumAbilityType::ATK_Percent},
        {"Special_Debuff", EnumAbilityType::Special_Debuff},
        {"atk_percent", EnumAbilityType::None},
        {"ATK_Percent ", EnumAbilityType::None},
        {"2", EnumAbilityType::None},
        {"garbage", EnumAbilityType::None},
        {"", EnumAbilityType::None},
    };
    for (const auto& [text, expected] : abilities) {
        ability.abilitytype = text;
        EXPECT_EQ(ability.AbilityType(), expected) << text;
    }
    ability.rangetype = "Range_5";
    EXPECT_EQ(ability.RangeType(), RangeType::Range_5);
    ability.SetRangeType(RangeType::Target_12);
    EXPECT_EQ(ability.rangetype, "Target_12");
    ability.rangetype = "Target_13";
    EXPECT_EQ(ability.RangeType(), RangeType::None);

    CharacterInfo info;
    EXPECT_EQ(info.Job(), JobType::None);
    EXPECT_EQ(info.Tribe(), TribeType::None);
    EXPECT_EQ(info.AtkType(), AttackType::None);
    EXPECT_EQ(info.CharacterType(), CharacterType::None);
    info.job = "knight";
    EXPECT_EQ(info.Job(), JobType::None);
    info.SetJob(JobType::Summoner);
    EXPECT_EQ(info.job, "Summoner");
    info.charactertype = "EnemyHero";
    EXPECT_EQ(info.CharacterType(), CharacterType::EnemyHero);

    SkillInfo skill;
    skill.target = "Self";
    skill.targetpriority = "Low_MP";
    EXPECT_EQ(skill.Target(), SkillTarget::Self);
    EXPECT_EQ(skill.TargetPriority(), SkillTargetPriority::Low_MP);

    EXPECT_EQ(plumvale::MemberName(BuffStats::All_ATK), "All_ATK");
    EXPECT_EQ(plumvale::MemberName(static_cast<EnumAbilityType>(99)), "99");
}

// The first listed member named `text`, by a plain walk over the list.
template <typename E>
std::optional<E> ListedMember(std::string_view text) {
    for (const auto& [value, name] : plumvale::EnumMembers<E>::kMembers) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// Every listed name parses back to its member; a name one character longer, shorter or changed
// at either end parses to what the list names so (mostly none).
template <typename E>
void ExpectEveryNameParses() {
    for (const auto& [value, name] : plumvale::EnumMembers<E>::kMembers) {
        const std::string text(name);
        // The expected value is looked up by name instead of taken from value, so a name listed
        // twice is held to its first member.
        EXPECT_EQ(plumvale::TryParseMember<E>(text), ListedMember<E>(text)) << text;
        std::vector<std::string> near = {text + "x"};
        // An empty name has no first or last character: substr(1) would throw std::out_of_range
        // and size() - 1 would wrap round. Such a name is tried just with the added x.
        if (!text.empty()) {
            near.push_back(text.substr(1));
            near.push_back(text.substr(0, text.size() - 1));
            near.push_back('#' + text.substr(1));
            near.push_back(text.substr(0, text.size() - 1) + '#');
        }
        // A near name can itself be a member, so a failed parse is not assumed: Target_12 without
        // its last character is Target_1, which must parse to that member.
        for (const std::string& other : near) {
            EXPECT_EQ(plumvale::TryParseMember<E>(other), ListedMember<E>(other)) << other;
        }
    }
}

// The names come from each enum's kMembers list, so a member added to a list is covered at once,
// while a new enum needs its own line here.
TEST(TypedViewTest, EveryMemberNameParsesBack) {
    ExpectEveryNameParses<CharacterType>();
    ExpectEveryNameParses<AttackType>();
    ExpectEveryNameParses<TribeType>();
    ExpectEveryNameParses<JobType>();
    ExpectEveryNameParses<SkillTarget>();
    ExpectEveryNameParses<SkillTargetPriority>();
    ExpectEveryNameParses<Stats>();
    ExpectEveryNameParses<BuffStats>();
    ExpectEveryNameParses<EnumAbilityType>();
    ExpectEveryNameParses<RangeType>();
    ExpectEveryNameParses<eDotType>();
}

// GoodsType does more than read: for a plural alias it also rewrites Type to the singular name,
// which is why Type is checked after the call. Materials becomes Material, Gold stays as it is,
// and Backgrounds, which matches nothing, gives None and keeps its text.
TEST(TypedViewTest, MaterialTypesAcceptPluralAliases) {
    struct Case {
        const char* stored;
        plumvale::GoodsInfo::GoodsType expected;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"Characters", plumvale::GoodsInfo::GoodsType::Character, "Character"},
        {"Materials", plumvale::GoodsInfo::GoodsType::Material, "Material"},
        {"CharacterPieces", plumvale::GoodsInfo::GoodsType::CharacterPiece, "CharacterPiece"},
        {"Gold", plumvale::GoodsInfo::GoodsType::Gold, "Gold"},
        {"Backgrounds", plumvale::GoodsInfo::GoodsType::None, "Backgrounds"},
        {"", plumvale::GoodsInfo::GoodsType::None, ""},
    };
    for (const auto& c : cases) {
        MaterialInfo material{c.stored, "X", 1};
        EXPECT_EQ(material.GoodsType(), c.expected) << c.stored;
        EXPECT_EQ(material.Type, c.storedAfter);
    }
}

// Several tests below spell out their expected strings and numbers from these fields, so a change
// here has to be carried into them. spine_key differs from resource_key, which lets the address
// test tell which of the two a path is built from.
CharacterInfo Hero() {
    CharacterInfo info;
    info.id = "C001";
    info.resource_key = "Rose";
    info.spine_key = "RoseSpine";
    info.charactertype = "Hero";
    info.job = "Knight";
    info.tribe = "Fairy";
    info.grade = 2;
    info.spawncost = {1, 3, 9};
    info.activeskillinfo.upgrade_price = {100, 200};
    info.artifactinfo = {ArtifactInfo{"A1", {ArtifactGradeInfo{1.0f, {}, {}}}}};
    return info;
}

TEST(CharacterInfoTest, AssetAddresses) {
    CharacterInfo hero = Hero();
    CharacterInfo monster = hero;
    // The copy differs from hero just in its character type, so that alone makes the mini card and
    // the illustration of the monster drop the costume and number suffixes.
    monster.SetCharacterType(CharacterType::Monster);
    // The methods run while this table is being built; the loop afterwards compares finished
    // strings. For the hero's mini card, Basic with 2 gives Rose_Basic_2, Basic with 0 gives plain
    // Rose, and Summer with 3 gives Rose_Summer without the number.
    const std::pair<std::string, std::string> cases[] = {
        {hero.Get_PathCardMini(2, "Basic"), "GUI/Characters/Card_Mini/Rose_Basic_2.png"},
        {hero.Get_PathCardMini(0, "Basic"), "GUI/Characters/Card_Mini/Rose.png"},
        {hero.Get_PathCardMini(3, "Summer"), "GUI/Characters/Card_Mini/Rose_Summer.png"},
        {monster.Get_PathCardMini(2, "Summer"), "GUI/Characters/Card_Mini/Rose.png"},
        {hero.Get_PathIllust(1), "GUI/Characters/Illust/Rose_1.png"},
        {monster.Get_PathIllust(1), "GUI/Characters/Illust/Rose.png"},
        {hero.Get_PathCardBig("Basic"), "GUI/Characters/Card_Big/Rose_Basic.png"},
        {hero.Get_PathCardInGame(3), "GUI/Characters/Card_Ingame/Rose_3.png"},
        {hero.Get_PathPiece(), "GUI/Characters/CharacterPuzzle/Rose.png"},
        {hero.Get_PathPuzzleBoardPiece(4), "GUI/Characters/PuzzleBoard/Rose_4.png"},
        {hero.Get_JobIconPath(true), "GUI/Icons/Job/Knight_small.png"},
        {hero.Get_TribeIconPath(false), "GUI/Icons/Tribe/Fairy.png"},
        {hero.Get_AffinityIcon(2), "GUI/Icons/Affinity/Fairy_2step_icon.png"},
        {hero.Get_PathSpine(), "SpineCharacter/Ingame/RoseSpine.asset"},
        {hero.Get_PathUISpine(), "SpineCharacter/NovelCharacters/RoseSpine.asset"},
        {hero.Get_PathIngameVoiceClip(plumvale::eIngameVoice::SkillCast), "AudioFiles/Voice/Rose/SkillCast.wav"},
        {hero.activeskillinfo.Get_IconPath(), "GUI/Icons/Skill/.png"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CharacterInfoTest, EffectPathsUseTheCostumeThenTheFirstEntryThenLog) {
    CharacterInfo info = Hero();
    // Summer goes in before Basic, so the first stored entry is not the first by name. The
    // fallback must return Rose_Summer; a container sorted by key would put Basic first, so the
    // dictionary has to keep insertion order.
    info.dic_effectpath["Summer"] = "Rose_Summer";
    info.dic_effectpath["Basic"] = "Rose_Basic";
    info.dic_effectpath["C001_Basic"] = "Rose_Skill";
    // The skill effect is found under id and costume joined, C001_Basic, and so gives Rose_Skill;
    // the other two paths use the bare costume and give Rose_Basic.
    EXPECT_EQ(info.Get_PathSkillEffect("Basic"), "Ingame_Resources/Characters/Rose_Skill/SkillRoot.prefab");
    EXPECT_EQ(info.Get_PathBasicAttackEffect("Basic"), "Ingame_Resources/Characters/Rose_Basic/BasicAttackRoot.prefab");
    EXPECT_EQ(info.Get_PathSpotSOData("Basic"), "Ingame_Resources/Characters/Rose_Basic/SpotSO.asset");
    // Unknown or empty costume: the first stored entry.
    EXPECT_EQ(info.Get_PathSkillEffect("Winter"), "Ingame_Resources/Characters/Rose_Summer/SkillRoot.prefab");
    EXPECT_EQ(info.Get_PathSpotSOData(""), "Ingame_Resources/Characters/Rose_Summer/SpotSO.asset");

    // With no entry left, the first-entry fallback has nothing to give either, so each call
    // returns an empty path and logs one message instead of throwing.
    info.dic_effectpath.clear();
    engine::LogCapture log;
    EXPECT_EQ(info.Get_PathSkillEffect("Basic"), "");
    EXPECT_EQ(info.Get_PathBasicAttackEffect("Basic"), "");
    EXPECT_EQ(info.Get_PathSpotSOData("Basic"), "");
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "Not exist skill effect : C001_Basic");
    EXPECT_EQ(log.Records()[1].message, "Not exist basic attack effect : Basic");
    EXPECT_EQ(log.Records()[2].message, "Not exist PathSpot : Basic");
    EXPECT_EQ(log.Records()[2].level, engine::LogLevel::Info);
}

TEST(CharacterInfoTest, ListLookupsGiveTheirEmptyResultOutsideTheList) {
    CharacterInfo info = Hero();
    // Spawn costs count from 1, so 0 is outside and 3 is the last position, while upgrade prices
    // count from 0. Outside the list both answer -1, which a caller must test for before using the
    // result as an amount.
    EXPECT_EQ(info.Get_SpawnCost(1), 1);
    EXPECT_EQ(info.Get_SpawnCost(3), 9);
    EXPECT_EQ(info.Get_SpawnCost(4), -1);
    EXPECT_EQ(info.Get_SpawnCost(0), -1);
    EXPECT_EQ(info.activeskillinfo.Get_UpgradePrice(1), 200);
    EXPECT_EQ(info.activeskillinfo.Get_UpgradePrice(2), -1);
    EXPECT_EQ(info.activeskillinfo.Get_UpgradePrice(-1), -1);
    ASSERT_NE(info.Get_ArtifactInfo(0), nullptr);
    EXPECT_EQ(info.Get_ArtifactInfo(1), nullptr);
    EXPECT_EQ(info.Get_ArtifactInfo(-1), nullptr);
    EXPECT_NE(info.Get_ArtifactInfo(0)->Get_GradeInfo(0), nullptr);
    EXPECT_EQ(info.Get_ArtifactInfo(0)->Get_GradeInfo(1), nullptr);
    EXPECT_EQ(info.Get_ArtifactInfo(0)->Get_GradeInfo(-1), nullptr);

    info.activeskillinfo.abilitylist_rank1.resize(1);
    info.activeskillinfo.abilitylist_rank3.resize(3);
    // Comparing addresses shows that the list is returned by reference, not copied, and that ranks
    // 0 and 4 share the rank 1 list.
    EXPECT_EQ(&info.activeskillinfo.GetAbilities(0), &info.activeskillinfo.abilitylist_rank1);
    EXPECT_EQ(&info.activeskillinfo.GetAbilities(4), &info.activeskillinfo.abilitylist_rank1);
    EXPECT_EQ(info.activeskillinfo.GetAbilities(3).size(), 3u);
    // Rank 2 was left empty and gives an empty list; it does not borrow the abilities of rank 1.
    EXPECT_TRUE(info.activeskillinfo.GetAbilities(2).empty());
}

TEST(CharacterInfoTest, TextsAreTranslationsOfTheirTerms) {
    // Translation sources are global state, so the reset here drops what another test may have
    // added, and the one at the end protects later tests. That one is reached even after a
    // mismatch, because EXPECT does not leave the function.
    engine::Localization::ResetForTests();
    auto source = std::make_shared<engine::LanguageSource>();
    source->SetTranslation("CharacterName/C001", "English", "Rose");
    source->SetTranslation("Grade_Rank/Grade_2", "English", "Rare");
    source->SetTranslation("Job_Tribe/Knight", "English", "Knight");
    source->SetTranslation("SkillName/S1", "English", "Thorns");
    engine::Localization::AddSource(source);
    CharacterInfo info = Hero();
    info.activeskillinfo.id = "S1";
    EXPECT_EQ(info.Get_Name(), "Rose");
    EXPECT_EQ(info.Get_GradeName(), "Rare");
    EXPECT_EQ(info.Get_JobName(), "Knight");
    EXPECT_EQ(info.activeskillinfo.Get_Name(), "Thorns");
    engine::Localization::ResetForTests();
}

TEST(CharacterInfoTest, ComparerSortsByGradeThenId) {
    std::vector<CharacterInfo> list(4);
    const std::pair<const char*, int> rows[] = {{"C2", 1}, {"C3", 3}, {"C1", 1}, {"B9", 3}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].id = rows[i].first;
        list[i].grade = rows[i].second;
    }
    // Higher grades come first, and within a grade the ids rise: B9 and C3 with grade 3, then C1
    // and C2 with grade 1.
    std::sort(list.begin(), list.end(), CharacterInfoComparer());
    std::vector<std::string> ids;
    for (const auto& info : list) ids.push_back(info.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"B9", "C3", "C1", "C2"}));
}

// The two abilities leave out different sub-records: the dot has no duration, the buff no value.
// Both the filled and the absent form of an optional part thus occur in the json. Each call builds
// a new document, so a test may alter its own copy.
json StoredHero() {
    CharacterInfo info = Hero();
    SkillInfo::Ability dot;
    dot.SetAbilityType(EnumAbilityType::ATK_Dot);
    dot.SetRangeType(RangeType::Target_2);
    dot.value = GrowthValue{30, 0.1f, 0.2f, 0.01f};
    dot.doteffectvalue = DotEffectValue{{{1.0f, 0.5f}, {2.0f, 0.5f}}};
    dot.eDotType = eDotType::Burn;
    SkillInfo::Ability buff;
    buff.SetAbilityType(EnumAbilityType::Special_Buff);
    buff.SetRangeType(RangeType::Range_1);
    buff.duration = GrowthValue{3, 0, 0, 0};
    buff.buffeffectvalue = BuffEffectValue{{BuffEffect{BuffStats::All_ATK, 10, 0.1f, 0, 0}}};
    info.activeskillinfo.abilitylist_rank1 = {dot, buff};
    info.giftinfo = {GiftInfo{"G1", {MaterialInfo{"Materials", "M1", 2}}}};
    info.dic_effectpath["Basic"] = "Rose_Basic";
    return info;
}

TEST(CharacterInfoJsonTest, RoundTripsWithAbsentSubRecords) {
    json stored = StoredHero();
    // An absent sub-record is written as null, not left out; reading accepts both forms, as the
    // erased keys further down show.
    EXPECT_TRUE(stored["activeskillinfo"]["abilitylist_rank1"][0]["duration"].is_null());
    EXPECT_EQ(stored["activeskillinfo"]["abilitylist_rank1"][0]["eDotType"], 1);
    // The dictionary is stored as two parallel lists paired by position, which can also carry the
    // order that the first-entry fallback depends on.
    EXPECT_EQ(stored["dic_effectpath"], (json{{"Keys", {"Basic"}}, {"Values", {"Rose_Basic"}}}));
    CharacterInfo loaded = stored.get<CharacterInfo>();
    EXPECT_EQ(json(loaded), stored);
    EXPECT_FALSE(loaded.activeskillinfo.abilitylist_rank1[1].value.has_value());
    EXPECT_EQ(loaded.activeskillinfo.abilitylist_rank1[1].buffeffectvalue->effect[0].targetstats, BuffStats::All_ATK);

    // Left-out sub-records and dot type read as absent; unknown texts and numbers are kept.
    json sparse = stored;
    auto& ability = sparse["activeskillinfo"]["abilitylist_rank1"][1];
    ability.erase("value");
    ability.erase("eDotType");
    ability["abilitytype"] = "Special_Bufff";
    ability["buffeffectvalue"]["effect"][0]["targetstats"] = 99;
    CharacterInfo read = sparse.get<CharacterInfo>();
    // The typed view gives None while the raw text stays in the field, so an unknown kind is not
    // lost by loading it.
    EXPECT_EQ(read.activeskillinfo.abilitylist_rank1[1].AbilityType(), EnumAbilityType::None);
    EXPECT_EQ(read.activeskillinfo.abilitylist_rank1[1].abilitytype, "Special_Bufff");
    EXPECT_EQ(read.activeskillinfo.abilitylist_rank1[1].eDotType, eDotType::None);
    EXPECT_EQ(static_cast<int>(read.activeskillinfo.abilitylist_rank1[1].buffeffectvalue->effect[0].targetstats), 99);
}

TEST(CharacterInfoJsonTest, AFieldOfTheWrongTypeFailsNamingItsPath) {
    struct Case {
        json::json_pointer at;
        json value;
        const char* path;
    };
    // Several rows hold values that a lenient conversion would take: nlohmann's own get<int> turns
    // 2.5 into 2 and true into 1, and 4294967296 is 2^32, which cut to 32 bits is 0. In the Keys
    // row two keys stand against one value, and with the empty Values list one key against none;
    // both mismatches are reported at Values.
    const Case cases[] = {
        {json::json_pointer("/grade"), "2", "grade"},
        {json::json_pointer("/grade"), 2.5, "grade"},
        {json::json_pointer("/grade"), 4294967296LL, "grade"},
        {json::json_pointer("/job"), 6, "job"},
        {json::json_pointer("/spawncost/1"), true, "spawncost[1]"},
        {json::json_pointer("/statsinfo/HP/value_base"), true, "statsinfo.HP.value_base"},
        {json::json_pointer("/statsinfo/HP"), json::array(), "statsinfo.HP"},
        {json::json_pointer("/activeskillinfo/abilitylist_rank1/0/value/piece_add"), "0.1",
         "activeskillinfo.abilitylist_rank1[0].value.piece_add"},
        {json::json_pointer("/activeskillinfo/abilitylist_rank1/0/eDotType"), "Burn",
         "activeskillinfo.abilitylist_rank1[0].eDotType"},
        {json::json_pointer("/giftinfo/0/materials/0/Qty"), 1.5, "giftinfo[0].materials[0].Qty"},
        {json::json_pointer("/dic_effectpath/Keys"), {"Basic", "Basic"}, "dic_effectpath.Values"},
        {json::json_pointer("/dic_effectpath/Values"), json::array(), "dic_effectpath.Values"},
        {json::json_pointer("/dic_effectpath/Values/0"), 7, "dic_effectpath.Values[0]"},
    };
    for (const auto& c : cases) {
        json stored = StoredHero();
        stored[c.at] = c.value;
        try {
            stored.get<CharacterInfo>();
            ADD_FAILURE() << c.at.to_string() << " = " << c.value << " was accepted";
        } catch (const plumvale::DataFormatError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
    json missing = StoredHero();
    // The parts of statsinfo are required, unlike the sub-records of an ability: a missing CDI is
    // an error and is not read as absent.
    missing["statsinfo"].erase("CDI");
    EXPECT_THROW(missing.get<CharacterInfo>(), plumvale::DataFormatError);
}

}  // namespace
