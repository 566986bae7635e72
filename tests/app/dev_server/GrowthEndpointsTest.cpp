// The development server's growth endpoints on the sample player (Bramble: grade 1, affinity 1,
// skill 1, piece level 0 with 12 pieces, neither artifact made): each accepted growth and each
// refusal, which leaves the run as it was.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Sends growth requests in process and reads the player back to see the level gained and the price
// paid. Static builders make the request bodies, and Bramble() fetches the one record that most
// tests watch. WithBramble() starts a new run with that record or the wallet altered, which puts
// the player right at a limit or just short of a price. Within a test, requests build on one
// another until the next WithBramble(), so their order matters.
constexpr const char* kBramble = "hero_bramble";

class GrowthEndpointsTest : public DevServerRun {
protected:
    static pt::PtString Id(const std::string& id) {
        pt::PtString body;
        body.set_value(id);
        return body;
    }
    // `target` is the level wanted, not the number of levels to add.
    static pt::PtEnhanceSkill Skill(const std::string& id, std::int32_t target) {
        pt::PtEnhanceSkill body;
        body.set_character(id);
        body.set_targetlevel(target);
        return body;
    }
    // Slots are 0 and 1. Type 0 makes an unmade artifact or enhances a made one for sure, and type
    // 1 enhances by chance.
    static pt::PtEnhanceArtifact Artifact(std::int32_t slot, std::int32_t type, const std::string& id = kBramble) {
        pt::PtEnhanceArtifact body;
        body.set_character(id);
        body.set_slot(slot);
        body.set_enhancetype(type);
        return body;
    }
    static pt::PtCostumeReq Costume(const std::string& character, const std::string& costume) {
        pt::PtCostumeReq body;
        body.set_character(character);
        body.set_costume(costume);
        return body;
    }

    // Returns a copy from a fresh read of the player, so it has to be called again after each
    // request. Without a matching record it returns a default one.
    pt::PtUserCharacter Bramble() const {
        const pt::PtUserResp player = Player();
        for (const auto& character : player.characters().list()) {
            if (character.id() == kBramble) return character;
        }
        return {};
    }

    /// Bramble's record changed by `edit`, the rest of the sample player by `player`.
    void WithBramble(const std::function<void(pt::PtUserCharacter&)>& edit,
                     const std::function<void(pt::PtUserResp&)>& player = nullptr, std::uint64_t seed = kDefaultSeed) {
        // Restarts the whole run, so anything bought or spent earlier in the test is gone. `edit`
        // runs before `player`, and both change the draft in place.
        RestartWith(
            [&](pt::PtUserResp& p) {
                for (auto& character : *p.mutable_characters()->mutable_list()) {
                    if (character.id() == kBramble) edit(character);
                }
                if (player) player(p);
            },
            seed);
    }

    // False means the chance was lost, not that the request was refused: Accepted still expects
    // success, and the price is still paid.
    bool Enhance(std::int32_t slot, std::int32_t type) {
        return Accepted<pt::PtBoolResp>("POST", "/api/game/character/artifact/enhance", Artifact(slot, type)).value();
    }
};

TEST_F(GrowthEndpointsTest, TheRepresentativeIsAnOwnedCharacter) {
    Accepted<pt::PtResponse>("PUT", "/api/game/user/represent_character", Id("hero_cinder"));
    EXPECT_EQ(Player().info().representcharacter(), "hero_cinder");
    // The last two ids show that a string naming no held character is refused too, even an empty
    // one.
    for (const char* id : {"hero_fennel", "mon_slime", ""}) {
        ExpectRefused("PUT", "/api/game/user/represent_character", Id(id), pt::InvalidRequest);
    }
}

TEST_F(GrowthEndpointsTest, ASkillLevelCostsItsPriceInGoldUpToTheLastIndex) {
    const std::string path = "/api/game/character/skill/enhance";
    // The price is the entry at the current level: going from 1 to 2 costs entry 1, which is 2000.
    Accepted<pt::PtResponse>("POST", path, Skill(kBramble, 2));  // prices 1000, 2000, 4000, 8000
    EXPECT_EQ(Bramble().skilllevel(), 2);
    EXPECT_EQ(Player().wealth().gold(), 15000 - 2000);
    ExpectRefused("POST", path, Skill(kBramble, 2), pt::InvalidRequest);  // the level it has
    ExpectRefused("POST", path, Skill(kBramble, 4), pt::InvalidRequest);  // two levels at once
    ExpectRefused("POST", path, Skill("hero_fennel", 1), pt::InvalidRequest);
    // Level 3 is the last index of the four prices. The target is the very next level and 15000
    // gold would cover 8000, so the cap alone refuses.
    WithBramble([](auto& c) { c.set_skilllevel(3); });
    ExpectRefused("POST", path, Skill(kBramble, 4), pt::InvalidRequest);  // at the cap
    // One gold short of 2000; the exact amount is tried next and leaves zero. Both runs start
    // again from skill level 1.
    WithBramble([](auto&) {}, [](auto& p) { p.mutable_wealth()->set_gold(1999); });
    ExpectRefused("POST", path, Skill(kBramble, 2), pt::NotEnoughWealth);
    WithBramble([](auto&) {}, [](auto& p) { p.mutable_wealth()->set_gold(2000); });
    Accepted<pt::PtResponse>("POST", path, Skill(kBramble, 2));
    EXPECT_EQ(Player().wealth().gold(), 0);
}

