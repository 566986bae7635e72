// The sample game data: what later screens and battles rely on is there and consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/LanguageSource.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/BattleMode_PrioritySO.h"
#include "gamedata/tables/StageData.h"
#include "protocol/Messages.h"
#include "tests/gamedata/tables/StaticDataFiles.h"

namespace {

using namespace plumvale;
using namespace plumvale::CharacterDatas;
using GoodsInfo::GoodsData;
using nlohmann::json;
namespace fs = std::filesystem;

// Checks the sample data for gaps and broken references between tables, stage assets, the video
// list and the translations. The packed tables and the catalogue manifest are loaded once for the
// suite and shared through static pointers, which the tests only read. Tables come from the built
// catalogue, while the manifest and the assets it lists are read from the source tree. Most tests
// walk the rows of one table, gather ids or kinds into sets, and compare these with another table
// or with an expected count. The helpers look up assets, ids, reward bundles and characters for
// them.
class SampleDataTest : public ::testing::Test {
protected:
    // `release()` hands the tables over to the raw static pointer, so `TearDownTestSuite` has to
    // delete them along with the manifest. Loading here rather than per test avoids parsing the
    // whole file again for each one.
    static void SetUpTestSuite() {
        data =
            AllSheetData::FromBytes(test::ReadFileBytes(test::BuildCatalogue() / "GameDatas" / "SDData.txt")).release();
        manifest =
            new json(json::parse(test::ReadFileBytes(fs::path(PLUMVALE_SOURCE_DIR) / "data/catalogue/catalogue.json")));
    }
    static void TearDownTestSuite() {
        delete data;
        delete manifest;
    }

    // Resolves an address to its path through the manifest and parses that file. An unlisted
    // address records a failure and yields a null JSON value, so a caller that converts the result
    // should check `is_null()` first to stop cleanly.
    static json Asset(const std::string& address) {
        for (const auto& entry : (*manifest)["entries"]) {
            if (entry["address"] == address) {
                return json::parse(test::ReadFileBytes(fs::path(PLUMVALE_SOURCE_DIR) / "data/catalogue" /
                                                       entry["path"].get<std::string>()));
            }
        }
        ADD_FAILURE() << "the catalogue lists no " << address;
        return nullptr;
    }

    // `key` picks the id out of a row, which lets one helper serve tables with different row
    // types. Repeated ids collapse in the set, so it answers whether an id exists but not whether
    // it is unique.
    template <typename Table, typename Key>
    static std::set<std::string> Ids(const Table* table, Key key) {
        std::set<std::string> ids;
        for (const auto& row : *table->Datas()) ids.insert(key(row));
        return ids;
    }

    /// Every id a bundle grants exists in its table.
    static void CheckGoods(const GoodsData* goods, const std::string& where) {
        // A null bundle passes, since it has no ids to check. Callers that require a bundle must
        // assert that themselves, as the attendance check does.
        if (goods == nullptr) return;
        auto characters = Ids(data->sd_characterinfo(), [](const auto& r) { return r.Id(); });
        auto costumes = Ids(data->sd_costumeinfo(), [](const auto& r) { return r.Id(); });
        auto profiles = Ids(data->sd_profilepictureinfo(), [](const auto& r) { return r.Id(); });
        auto backgrounds = Ids(data->sd_backgroundInfo(), [](const auto& r) { return r.Id(); });
        auto materials = Ids(data->sd_materialiteminfo(), [](const auto& r) { return r.Id(); });
        auto pieces = Ids(data->sd_characterpieceinfo(), [](const auto& r) { return r.Id(); });
        for (const auto& id : goods->Characters) EXPECT_TRUE(characters.count(id)) << where << ": " << id;
        for (const auto& id : goods->Costumes) EXPECT_TRUE(costumes.count(id)) << where << ": " << id;
        for (const auto& id : goods->Profiles) EXPECT_TRUE(profiles.count(id)) << where << ": " << id;
        for (const auto& id : goods->Backgrounds) EXPECT_TRUE(backgrounds.count(id)) << where << ": " << id;
        // Materials and character pieces are records with an `id` member, whereas the lists above
        // hold plain id strings.
        for (const auto& m : goods->Materials) EXPECT_TRUE(materials.count(m.id)) << where << ": " << m.id;
        for (const auto& m : goods->CharacterPieces) EXPECT_TRUE(pieces.count(m.id)) << where << ": " << m.id;
    }

