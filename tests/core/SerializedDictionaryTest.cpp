// The ordered dictionary and its two stored forms.
#include "core/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using TextToNumber = plumvale::SerializedDictionary<std::string, int>;

// Drives SerializedDictionary through its in-memory operations and its two JSON shapes: the asset
// form with the lists keyData and valueData, and the form of the ordinary json conversion with
// Keys and Values. Both pair the key at an index with the value at the same index, but on a
// repeated key the asset form keeps the last value while the other refuses the document. A refused
// read must leave the target's entries alone, and its error must name the list, and where one
// applies the index, at fault.
enum class Kind : std::int32_t { A = 0, B = 1 };

// Copies the pairs in iteration order, so comparing with a vector checks the order as well as the
// content.
std::vector<std::pair<std::string, int>> Entries(const TextToNumber& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

TEST(SerializedDictionaryTest, IteratesInTheOrderEntriesWereAdded) {
    TextToNumber dictionary;
    dictionary["zeta"] = 1;
    dictionary.Add("alpha", 2);
    dictionary.insert_or_assign("mid", 3);
    dictionary.insert_or_assign("zeta", 4);  // keeps its place
    // Add is the strict insert: it throws on a key already held, and the list below shows alpha
    // still at 2, whereas insert_or_assign turned zeta's 1 into 4.
    EXPECT_THROW(dictionary.Add("alpha", 5), std::invalid_argument);
    EXPECT_EQ(Entries(dictionary), (std::vector<std::pair<std::string, int>>{{"zeta", 4}, {"alpha", 2}, {"mid", 3}}));
    EXPECT_EQ(dictionary.erase("alpha"), 1u);
    EXPECT_EQ(dictionary.erase("alpha"), 0u);
    EXPECT_EQ(dictionary.at("mid"), 3);
    EXPECT_THROW(dictionary.at("alpha"), std::out_of_range);
    // A marker value: a failed lookup must leave the output argument untouched, so it has to read
    // -1 afterwards.
    int value = -1;
    EXPECT_FALSE(dictionary.TryGetValue("alpha", value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(dictionary.TryGetValue("zeta", value));
    EXPECT_EQ(value, 4);
}

TEST(SerializedDictionaryTest, EngineLoadTakesTheLastOfARepeatedKeyAndIgnoresSurplus) {
    TextToNumber dictionary;
    // The first "a" fixes the place and the third key overwrites its 1 with 3; the value 4 has no
    // key and is dropped.
    dictionary.FromAssetJson(json{{"keyData", {"a", "b", "a"}}, {"valueData", {1, 2, 3, 4}}});
    EXPECT_EQ(Entries(dictionary), (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 2}}));
    // A load replaces the old entries instead of merging with them. Here the surplus is on the key
    // side: "y" has no value and is left out.
    dictionary.FromAssetJson(json{{"keyData", {"x", "y"}}, {"valueData", {7}}});
    EXPECT_EQ(Entries(dictionary), (std::vector<std::pair<std::string, int>>{{"x", 7}}));

    // Before an engine save the mirror lists follow the entries.
    dictionary["w"] = 8;
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.KeyData(), (std::vector<std::string>{"x", "w"}));
    EXPECT_EQ(dictionary.ToAssetJson(), (json{{"keyData", {"x", "w"}}, {"valueData", {7, 8}}}));

    // The element types are still checked; a failed read leaves the dictionary as it was.
    EXPECT_THROW(dictionary.FromAssetJson(json{{"keyData", {"x"}}, {"valueData", {true}}}), json::exception);
    // A list that is absent is an error, unlike one that is merely short.
    EXPECT_THROW(dictionary.FromAssetJson(json{{"keyData", {"x"}}}), json::exception);
    EXPECT_EQ(dictionary.size(), 2u);
}

