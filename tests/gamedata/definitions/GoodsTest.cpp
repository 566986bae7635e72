// Goods bundles: building from the wire in arrival order, summing, flattening, stored form.
#include "gamedata/definitions/GoodsData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "protocol/MessageIo.h"

namespace {

using namespace plumvale::GoodsInfo;
namespace pt = plumvale::pt;

// Takes goods bundles from wire messages through to flat display lists and stored JSON. Messages
// filled with AddEntry are either serialized and parsed back or handed straight to GoodsData,
// whose fields are then compared with literal values. Flatten goes one step further, through
// GoodsDataWithType, to show which amounts are listed and in what order. The JSON test builds one
// valid stored object and alters copies of it.
template <typename Entries>
void AddEntry(Entries* entries, const std::string& key, std::int64_t value) {
    // Add appends even when the key is already present, which is what lets a test send the same
    // key twice.
    auto* entry = entries->Add();
    entry->set_key(key);
    entry->set_value(value);
}

// Returned by value because the temporary that owns the list is gone once the statement ends.
std::vector<Item> Flatten(const GoodsData& goods) { return GoodsDataWithType(goods).itemlist; }

TEST(GoodsDataTest, TakesOverAReplyWithMapsInWireArrivalOrder) {
    pt::PtGoodsPackageResp sent;
    sent.set_gold(7);
    sent.set_mazecoin(3);
    sent.set_staminapoint(2);
    sent.add_characters("C200");
    sent.add_characters("C100");
    AddEntry(sent.mutable_materials(), "zeta", 1);
    AddEntry(sent.mutable_materials(), "alpha", 2);
    AddEntry(sent.mutable_materials(), "zeta", 9);  // a repeated key keeps its first place, last value
    AddEntry(sent.mutable_characterpieces(), "C300", 5);
    AddEntry(sent.mutable_characterpieces(), "C010", 0);
    // Going through bytes makes the order under test the one the parser delivers, not the one held
    // by the sending object.
    auto received = plumvale::ParseMessage<pt::PtGoodsPackageResp>(sent.SerializeAsString());
    ASSERT_TRUE(received.has_value());

    GoodsData goods(*received);
    EXPECT_EQ(goods.Gold, 7);
    EXPECT_EQ(goods.MazeCoin, 3);
    EXPECT_EQ(goods.StaminaPoint, 2);
    EXPECT_EQ(goods.Characters, (std::vector<std::string>{"C200", "C100"}));
    // zeta stays ahead of alpha although its value was replaced later, so the list is neither
    // sorted nor reordered by an update.
    EXPECT_EQ(goods.Materials, (std::vector<Material>{{"zeta", 9}, {"alpha", 2}}));
    // C300 before C010 again rules out sorting, and an entry with quantity 0 is kept.
    EXPECT_EQ(goods.CharacterPieces, (std::vector<Material>{{"C300", 5}, {"C010", 0}}));

    // The same body read as a package (code 0 is not written) gives the same bundle.
    auto asPackage = plumvale::ParseMessage<pt::PtGoodsPackage>(sent.SerializeAsString());
    ASSERT_TRUE(asPackage.has_value());
    EXPECT_EQ(GoodsData(*asPackage), goods);
}

TEST(GoodsDataTest, SumAppendsListsAndAddsAmounts) {
    std::vector<pt::PtGoodsPackage> packages(2);
    for (auto& package : packages) {
        package.set_gold(20);
        package.set_diamond(-5);
        AddEntry(package.mutable_materials(), "M1", 1);
        package.add_costumes("K1");
    }
    GoodsData sum(packages);
    EXPECT_EQ(sum.Gold, 40);
    EXPECT_EQ(sum.Diamond, -10);
    // Equal keys are merged within one package but not across packages, so M1 appears twice with 1
    // each instead of once with 2.
    EXPECT_EQ(sum.Materials, (std::vector<Material>{{"M1", 1}, {"M1", 1}}));
    EXPECT_EQ(sum.Costumes.size(), 2u);
    // Summing no packages gives the same bundle as the default constructor.
    EXPECT_EQ(GoodsData(google::protobuf::RepeatedPtrField<pt::PtGoodsPackage>()), GoodsData());

    // The diamond total is -10 here, so a negative amount alone does not make a bundle invalid.
    EXPECT_TRUE(sum.Valid());
}

TEST(GoodsDataTest, ASumThatOverflowsMakesTheBundleInvalid) {
    // Two huge debits would wrap around to a credit of 1000.
    const std::int64_t overflowing[][2] = {{INT64_MIN, INT64_MIN + 1000}, {INT64_MAX, 1}, {-1, INT64_MIN}};
    for (const auto& pair : overflowing) {
        std::vector<pt::PtGoodsPackage> packages(2);
        packages[0].set_diamond(pair[0]);
        packages[1].set_diamond(pair[1]);
        // Gold sits in the same package as the overflowing diamond, to show that the other fields
        // of that package are still added.
        packages[1].set_gold(5);
        GoodsData sum(packages);
        EXPECT_FALSE(sum.Valid()) << pair[0] << " + " << pair[1];
        EXPECT_EQ(sum.Diamond, pair[0]);  // the overflowing addend is left out
        EXPECT_EQ(sum.Gold, 5);
    }
    std::vector<pt::PtGoodsPackage> fits(2);
    // The boundary itself must pass: INT64_MIN + 1000 - 1000 is exactly INT64_MIN, which still
    // fits.
    fits[0].set_mileage(INT64_MIN + 1000);
    fits[1].set_mileage(-1000);
    EXPECT_TRUE(GoodsData(fits).Valid());
    EXPECT_EQ(GoodsData(fits).Mileage, INT64_MIN);
}

TEST(GoodsDataTest, CloneIsIndependent) {
    GoodsData goods;
    goods.Materials.emplace_back("M1", 2);
    GoodsData copy = goods.Clone();
    // One change edits an existing element and the next grows an empty list, so shared storage
    // would show up in either check.
    copy.Materials[0].qty = 5;
    copy.Characters.push_back("C1");
    EXPECT_EQ(goods.Materials[0].qty, 2);
    EXPECT_TRUE(goods.Characters.empty());
}

TEST(GoodsDataWithTypeTest, FlatListFollowsTheDisplayOrder) {
    GoodsData small;
    small.Gold = 5;
    small.Mileage = 2;
    small.StaminaPoint = 3;
    // Amounts left at zero produce no item, and Mileage comes last although it was set before
    // StaminaPoint.
    EXPECT_EQ(Flatten(small),
              (std::vector<Item>{{GoodsType::Gold, 5}, {GoodsType::StaminaPoint, 3}, {GoodsType::Mileage, 2}}));

    pt::PtGoodsPackage package;
    package.set_mazecoin(4);
    package.set_staminapoint(10);
    package.set_gold(100);
    EXPECT_EQ(Flatten(GoodsData(package)),
              (std::vector<Item>{{GoodsType::Gold, 100}, {GoodsType::StaminaPoint, 10}, {GoodsType::MazeCoin, 4}}));

    GoodsData full;
    full.Diamond = -1;  // kept in the bundle, not shown
    full.SweepTicket = 1;
    full.Backgrounds = {"B1"};
    full.Characters = {"C1"};
    // A negative or zero quantity inside a list is still shown, unlike the negative Diamond amount
    // above.
    full.CharacterPieces = {{"C1", -3}};
    full.Materials = {{"M1", 0}};
    full.Profiles = {"P1"};
    full.Costumes = {"K1"};
    EXPECT_EQ(Flatten(full), (std::vector<Item>{{GoodsType::SweepTicket, 1},
                                                {GoodsType::Character, "C1"},
                                                {GoodsType::Costume, "K1"},
                                                {GoodsType::Profile, "P1"},
                                                {GoodsType::Background, "B1"},
                                                {GoodsType::Material, "M1", 0},
                                                {GoodsType::CharacterPiece, "C1", -3}}));
    EXPECT_TRUE(Flatten(GoodsData()).empty());
    // An item built from an amount has an empty id, and one built from an id has quantity 0.
    EXPECT_EQ(Item(GoodsType::Gold, 3).id, "");
    EXPECT_EQ(Item(GoodsType::Costume, "K1").qty, 0);
}

TEST(GoodsTypeTest, MemberNamesParseAndPrint) {
    for (int value = 0; value <= 17; ++value) {
        auto type = static_cast<GoodsType>(value);
        // None is the fallback, so a name that failed to parse would show up as a mismatch for any
        // other member.
        EXPECT_EQ(plumvale::ParseMember(plumvale::MemberName(type), GoodsType::None), type) << value;
    }
    EXPECT_EQ(plumvale::MemberName(GoodsType::StaminaPoint), "StaminaPoint");
    EXPECT_EQ(plumvale::ParseMember("gold", GoodsType::None), GoodsType::None);
    EXPECT_EQ(plumvale::ParseMember("", GoodsType::None), GoodsType::None);
    // A value with no member name prints as its number.
    EXPECT_EQ(plumvale::MemberName(static_cast<GoodsType>(40)), "40");
}

TEST(GoodsDataJsonTest, RoundTripsAndRefusesWrongTypes) {
    GoodsData goods;
    goods.Gold = 12;
    goods.Mileage = 3;
    goods.Profiles = {"P1"};
    goods.CharacterPieces = {{"C1", 4}};
    nlohmann::json stored = goods;
    EXPECT_EQ(stored.get<GoodsData>(), goods);

    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // The library's own integer conversion would cut 1.5 down to 1, so these cases need the
    // stricter reader. The last one puts the fraction inside a list entry.
    const Case bad[] = {{"Gold", true},     {"Gold", 1.5},     {"Gold", "12"},
                        {"Profiles", "P1"}, {"Profiles", {1}}, {"CharacterPieces", {{{"id", "C1"}, {"qty", 4.5}}}}};
    for (const auto& c : bad) {
        // A new copy per case keeps exactly one field wrong at a time.
        nlohmann::json changed = stored;
        changed[c.field] = c.value;
        EXPECT_THROW(changed.get<GoodsData>(), plumvale::DataFormatError) << c.field << " = " << c.value;
    }
    nlohmann::json missing = stored;
    missing.erase("Mileage");
    try {
        missing.get<GoodsData>();
        ADD_FAILURE() << "a missing field was accepted";
    } catch (const plumvale::DataFormatError& e) {
        // The error carries the name of the absent field.
        EXPECT_EQ(e.Path(), "Mileage");
    }
    nlohmann::json nullList = stored;
    nullList["Costumes"] = nullptr;
    // A null list reads as empty, whereas the absent Mileage above is refused.
    EXPECT_TRUE(nullList.get<GoodsData>().Costumes.empty());
}

}  // namespace