TEST_F(GrowthEndpointsTest, AnAffinityStepTakesItsGifts) {
    const std::string path = "/api/game/character/affinity/enhance";
    Accepted<pt::PtResponse>("POST", path, Id(kBramble));  // step 1: two cakes, the last ones
    EXPECT_EQ(Bramble().affinity(), 2);
    // Using up a material removes its entry from the map instead of leaving a zero behind.
    EXPECT_FALSE(OrderedMap(Player().inventory().materials()).Contains("mat_cake"));
    ExpectRefused("POST", path, Id(kBramble), pt::NotEnoughItem);  // step 2: books and flowers
    // One of the two gifts is held in full. ExpectRefused compares the whole run, so that gift
    // must not be taken before the other has been checked.
    WithBramble([](auto& c) { c.set_affinity(2); },
                [](auto& p) {
                    OrderedMap(p.mutable_inventory()->mutable_materials()).Set("mat_book", 3);
                    OrderedMap(p.mutable_inventory()->mutable_materials()).Set("mat_flower", 1);
                });
    ExpectRefused("POST", path, Id(kBramble), pt::NotEnoughItem);  // one of the two gifts short
    WithBramble([](auto& c) { c.set_affinity(5); });
    ExpectRefused("POST", path, Id(kBramble), pt::InvalidRequest);  // past the last step
    ExpectRefused("POST", path, Id("hero_fennel"), pt::InvalidRequest);
}

TEST_F(GrowthEndpointsTest, APieceLevelTakesThePiecesOfTheGradesRow) {
    const std::string path = "/api/game/character/piece/enhance";
    // The character's grade picks the row and its piece level the entry, so 12 pieces less 10
    // leaves 2.
    Accepted<pt::PtResponse>("POST", path, Id(kBramble));  // grade 1 at level 0: 10
    EXPECT_EQ(Bramble().piecelv(), 1);
    EXPECT_EQ(OrderedMap(Player().inventory().characterpieces()).Find(kBramble), 2);
    ExpectRefused("POST", path, Id(kBramble), pt::NotEnoughItem);       // 15 for level 1
    ExpectRefused("POST", path, Id("hero_cinder"), pt::NotEnoughItem);  // grade 3, none held
    // With 999 pieces in hand the cap is the one reason left to refuse.
    WithBramble([](auto& c) { c.set_piecelv(10); },
                [](auto& p) { OrderedMap(p.mutable_inventory()->mutable_characterpieces()).Set(kBramble, 999); });
    ExpectRefused("POST", path, Id(kBramble), pt::InvalidRequest);  // at the cap
    ExpectRefused("POST", path, Id("hero_fennel"), pt::InvalidRequest);
}

TEST_F(GrowthEndpointsTest, AnArtifactIsMadeThenEnhancedForSureOrByChance) {
    // The results below depend on which draw each chance request gets, so adding or moving one
    // changes them even with the same seed.
    WithBramble([](auto&) {}, nullptr, 22);  // seed 22: the first chance draw fails, the second wins
    EXPECT_TRUE(Enhance(0, 0));              // made: 5 seals, 1000 gold
    EXPECT_EQ(Bramble().artifacts(0), 1);
    pt::PtUserResp player = Player();
    EXPECT_EQ(player.wealth().artifactseal(), 10 - 5);
    EXPECT_EQ(player.wealth().gold(), 15000 - 1000);

    // A draw wins when it falls below the chance, and 0.856 does not fall below 0.8.
    EXPECT_FALSE(Enhance(0, 1)) << "a chance of 0.8 drawn 0.856";
    EXPECT_EQ(Bramble().artifacts(0), 1);
    player = Player();
    EXPECT_EQ(player.wealth().enhancestone(), 12 - 2) << "paid all the same";
    EXPECT_EQ(player.wealth().highenhancestone(), 8 - 1);
    // The failed try costs 250 gold on top of the 1000 spent on making the artifact, but takes no
    // level away.
    EXPECT_EQ(player.wealth().gold(), 14000 - 250);
    EXPECT_TRUE(Enhance(0, 1));
    EXPECT_EQ(Bramble().artifacts(0), 2);

    // The same request twice does two things: on an unmade artifact it makes it, on a made one it
    // raises it. Slot 1 starts unmade whatever happened to slot 0.
    EXPECT_TRUE(Enhance(1, 0));  // the second made
    EXPECT_TRUE(Enhance(1, 0));  // and enhanced for sure: 2 stones, 4 high stones, 500 gold
    EXPECT_EQ(Bramble().artifacts(1), 2);
    player = Player();
    // Two stones each for the lost try, the won try and the sure one leave 6 of 12. High stones go
    // 1, 1 and 4, leaving 2 of 8.
    EXPECT_EQ(player.wealth().enhancestone(), 12 - 2 - 2 - 2);
    EXPECT_EQ(player.wealth().highenhancestone(), 8 - 1 - 1 - 4);
}