    static const SD_CharacterInfo::RowData* Character(const std::string& id) {
        return data->sd_characterinfo()->GetCharacter(id);
    }

    // Static because `SetUpTestSuite` runs without a fixture object, and gtest builds a new
    // fixture object for each test.
    static inline AllSheetData* data = nullptr;
    static inline json* manifest = nullptr;
};

TEST_F(SampleDataTest, TheFileLoads) { ASSERT_FALSE(data->Failed()) << data->FailureText(); }

TEST_F(SampleDataTest, HeroesCoverJobsTribesAttackTypesAndGrades) {
    std::set<JobType> jobs;
    std::set<TribeType> tribes;
    std::set<AttackType> attacks;
    std::set<int> grades;
    int heroes = 0, fixedSkinMonsters = 0;
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        const CharacterInfo& info = row.Data();
        EXPECT_EQ(info.id, row.Id());
        EXPECT_NE(info.Job(), JobType::None) << info.id;
        EXPECT_NE(info.Tribe(), TribeType::None) << info.id;
        EXPECT_NE(info.AtkType(), AttackType::None) << info.id;
        EXPECT_EQ(info.spawncost.size(), 3u) << info.id;
        EXPECT_GT(info.statsinfo.HP.value_3, info.statsinfo.HP.value_2) << info.id;
        if (info.CharacterType() == CharacterType::Hero) {
            ++heroes;
            jobs.insert(info.Job());
            tribes.insert(info.Tribe());
            attacks.insert(info.AtkType());
            grades.insert(info.grade);
            EXPECT_EQ(info.artifactinfo.size(), 2u) << info.id;
            EXPECT_FALSE(info.giftinfo.empty()) << info.id;
        } else {
            // Hero and Monster are the only character types the sample may hold, so a row of
            // another type fails here.
            EXPECT_EQ(info.CharacterType(), CharacterType::Monster) << info.id;
            if (!info.spine_fixskin.empty()) ++fixedSkinMonsters;
        }
    }
    EXPECT_GE(heroes, 12);
    // `None` already fails the checks above, so in a passing run these sizes count real values
    // only. Jobs, attack types and grades must match exactly, while heroes, tribes and fixed-skin
    // monsters only have a lower bound.
    EXPECT_EQ(jobs.size(), 6u);
    EXPECT_GE(tribes.size(), 4u);
    EXPECT_EQ(attacks.size(), 2u);
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3}));
    EXPECT_GE(fixedSkinMonsters, 1);
}

TEST_F(SampleDataTest, SkillsUseEveryAbilityKindAndRangeWithTheirSubRecords) {
    std::set<EnumAbilityType> kinds;
    std::set<RangeType> ranges;
    bool dotTickAtZero = false, twoChargeShield = false;
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        const SkillInfo& skill = row.Data().activeskillinfo;
        EXPECT_NE(skill.Target(), SkillTarget::None) << row.Id();
        for (int rank = 1; rank <= 3; ++rank) {
            // Each character needs abilities at ranks 1, 2 and 3. Without this check an empty list
            // would skip the loop below and pass unseen.
            ASSERT_FALSE(skill.GetAbilities(rank).empty()) << row.Id() << " rank " << rank;
            for (const auto& ability : skill.GetAbilities(rank)) {
                auto kind = ability.AbilityType();
                // Stops the test before an unrecognised kind or range enters the sets, so the
                // totals at the end count only real values.
                ASSERT_NE(kind, EnumAbilityType::None) << row.Id() << ": " << ability.abilitytype;
                ASSERT_NE(ability.RangeType(), RangeType::None) << row.Id() << ": " << ability.rangetype;
                kinds.insert(kind);
                ranges.insert(ability.RangeType());
                int k = static_cast<int>(kind);
                // The kind's number decides which optional parts an ability carries, and a part
                // that is present without need fails just like a missing one. Kind 9 is the only
                // one with both a value and a duration. Kind 3 has a value, a dot effect and a dot
                // type but no duration; kind 13 has a duration and a buff effect but no value.
                EXPECT_EQ(ability.value.has_value(), k <= 9) << row.Id();
                EXPECT_EQ(ability.duration.has_value(), k >= 9) << row.Id();
                EXPECT_EQ(ability.effectvalue.has_value(), k == 2 || k == 4 || k == 5) << row.Id();
                EXPECT_EQ(ability.doteffectvalue.has_value(), k == 3) << row.Id();
                EXPECT_EQ(ability.buffeffectvalue.has_value(), k == 13 || k == 14) << row.Id();
                EXPECT_EQ(ability.eDotType != eDotType::None, k == 3) << row.Id();
                if (kind == EnumAbilityType::ATK_Dot) {
                    // The flag gathers over all characters, so one tick at exactly time 0 anywhere
                    // in the sample is enough. The shield flag below works the same way.
                    for (const auto& tick : ability.doteffectvalue->effect) dotTickAtZero |= tick.time == 0.0f;
                }
                if (kind == EnumAbilityType::Special_Shield)
                    twoChargeShield |= ability.value->Get_Value(0, 0.0f, 0) == 2.0f;
            }
        }
    }
    // Both sets are filled across all characters and ranks, so a kind or range used by a single
    // ability still counts. Removing that ability from the sample breaks the total.
    EXPECT_EQ(kinds.size(), 15u);
    EXPECT_EQ(ranges.size(), 17u);
    EXPECT_TRUE(dotTickAtZero);
    EXPECT_TRUE(twoChargeShield);
}

