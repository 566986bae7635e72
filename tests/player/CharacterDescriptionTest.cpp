// The owned-character record's description texts, over a small hand-made definition.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "player/CharacterSettingData.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale {
namespace {

using CharacterDatas::BuffEffect;
using CharacterDatas::BuffEffectValue;
using CharacterDatas::BuffStats;
using CharacterDatas::CharacterInfo;
using CharacterDatas::DotEffect;
using CharacterDatas::DotEffectValue;
using CharacterDatas::EffectValue;
using CharacterDatas::EnumAbilityType;
using CharacterDatas::GrowthValue;
using Ability = CharacterDatas::SkillInfo::Ability;

// The parameters do not follow the usual reading order of the shares: artifact comes second, piece
// third and upgrade last. A share left at 0 adds nothing at any level.
GrowthValue Growth(float base, float artifact2 = 0.0f, float piece = 0.0f, float upgrade = 0.0f) {
    GrowthValue g;
    g.base_value = base;
    g.upgrade_add = upgrade;
    g.artifact2_add = artifact2;
    g.piece_add = piece;
    return g;
}

// An ability without a value of its own, such as a stun or a buff, passes std::nullopt for it and
// carries only a duration. Effect, tick and buff values are set on the returned object by the
// tests that need them.
Ability Make(EnumAbilityType kind, std::optional<GrowthValue> value, std::optional<GrowthValue> duration = {}) {
    Ability a;
    a.SetAbilityType(kind);
    a.rangetype = "Target_1";
    a.value = value;
    a.duration = duration;
    return a;
}

class CharacterDescriptionTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto source = std::make_shared<engine::LanguageSource>();
        // A token is written {ability|field|number}. The first text also names an ability kind
        // that its record lacks and one that does not exist, so that both removal cases are
        // covered.
        const std::pair<const char*, const char*> terms[] = {
            {"SkillDesc/skill_one", "Hits for {Nor|Base|100}% then {Heal|Base|1} and {Xyz|Base|1}."},
            {"SkillDesc/skill_two",
             "Hits for {Nor|Base|100}%, {Nor|Base|100}% again; {Dot|Effect|1} ticks over "
             "{Dot|Duration|1}s; guard +{Buff|P_DEF|1}."},
            {"UI_Lobby/ArtifactStatDesc", "{0} +{1}%"},
            {"UI_Lobby/ArtifactSkillDesc1", "{0} +{1}% {2} +{3}%"},
            {"UI_Lobby/ArtifactSkillDesc2", "{0} +{1}% {2} +{3}s"},
            {"UI_Lobby/ArtifactSkillDesc3", "{0} +{1}s"},
            {"UI_Lobby/HPProportionalQuantity", "of HP"},
            {"UI_Lobby/Duration", "for"},
            {"Stats/HP", "Health"},
            {"Stats/P_ATK", "Attack"},
            {"Ability/ATK_Normal", "Strike"},
            {"Ability/ATK_Percent", "Crush"},
            {"Ability/Special_Stun", "Stun"},
            {"Ability/Special_Buff", "Guard"},
        };
        for (const auto& [term, text] : terms) source->SetTranslation(term, "English", text);
        engine::Localization::AddSource(source);

        info.id = "hero_test";
        info.atktype = "Physic";
        // The last three numbers are the affinity, stat artifact and piece shares. HP has no piece
        // share and P_ATK no artifact share, so the tests can check that a zero share writes no
        // line.
        info.statsinfo.HP = {1000.0f, 1.0f, 1.0f, 0.02f, 0.1f, 0.0f};
        info.statsinfo.P_ATK = {100.0f, 1.0f, 1.0f, 0.03f, 0.0f, 0.02f};
        info.statsinfo.MP.value_base = 100.0f;
        info.statsinfo.AttackDelay.value_base = 1.0f;
    }

    // The record points at the fixture's one definition instead of holding a copy. A second call
    // therefore replaces the ability list an earlier record reads, and a test must finish with one
    // record's skill texts before it builds the next.
    CharacterSettingData Record(const char* skillId, std::vector<Ability> rank1,
                                std::vector<int> artifacts = {-1, -1}) {
        info.activeskillinfo.id = skillId;
        info.activeskillinfo.abilitylist_rank1 = std::move(rank1);
        CharacterSettingData record;
        record.id = info.id;
        record.artifactinfo = std::move(artifacts);
        // The hand-made character is in no game data table, so its definition has to be attached
        // here.
        record.infodata(&info);
        return record;
    }

    CharacterInfo info;
};