TEST_F(GrowthEndpointsTest, ArtifactRefusals) {
    const std::string path = "/api/game/character/artifact/enhance";
    ExpectRefused("POST", path, Artifact(0, 1), pt::InvalidRequest);  // a chance on an artifact not made
    ExpectRefused("POST", path, Artifact(2, 0), pt::InvalidRequest);
    ExpectRefused("POST", path, Artifact(-1, 0), pt::InvalidRequest);
    ExpectRefused("POST", path, Artifact(0, 2), pt::InvalidRequest);
    ExpectRefused("POST", path, Artifact(0, 0, "hero_fennel"), pt::InvalidRequest);
    // The stored number is the level plus one, with 0 for unmade, so 5 stands for level 4. Both
    // ways of enhancing stop there.
    WithBramble([](auto& c) { c.set_artifacts(0, 5); });  // level 4 of steps 0 to 4: the cap
    ExpectRefused("POST", path, Artifact(0, 0), pt::InvalidRequest);
    ExpectRefused("POST", path, Artifact(0, 1), pt::InvalidRequest);
    // One seal short of the 5 that making an artifact takes.
    WithBramble([](auto&) {}, [](auto& p) { p.mutable_wealth()->set_artifactseal(4); });
    ExpectRefused("POST", path, Artifact(0, 0), pt::NotEnoughWealth);
    // The stones suffice, and the gold is one short of the 250 a chance costs.
    WithBramble([](auto& c) { c.set_artifacts(0, 1); }, [](auto& p) { p.mutable_wealth()->set_gold(249); });
    ExpectRefused("POST", path, Artifact(0, 1), pt::NotEnoughWealth);  // the gold is part of the cost
    WithBramble([](auto& c) { c.clear_artifacts(); });  // a record without its two entries reads as unmade
    // Making the second artifact on an empty list has to add both entries first, so the size
    // becomes 2 with slot 0 still unmade.
    EXPECT_TRUE(Enhance(1, 0));
    EXPECT_EQ(Bramble().artifacts_size(), 2);
    EXPECT_EQ(Bramble().artifacts(1), 1);
}

TEST_F(GrowthEndpointsTest, ACostumeIsBoughtOnceWithItsPriceThenWorn) {
    const std::string buy = "/api/game/character/costume/buy";
    const std::string wear = "/api/game/character/costume/change";
    ExpectRefused("POST", wear, Costume(kBramble, "cos_bramble_summer"), pt::InvalidRequest);  // not owned
    Accepted<pt::PtResponse>("POST", buy, Costume(kBramble, "cos_bramble_summer"));            // one ticket
    EXPECT_EQ(Player().wealth().costumeticket(), 0);
    // Kept in a local because `owned` refers into it; Player() returns by value, and a reference
    // into the temporary would dangle.
    const pt::PtUserResp player = Player();
    const auto& owned = player.inventory().costumes();
    EXPECT_NE(std::find(owned.begin(), owned.end(), "cos_bramble_summer"), owned.end());
    // The ticket is spent by now, yet the code is InvalidRequest, so owning the costume already is
    // reported ahead of the empty wallet.
    ExpectRefused("POST", buy, Costume(kBramble, "cos_bramble_summer"), pt::InvalidRequest);  // twice
    Accepted<pt::PtResponse>("POST", wear, Costume(kBramble, "cos_bramble_summer"));
    EXPECT_EQ(Bramble().worncostume(), "cos_bramble_summer");
    // The basic costume can be worn again without a purchase in this test.
    Accepted<pt::PtResponse>("POST", wear, Costume(kBramble, "cos_bramble_basic"));
    EXPECT_EQ(Bramble().worncostume(), "cos_bramble_basic");

    ExpectRefused("POST", buy, Costume("hero_cinder", "cos_cinder_festival"), pt::NotEnoughWealth);  // 1200 diamonds
    // The same costume and wallet as the line above, but another character: the mismatch is
    // reported before the price is looked at.
    ExpectRefused("POST", buy, Costume(kBramble, "cos_cinder_festival"), pt::InvalidRequest);        // another's
    ExpectRefused("POST", wear, Costume(kBramble, "cos_cinder_basic"), pt::InvalidRequest);
    ExpectRefused("POST", buy, Costume("hero_quill", "cos_quill_winter"), pt::InvalidRequest);  // not owned
    ExpectRefused("POST", buy, Costume(kBramble, "cos_none"), pt::InvalidRequest);
}

}  // namespace
}  // namespace plumvale::devserver