TEST_F(SampleDataTest, CharacterRowsReferToExistingRows) {
    auto artifacts = Ids(data->sd_artifactinfo(), [](const auto& r) { return r.Id(); });
    auto gifts = Ids(data->sd_giftinfo(), [](const auto& r) { return r.Id(); });
    auto materials = Ids(data->sd_materialiteminfo(), [](const auto& r) { return r.Id(); });
    // Every cost must have a recognised goods type, but its id is looked up only when that type is
    // `Material`. The other types are not searched for in the material table.
    auto checkMaterials = [&](const std::vector<MaterialInfo>& list, const std::string& who) {
        for (auto material : list) {
            EXPECT_NE(material.GoodsType(), GoodsInfo::GoodsType::None) << who << ": " << material.Type;
            if (material.GoodsType() == GoodsInfo::GoodsType::Material) {
                EXPECT_TRUE(materials.count(material.Id)) << who;
            }
        }
    };
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        const CharacterInfo& info = row.Data();
        if (info.CharacterType() != CharacterType::Hero) continue;
        for (const auto& artifact : info.artifactinfo) {
            EXPECT_TRUE(artifacts.count(artifact.id)) << info.id;
            for (const auto& step : artifact.gradeinfo) checkMaterials(step.fix_materials, info.id);
        }
        for (const auto& gift : info.giftinfo) {
            EXPECT_TRUE(gifts.count(gift.id)) << info.id;
            checkMaterials(gift.materials, info.id);
        }
        // Adds one for each costume that belongs to this hero and has the skin name "Basic". The
        // total must be exactly 1, so a hero without a basic costume fails and so does one with
        // two.
        int basic = 0;
        for (const auto& costume : *data->sd_costumeinfo()->Datas())
            basic += costume.Cid() == info.id && costume.SkinName() == "Basic";
        EXPECT_EQ(basic, 1) << info.id;
        // A hero's piece row shares the hero's own id, so the search compares the two directly.
        EXPECT_NE(
            std::find_if(data->sd_characterpieceinfo()->Datas()->begin(), data->sd_characterpieceinfo()->Datas()->end(),
                         [&](const auto& piece) { return piece.Id() == info.id; }),
            data->sd_characterpieceinfo()->Datas()->end())
            << info.id;
    }
    // The reverse direction: costumes and encyclopedia pages must point at a character that
    // exists. This covers rows of monsters too, which the hero loop above skips.
    for (const auto& costume : *data->sd_costumeinfo()->Datas())
        EXPECT_NE(Character(costume.Cid()), nullptr) << costume.Id();
    for (const auto& page : *data->sd_encyclopediainfo()->Datas())
        EXPECT_NE(Character(page.Id()), nullptr) << page.Id();
}