// 1.5 times the token's 100 gives 150. The Heal and Xyz tokens find no ability and become empty
// text, while the words and spaces around them stay, hence the double space.
TEST_F(CharacterDescriptionTest, SkillTokensAreFilledRangedOrRemoved) {
    auto one = Record("skill_one", {Make(EnumAbilityType::ATK_Normal, Growth(1.5f))});
    EXPECT_EQ(one.GetCharacterActiveSkillDesc(0), "Hits for 150% then  and .");

    // The two tick entries are what the expected text counts as "2 ticks"; the base value of 60
    // does not appear in it.
    Ability dot = Make(EnumAbilityType::ATK_Dot, Growth(60.0f));
    dot.doteffectvalue = DotEffectValue{{DotEffect{0.0f, 0.5f}, DotEffect{0.5f, 0.5f}}};
    // The buff raises two stats, but the text names only P_DEF, so the 20 of M_DEF must not show
    // up.
    Ability buff = Make(EnumAbilityType::Special_Buff, std::nullopt, Growth(5.0f));
    buff.buffeffectvalue = BuffEffectValue{
        {BuffEffect{BuffStats::P_DEF, 30.0f, 0.1f, 0.0f, 0.0f}, BuffEffect{BuffStats::M_DEF, 20.0f, 0.0f, 0.0f, 0.0f}}};
    // The larger multiplier comes first in the list, yet the range is written from low to high:
    // 1.2 and 1.5 become 120~150.
    auto two = Record("skill_two", {Make(EnumAbilityType::ATK_Normal, Growth(1.5f)),
                                    Make(EnumAbilityType::ATK_Normal, Growth(1.2f)), dot, buff});
    // Every occurrence of a token takes the same range; the buff grows by its upgrade share at
    // skill level 1 (30 + 30 x 0.1 = 33).
    EXPECT_EQ(two.GetCharacterActiveSkillDesc(1), "Hits for 120~150%, 120~150% again; 2 ticks over 0.5s; guard +33.");
}

// A missing term must neither show its key to the player nor throw: the text is empty and a single
// warning names the term.
TEST_F(CharacterDescriptionTest, AMissingDescriptionTermLogsOnceAndGivesEmptyText) {
    auto record = Record("skill_unwritten", {Make(EnumAbilityType::ATK_Normal, Growth(1.0f))});
    EXPECT_EQ(record.GetCharacterActiveSkillDesc(0), "");
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "\"SkillDesc/skill_unwritten\" is not exist."), 1u);
}

TEST_F(CharacterDescriptionTest, StatLinesOfArtifactPiecesAndAffinity) {
    auto record = Record("skill_one", {}, {-1, -1});
    // Stat artifact level 0: 0.3 x 0.1 on HP only (P_ATK's artifact share is 0).
    EXPECT_EQ(record.Get_ArtifactStatDesc(0), (std::vector<std::string>{"Health +3%"}));
    EXPECT_TRUE(record.Get_ArtifactStatDesc(-10).empty());  // own level: not made
    // -10 stands for the record's own level. At level 2 the curve is 2 x 0.14 + 0.3 = 0.58, and
    // 0.58 x 0.1 gives 5.8%.
    record.artifactinfo[0] = 2;
    EXPECT_EQ(record.Get_ArtifactStatDesc(-10), (std::vector<std::string>{"Health +5.8%"}));

    // Five levels of P_ATK's 0.02 make 10%. HP has no piece share and is skipped. Each stat line
    // here ends in "\n", unlike the skill lines, which are only joined by it.
    EXPECT_EQ(record.Get_CharacterPieceStatDesc(5), "Attack +10%\n");
    EXPECT_EQ(record.Get_CharacterAffinityDesc(4), "Health +12%\nAttack +12%\n");
    // The edit reaches the existing record through its pointer. With no share left the result is
    // fully empty, without a stray line break.
    info.statsinfo.P_ATK.piece_add = 0.0f;
    EXPECT_EQ(record.Get_CharacterPieceStatDesc(5), "");
}

