// Map fields keep the order in which their keys first arrived, through the ordered-map view.
#include "WireBytes.h"

#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plumvale {
namespace {

using test::ToHex;
using test::WireBytes;

using Pairs = std::vector<std::pair<std::string, std::int64_t>>;

// Copies a view's pairs in iteration order. A vector compares by position, so an expectation built
// on this fails on a wrong order as well as on a wrong value.
template <class View>
Pairs Items(const View& view) {
    Pairs items;
    for (const auto& [key, value] : view) {
        items.emplace_back(key, value);
    }
    return items;
}

// The keys arrive in reverse alphabetical order, so a container that sorted them would put "a"
// first and fail the test below. Field 31 is the materials map.
const std::string kBThenA =
    WireBytes().Entry(31, WireBytes().Text(1, "b").Varint(2, 2)).Entry(31, WireBytes().Text(1, "a").Varint(2, 1));

TEST(OrderedMap, ArrivalOrderSurvivesDecodeIterationAndReencode) {
    auto package = ParseMessage<pt::PtGoodsPackage>(kBThenA);
    ASSERT_TRUE(package);
    EXPECT_EQ(Items(OrderedMap(package->materials())), (Pairs{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(ToHex(package->SerializeAsString()), ToHex(kBThenA));

    // Setting "b" again keeps it first; a new key goes last; erasing drops the place.
    auto materials = OrderedMap(package->mutable_materials());
    // The view writes through to the package, so serializing the package below shows these edits.
    materials.Set("b", 7);
    materials.Set("c", 3);
    EXPECT_EQ(Items(materials), (Pairs{{"b", 7}, {"a", 1}, {"c", 3}}));
    EXPECT_EQ(ToHex(package->SerializeAsString()), ToHex(WireBytes()
                                                             .Entry(31, WireBytes().Text(1, "b").Varint(2, 7))
                                                             .Entry(31, WireBytes().Text(1, "a").Varint(2, 1))
                                                             .Entry(31, WireBytes().Text(1, "c").Varint(2, 3))));
    // The result tells whether the key was there, hence false the second time. With its place
    // gone, "b" comes back as a new key behind "c".
    EXPECT_TRUE(materials.Erase("b"));
    EXPECT_FALSE(materials.Erase("b"));
    materials.Set("b", 9);
    EXPECT_EQ(Items(materials), (Pairs{{"a", 1}, {"c", 3}, {"b", 9}}));
}

TEST(OrderedMap, LookupAndIterationOverRawDuplicates) {
    // Entries appended around the view (or parsed without ParseMessage) may repeat a key.
    pt::PtGoodsPackage package;
    // Read in order, the first places are b, a, c and the last values are b=3, a=5, c=4; the view
    // has to combine the two.
    for (const auto& [key, value] : Pairs{{"b", 1}, {"a", 2}, {"b", 3}, {"c", 4}, {"a", 5}}) {
        auto* entry = package.add_materials();
        entry->set_key(key);
        entry->set_value(value);
    }
    const auto view = OrderedMap(package.materials());
    EXPECT_EQ(view.Size(), 3u);
    EXPECT_EQ(Items(view), (Pairs{{"b", 3}, {"a", 5}, {"c", 4}}));
    EXPECT_EQ(view.Find("a"), 5);
    EXPECT_FALSE(view.Find("z"));
    EXPECT_EQ(view.ValueOr("z", -1), -1);
    EXPECT_TRUE(view.Contains("c"));

    // Normalizing a copy leaves the five raw entries in the package for the Set check below.
    pt::PtGoodsPackage copy = package;
    OrderedMap(copy.mutable_materials()).Normalize();
    EXPECT_EQ(copy.materials_size(), 3);
    EXPECT_EQ(Items(OrderedMap(copy.materials())), Items(view));

    // Setting a repeated key writes its first place and drops the later copies.
    OrderedMap(package.mutable_materials()).Set("b", 8);
    // Five entries lose only the second "b". Both entries for "a" stay, and reading still yields
    // the later 5.
    EXPECT_EQ(package.materials_size(), 4);
    EXPECT_EQ(Items(OrderedMap(package.materials())), (Pairs{{"b", 8}, {"a", 5}, {"c", 4}}));
}

TEST(OrderedMap, IntegerKeysAndMessageValues) {
    pt::PtUserCharacters roster;
    auto presets = OrderedMap(roster.mutable_presets());
    // Mutable adds an entry for an absent key and returns the existing value otherwise, so the
    // second call for 3 leaves the order at 3, 1.
    presets.Mutable(3).set_label("third");
    presets.Mutable(1).add_lineup("c1");
    presets.Mutable(3).add_lineup("c2");
    std::vector<int> keys;
    for (const auto& [seq, preset] : presets) {
        keys.push_back(seq);
    }
    EXPECT_EQ(keys, (std::vector<int>{3, 1}));
    ASSERT_NE(presets.Find(3), nullptr);
    EXPECT_EQ(presets.Find(3)->label(), "third");
    EXPECT_EQ(presets.Find(3)->lineup_size(), 1);

    // With a repeated key, Mutable edits the last value and moves it to the first place.
    auto* duplicate = roster.add_presets();
    duplicate->set_key(3);
    duplicate->mutable_value()->set_label("newer");
    // The later value, "newer" without a lineup, replaces "third" in the first entry before "c9"
    // is added. Two entries remain, and the lineup holds one name instead of two.
    presets.Mutable(3).add_lineup("c9");
    ASSERT_EQ(roster.presets_size(), 2);
    EXPECT_EQ(roster.presets(0).key(), 3);
    EXPECT_EQ(roster.presets(0).value().label(), "newer");
    EXPECT_EQ(roster.presets(0).value().lineup_size(), 1);

    pt::PtCharacterPreset preset;
    preset.set_label("one");
    // Set replaces the whole message instead of merging into it, so the earlier "c1" is gone.
    presets.Set(1, preset);
    EXPECT_EQ(presets.Find(1)->label(), "one");
    EXPECT_EQ(presets.Find(1)->lineup_size(), 0);
    presets.Clear();
    EXPECT_TRUE(presets.Empty());
}

}  // namespace
}  // namespace plumvale