// The growth tabs show the first entry of each shown kind and take gold from the last entry.
TEST_F(SampleDataTest, GrowthStepsHoldTheCostsTheirTabsShow) {
    using GoodsInfo::GoodsType;
    // Keeps the order and the repeats of the list, so the comparisons below demand the exact
    // sequence and not merely the same kinds.
    auto kinds = [](const std::vector<MaterialInfo>& list) {
        std::vector<GoodsType> out;
        for (auto material : list) out.push_back(material.GoodsType());
        return out;
    };
    const std::vector<GoodsType> making = {GoodsType::ArtifactSeal, GoodsType::Gold};
    const std::vector<GoodsType> enhancing = {GoodsType::EnhanceStone, GoodsType::HighEnhanceStone, GoodsType::Gold};
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        const CharacterInfo& info = row.Data();
        if (info.CharacterType() != CharacterType::Hero) continue;
        ASSERT_EQ(info.artifactinfo.size(), 2u) << info.id;
        for (const auto& artifact : info.artifactinfo) {
            // Two steps are the minimum because step 0 is the making step and the loop below
            // starts at 1. With a single step the enhancing costs would go unchecked.
            ASSERT_GE(artifact.gradeinfo.size(), 2u) << artifact.id;
            EXPECT_EQ(kinds(artifact.gradeinfo[0].fix_materials), making) << artifact.id;
            // With three steps, step 0 must cost a seal and gold, and steps 1 and 2 must list both
            // stones and gold, in the fixed list as well as the `prob_materials` list.
            for (std::size_t step = 1; step < artifact.gradeinfo.size(); ++step) {
                EXPECT_EQ(kinds(artifact.gradeinfo[step].fix_materials), enhancing) << artifact.id << " " << step;
                EXPECT_EQ(kinds(artifact.gradeinfo[step].prob_materials), enhancing) << artifact.id << " " << step;
            }
        }
        for (const auto& gift : info.giftinfo) {
            // The loop below would pass on an empty list, so emptiness is checked separately.
            EXPECT_FALSE(gift.materials.empty()) << info.id << " " << gift.id;
            for (GoodsType kind : kinds(gift.materials))
                EXPECT_EQ(kind, GoodsType::Material) << info.id << " " << gift.id;
        }
    }
}

TEST_F(SampleDataTest, EveryVillageStageHasItsStageAsset) {
    std::set<int> normalStages;
    std::map<int, std::set<int>> numbersByType;
    for (const auto& village : *data->sd_villageinfo()->Datas()) {
        // `insert` reports false for a number already seen, so numbers must be unique within one
        // village type. Two types may use the same number.
        EXPECT_TRUE(numbersByType[village.Type()].insert(village.Number()).second) << village.Id();
        EXPECT_FALSE(village.NormalStage().empty()) << village.Id();
        // Collected over all villages first, because the story rows after this loop may refer to a
        // stage of any of them.
        normalStages.insert(village.NormalStage().begin(), village.NormalStage().end());
        // A copy, so that the hard stages can be appended and both kinds go through the same asset
        // checks.
        std::vector<int> all = village.NormalStage();
        all.insert(all.end(), village.HardStage().begin(), village.HardStage().end());
        for (int id : all) {
            // Adds the stage id to every failure in this pass, including those from `CheckGoods`,
            // whose labels name only the reward.
            SCOPED_TRACE(id);
            json asset = Asset("GameDatas/Stages/Stage_" + std::to_string(id) + ".asset");
            ASSERT_FALSE(asset.is_null());
            auto stage = asset.get<StageData>();
            EXPECT_EQ(stage.info.id, id);
            ASSERT_FALSE(stage.info.mapinfo.RoundResources.empty());
            EXPECT_EQ(stage.info.mapinfo.RoundResources[0].Round, 0);
            ASSERT_FALSE(stage.info.battleinfo.rounds.empty());
            for (const auto& round : stage.info.battleinfo.rounds) {
                std::set<int> cells;
                // A `bossindex` of -1 means the round has no boss. Otherwise it is a cell position
                // and not an index into `characters`: a value of 5 needs an enemy whose position
                // is 5.
                bool bossFound = round.bossindex == -1;
                for (const auto& enemy : round.characters) {
                    EXPECT_NE(Character(enemy.id), nullptr) << enemy.id;
                    // Cells run from 0 to 11, and each can hold one enemy.
                    EXPECT_TRUE(enemy.position >= 0 && enemy.position < 12);
                    EXPECT_TRUE(cells.insert(enemy.position).second) << "two enemies on cell " << enemy.position;
                    bossFound |= enemy.position == round.bossindex;
                }
                EXPECT_TRUE(bossFound);
            }
            CheckGoods(&stage.info.firstreward, "firstreward");
            CheckGoods(&stage.info.reward, "reward");
        }
    }
    // Indexing the map creates an empty set for a type with no villages, so a missing type shows
    // up as a size of 0.
    EXPECT_GE(numbersByType[pt::Adv].size(), 3u);
    EXPECT_EQ(numbersByType[pt::Theme].size(), 1u);

    for (const auto& row : *data->sd_storymodeinfo()->Datas()) {
        // Main story rows are treated as stage-locked whatever their lock type says; other rows
        // only when the type is `Stage`. For the rest, `LockValue` need not be a number, so it
        // must not reach `stoi`, which throws on text without one.
        bool stageLocked = row.Category() == SD_StoryModeInfo::StoryInfo_Category::Main ||
                           row.LockType() == SD_StoryModeInfo::LockType::Stage;
        if (stageLocked) {
            // Only normal stages are accepted, so a story locked behind a hard stage id fails.
            EXPECT_TRUE(normalStages.count(std::stoi(row.LockValue()))) << row.Title();
        }
    }
}