TEST_F(CharacterDescriptionTest, AbilityLinesOfTheSkillArtifactAndThePieces) {
    // Distinct shares for value and effect show which number lands where: at artifact level 1 the
    // value gives 0.44 x 0.2 = 8.8% and the effect 0.44 x 0.1 = 4.4%.
    Ability percent = Make(EnumAbilityType::ATK_Percent, Growth(1.0f, 0.2f, 0.05f));
    percent.effectvalue = EffectValue{Growth(0.1f, 0.1f, 0.01f)};
    Ability buff = Make(EnumAbilityType::Special_Buff, std::nullopt, Growth(5.0f, 0.1f, 0.1f));
    buff.buffeffectvalue = BuffEffectValue{{BuffEffect{BuffStats::P_DEF, 30.0f, 0.0f, 0.2f, 0.02f}}};
    // The second artifact entry is the skill artifact. The two stuns differ only in their piece
    // share, 0.1 and 0.2: the artifact text lists both with 4.4s, while the piece text at level 2
    // keeps the last one and so reads 40%, not 20%.
    auto record = Record("skill_one",
                         {Make(EnumAbilityType::Special_Stun, std::nullopt, Growth(1.0f, 0.1f, 0.1f)), percent,
                          Make(EnumAbilityType::ATK_Normal, Growth(1.0f, 0.2f, 0.05f)), buff,
                          Make(EnumAbilityType::Special_Stun, std::nullopt, Growth(1.0f, 0.1f, 0.2f))},
                         {-1, 1});
    // Skill artifact at level 1: the curve is 0.44, times each share, in percent.
    EXPECT_EQ(record.Get_ArtifactSkillDesc(-10),
              (std::vector<std::string>{"Stun +4.4s", "Crush +8.8% of HP +4.4%", "Strike +8.8%",
                                        "Guard +8.8% for +4.4s", "Stun +4.4s"}));
    // Asking for level -1 outright and reading an own level of -1 both mean "not made" and give no
    // lines.
    EXPECT_TRUE(record.Get_ArtifactSkillDesc(-1).empty());
    record.artifactinfo[1] = -1;
    EXPECT_TRUE(record.Get_ArtifactSkillDesc(-10).empty());

    // Pieces at level 2: only the last ability of each kind, lines joined by "\n".
    EXPECT_EQ(record.Get_CharacterPieceSkillDesc(2),
              "Crush +10% of HP +2%\nStrike +10%\nGuard +4% for +20%\nStun +40%");
    EXPECT_EQ(record.Get_CharacterPieceSkillDesc(-1), "");
}

// A plain TEST without the engine fixture: no definition can be found for the id, and each text
// has to come back empty instead of reading through a null definition.
TEST(CharacterDescriptionHeadlessTest, AnUnknownCharacterDescribesNothing) {
    CharacterSettingData record("hero_unknown");
    EXPECT_EQ(record.GetCharacterActiveSkillDesc(0), "");
    EXPECT_TRUE(record.Get_ArtifactStatDesc(0).empty());
    EXPECT_EQ(record.Get_CharacterAffinityDesc(1), "");
}

}  // namespace
}  // namespace plumvale