TEST(SerializedDictionaryTest, BinaryFormRoundTripsAndFailsOnRepeatsAndShortValues) {
    plumvale::SerializedDictionary<Kind, float> weights{{Kind::B, 1.5f}, {Kind::A, 0.5f}};
    json stored = weights;
    // Enum keys are stored as their numbers, so B then A becomes 1, 0 and the insertion order
    // survives in the lists.
    EXPECT_EQ(stored, (json{{"Keys", {1, 0}}, {"Values", {1.5, 0.5}}}));
    auto loaded = stored.get<plumvale::SerializedDictionary<Kind, float>>();
    EXPECT_EQ(loaded, weights);
    // Reading this form fills the entries but not the mirror lists.
    EXPECT_TRUE(loaded.KeyData().empty());

    // Surplus values are ignored; integers are valid floats.
    auto longer = json{{"Keys", {0}}, {"Values", {2, 3}}}.get<plumvale::SerializedDictionary<Kind, float>>();
    EXPECT_FLOAT_EQ(longer.at(Kind::A), 2.0f);

    const json refused[] = {
        {{"Keys", {0, 0}}, {"Values", {1, 2}}},  // repeated key
        {{"Keys", {0, 1}}, {"Values", {1}}},     // value list too short
        {{"Keys", {0.5}}, {"Values", {1}}},      // key of the wrong type
        {{"Keys", {0}}, {"Values", {false}}},    // value of the wrong type
        {{"Keys", {0}}},                         // no values
        {{"Keys", 0}, {"Values", {1}}},          // not a list
        json::array(),
    };
    for (const auto& j : refused) {
        // The target already holds A. In the repeated-key case the first pair, A with 1, is
        // readable by itself, so the 9 survives only if nothing is written before the whole
        // document has passed.
        plumvale::SerializedDictionary<Kind, float> target{{Kind::A, 9.0f}};
        EXPECT_THROW(j.get_to(target), json::exception) << j;
        EXPECT_FLOAT_EQ(target.at(Kind::A), 9.0f) << j;
    }
}

TEST(SerializedDictionaryTest, AnElementOfTheWrongTypeNamesItsPlace) {
    struct Case {
        bool assetForm;
        json stored;
        const char* path;
        const char* detail;
    };
    // 4294967296 is 2 to the power of 32, which cut to 32 bits would become 0, a valid Kind, so
    // the range must be checked before narrowing. In the row with both lists wrong, the key's
    // error is the one reported.
    const Case cases[] = {
        {false, {{"Keys", {0, 0.5}}, {"Values", {1, 2}}}, "Keys[1]", "expected a whole number, got number"},
        {false, {{"Keys", {0}}, {"Values", {false}}}, "Values[0]", "expected a number, got boolean"},
        {false, {{"Keys", {4294967296LL}}, {"Values", {1}}}, "Keys[0]", "number out of range"},
        {false, {{"Keys", "0"}, {"Values", {1}}}, "Keys", "expected a list, got string"},
        {false, {{"Keys", {0}}}, "Values", "missing field"},
        {false, {{"Keys", {0, 0}}, {"Values", {1, 2}}}, "Keys[1]", "repeats the key 0"},
        {false, json::array(), "", "expected an object, got array"},
        {true, {{"keyData", {0.5}}, {"valueData", {"x"}}}, "keyData[0]", "expected a whole number, got number"},
        {true, {{"keyData", {1}}, {"valueData", {"x"}}}, "valueData[0]", "expected a number, got string"},
    };
    for (const auto& c : cases) {
        try {
            if (c.assetForm) {
                plumvale::SerializedDictionary<Kind, float> target;
                target.FromAssetJson(c.stored);
            } else {
                c.stored.get<plumvale::SerializedDictionary<Kind, float>>();
            }
            // Reached only when the read did not throw; an exception of another type escapes the
            // catch and fails the test as well.
            ADD_FAILURE() << c.stored << " was accepted";
        } catch (const plumvale::DataFormatError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.stored;
            EXPECT_NE(e.Detail().find(c.detail), std::string::npos) << e.what();
        }
    }
}

}  // namespace