TEST_F(SampleDataTest, BundlesGachaAchievementsAndMazeReferToExistingRows) {
    for (const auto& row : *data->sd_achievementinfo()->Datas()) {
        CheckGoods(row.Reward(), row.Id());
        if (!row.Precedence().empty()) {
            EXPECT_NE(row.Precedence(), row.Id());
        }
        // For these two conditions the target is a character id. Targets of other conditions are
        // left unchecked.
        auto type = row.ConditionType();
        if (type == SD_AchievementInfo::ConditionType::CharacterCollect ||
            type == SD_AchievementInfo::ConditionType::AffinityLevel) {
            EXPECT_NE(Character(row.ConditionTarget()), nullptr) << row.Id();
        }
    }
    for (const auto& row : *data->sd_shopiteminfo()->Datas()) CheckGoods(row.Goods(), row.Id());
    for (const auto& row : *data->sd_attendancyinfo()->Datas()) {
        for (const auto* day : row.Get_RewardList()) {
            // `CheckGoods` accepts null, so a calendar day without a reward has to be caught here.
            ASSERT_NE(day, nullptr) << "calendar " << row.Id();
            CheckGoods(day, "attendance");
        }
    }
    // `front()` on an empty table is undefined, so the test stops here if there is no row.
    ASSERT_FALSE(data->sd_adcenterinfo()->Datas()->empty());
    for (const auto* view : data->sd_adcenterinfo()->Datas()->front().Get_RewardList()) ASSERT_NE(view, nullptr);

    std::map<std::string, GachaType> items;
    for (const auto& item : *data->sd_gachaitem()->Datas()) items[item.Id()] = item.Type();
    for (const auto& page : *data->sd_gachpage()->Datas()) {
        // Both ids are confirmed first, because indexing `items` with an unknown one would quietly
        // insert a default type.
        ASSERT_TRUE(items.count(page.Btn_One()) && items.count(page.Btn_Ten())) << page.Title();
        EXPECT_EQ(items[page.Btn_One()], page.Type());
        // A page id is either the fixed "HighGacha" or the id of a character.
        EXPECT_TRUE(page.Id() == "HighGacha" || Character(page.Id()) != nullptr) << page.Id();
    }

    for (const auto& floor : *data->sd_mazestageinfo()->Datas()) {
        CheckGoods(floor.Reward(), "maze reward");
        const auto& weights = floor.Probability().list;
        EXPECT_LE(weights.size(), 5u);  // at most 8 monsters
        for (std::size_t k = 0; k < weights.size(); ++k) {
            // A count with no weight needs no lineup. Position k stands for 4 + k monsters, so
            // weights of 10, 0, 5 require lineups for 4 and 6 monsters but not for 5.
            if (weights[k] <= 0) continue;
            int count = 4 + static_cast<int>(k);
            int slots = 0;
            for (const auto& row : *data->sd_mazelineupinfo()->Datas()) {
                if (row.Stage() != floor.Stage() || row.Count() != count) continue;
                ++slots;
                ASSERT_FALSE(row.Group().monsters.empty());
                for (const auto& monster : row.Group().monsters)
                    EXPECT_NE(Character(monster.id), nullptr) << monster.id;
            }
            // Each lineup row fills one slot, so a count of 6 needs exactly six rows with this
            // floor's stage and that count.
            EXPECT_EQ(slots, count) << "floor " << floor.Stage();
        }
    }
}

TEST_F(SampleDataTest, TheVideoListHoldsTheDrawBackgroundsAndEachGradeThreeHerosVideos) {
    const json list =
        json::parse(test::ReadFileBytes(fs::path(PLUMVALE_SOURCE_DIR) / "data/catalogue/GameDatas/SD_VideoList.json"));
    std::set<std::string> paths;
    for (const auto& row : list.at("datas")) paths.insert(row.at("path").get<std::string>());
    std::set<std::string> wanted;
    // Builds the expected paths from the data: four backgrounds, then one video per language for
    // each grade 3 hero, named by its `resource_key`. A new grade 3 hero therefore needs two more
    // entries in the list.
    for (const char* video : {"Day", "Day_Loop", "Night", "Night_Loop"})
        wanted.insert(std::string("Gacha/Background/") + video + ".mp4");
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        const CharacterInfo& info = row.Data();
        if (info.CharacterType() != CharacterType::Hero || info.grade != 3) continue;
        for (const char* language : {"English", "Korean"})
            wanted.insert(std::string("Gacha/Character/") + language + "/" + info.resource_key + ".mp4");
    }
    // More than the four backgrounds proves that at least one grade 3 hero was found, so the hero
    // part is not checked against nothing.
    EXPECT_GT(wanted.size(), 4u);
    // Paths in the list that nothing here asks for are allowed.
    for (const auto& path : wanted) EXPECT_EQ(paths.count(path), 1u) << path;
}

TEST_F(SampleDataTest, LevelsAndPriorityTableAreComplete) {
    const auto& levels = *data->sd_userlevelinfo()->Datas();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Rows must be sorted and without gaps, starting at level 1: index 0 holds level 1, index
        // 1 level 2.
        EXPECT_EQ(levels[i].Level(), static_cast<int>(i) + 1);
        // A stamina row for the level counts only if it has a price, so a row with an empty price
        // list is the same as none.
        bool hasStamina =
            std::any_of(data->sd_staminabuyinfo()->Datas()->begin(), data->sd_staminabuyinfo()->Datas()->end(),
                        [&](const auto& row) { return row.Level() == levels[i].Level() && !row.Price().empty(); });
        EXPECT_TRUE(hasStamina) << levels[i].Level();
    }
    EXPECT_EQ(data->sd_characterpiecelevelinfo()->RowCount(), 10u);

    auto priority = Asset("GameDatas/BattleModePriority.asset").get<BattleMode_PrioritySO>();
    std::set<JobType> attackers;
    for (const auto& record : priority.jobpriority) {
        attackers.insert(record.target);
        // Turning the list into a set drops repeats, so a job listed twice in place of another
        // leaves 5 and fails.
        EXPECT_EQ(std::set<JobType>(record.priority.begin(), record.priority.end()).size(), 6u);
    }
    EXPECT_EQ(attackers.size(), 6u);
}

TEST_F(SampleDataTest, EveryTermTheTablesNameIsTranslated) {
    auto source = engine::LanguageSource::FromJson(Asset("GameDatas/ExternalLocalizationData.asset").dump());
    // A `std::function` because the lambda calls itself, and a plain `auto` lambda cannot name
    // itself in its own body.
    std::function<void(const json&, const std::string&)> visit = [&](const json& value, const std::string& key) {
        if (value.is_object()) {
            for (const auto& [name, inner] : value.items()) visit(inner, name);
        } else if (value.is_array()) {
            // Elements inherit the name of the array that holds them, so every string in a "desc"
            // array is checked as a description. An object inside the array switches to its own
            // field names.
            for (const auto& inner : value) visit(inner, key);
        } else if (value.is_string() && !value.get<std::string>().empty() &&
                   (key == "name" || key == "subname" || key == "desc" || key == "title" || key == "tag" ||
                    key == "speech" || key == "story" || key == "narration" || key == "namekey")) {
            EXPECT_NE(source.Find(value.get<std::string>(), "English"), nullptr) << key << ": " << value;
        }
    };
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) visit(data->TableAtIndex(i)->RowsToJson(), "");
    for (const auto& row : *data->sd_characterinfo()->Datas()) {
        // These terms are put together from a prefix and an id or job name, so they never appear
        // whole in a table field and the walk above cannot find them.
        EXPECT_NE(source.Find("CharacterName/" + row.Id(), "English"), nullptr) << row.Id();
        EXPECT_NE(source.Find("SkillName/" + row.Data().activeskillinfo.id, "English"), nullptr) << row.Id();
        EXPECT_NE(source.Find("Job_Tribe/" + row.Data().job, "Korean"), nullptr) << row.Id();
    }
    for (const char* term : {"SystemAlert/Title", "SystemAlert/SDDataError", "SystemText/MsgBox_Confirm"}) {
        EXPECT_NE(source.Find(term, "Korean"), nullptr) << term;
    }
}

}  // namespace
