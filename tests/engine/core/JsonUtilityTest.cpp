// The JSON utility: records written compact in their own member order, stored texts read back
// strictly whatever their order, and the texts that do not read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"

namespace {

using engine::JsonUtility;
using engine::strict_json::ReadField;

// A record of the saved line-up's shape: members listed out of alphabetical order, a nested
// record and a list of records.
struct Unit {
    // The member order matters: the tests fill units by position, as in {1, 11, "hero_nettle"}.
    // Swapping rank and position would still compile and exchange their values unnoticed.
    std::int32_t rank = 0;
    std::int32_t position = 0;
    std::string id;
    bool operator==(const Unit&) const = default;
};
struct Units {
    std::vector<Unit> characters;
    bool operator==(const Units&) const = default;
};
struct LineUp {
    std::string mapId;
    Units monsters;
    bool operator==(const LineUp&) const = default;
};

// Takes ordered_json because it keeps insertion order; the plain json type sorts its keys and
// would write id, position, rank. The order of this list is therefore the order in the text.
void to_json(nlohmann::ordered_json& j, const Unit& u) {
    j = {{"rank", u.rank}, {"position", u.position}, {"id", u.id}};
}
// The outer braces hold a list of one name and value pair, which makes an object. With a single
// pair of braces the library would build a two-element array.
void to_json(nlohmann::ordered_json& j, const Units& u) { j = {{"characters", u.characters}}; }
void to_json(nlohmann::ordered_json& j, const LineUp& l) { j = {{"mapId", l.mapId}, {"monsters", l.monsters}}; }
// Fields are fetched by name, so their order in the text is free, and a member that no ReadField
// asks for is passed over. These functions must stay in the namespace of their types, where the
// library finds them by argument lookup.
void from_json(const nlohmann::json& j, Unit& u) {
    ReadField(j, "rank", u.rank);
    ReadField(j, "position", u.position);
    ReadField(j, "id", u.id);
}
void from_json(const nlohmann::json& j, Units& u) { ReadField(j, "characters", u.characters); }
void from_json(const nlohmann::json& j, LineUp& l) {
    ReadField(j, "mapId", l.mapId);
    ReadField(j, "monsters", l.monsters);
}

// The braces after the map name open, from the outside in, the Units, its vector and each Unit.
const LineUp kDrawn{"MazeMap7",
                    {{{1, 11, "hero_nettle"},
                      {2, 0, "hero_thistle"},
                      {1, 1, "hero_fennel"},
                      {2, 10, "mon_golem"},
                      {2, 5, "hero_quill"}}}};

TEST(JsonUtilityTest, ARecordIsWrittenCompactInItsOwnMemberOrderAndReadsBack) {
    const std::string text = JsonUtility::ToJson(kDrawn);
    EXPECT_EQ(text, R"({"mapId":"MazeMap7","monsters":{"characters":[{"rank":1,"position":11,"id":"hero_nettle"},)"
                    R"({"rank":2,"position":0,"id":"hero_thistle"},{"rank":1,"position":1,"id":"hero_fennel"},)"
                    R"({"rank":2,"position":10,"id":"mon_golem"},{"rank":2,"position":5,"id":"hero_quill"}]}})");
    EXPECT_EQ(JsonUtility::FromJson<LineUp>(text), kDrawn);
    EXPECT_EQ(JsonUtility::ToJson(JsonUtility::FromJson<LineUp>(text)), text);
    // Empty members are still written out, as they must be: a missing field is refused on reading.
    EXPECT_EQ(JsonUtility::ToJson(LineUp{}), R"({"mapId":"","monsters":{"characters":[]}})");
}

TEST(JsonUtilityTest, AStoredTextReadsWhateverItsOrderSpacingAndExtraMembers) {
    const LineUp read = JsonUtility::FromJson<LineUp>(R"( {
        "monsters": {"characters": [{"id": "mon_golem", "position": 3, "rank": 2, "level": 9}], "boss": null},
        "mapId": "MazeMap26", "version": 2 } )");
    EXPECT_EQ(read, (LineUp{"MazeMap26", {{{2, 3, "mon_golem"}}}}));
}

TEST(JsonUtilityTest, TextsKeepTheirCharactersAndEscapeOnlyWhatJsonMust) {
    // The byte 0xFF can't occur in UTF-8, so it is written as the replacement character U+FFFD (EF
    // BF BD). That text does not come back as it was, which is why only the first id is compared
    // after reading.
    const Units named{{{1, 0, "Dragon \"Ember\"\\한글\n"}, {1, 1, std::string("bad\xff")}}};
    const std::string text = JsonUtility::ToJson(named);
    EXPECT_EQ(text,
              "{\"characters\":[{\"rank\":1,\"position\":0,\"id\":\"Dragon \\\"Ember\\\"\\\\한글\\n\"},"
              "{\"rank\":1,\"position\":1,\"id\":\"bad\xEF\xBF\xBD\"}]}");
    EXPECT_EQ(JsonUtility::FromJson<Units>(text).characters[0].id, "Dragon \"Ember\"\\한글\n");
}

TEST(JsonUtilityTest, ATextThatIsNotTheRecordsFormDoesNotRead) {
    struct Case {
        const char* text;
        const char* error;  // part of the message
    };
    // Each case names just enough of the message to pin the cause and the path to the bad value,
    // such as monsters.characters[0].rank. The position 4294967296 is 2 to the power 32, a whole
    // number but too large for the 32-bit field.
    const Case cases[] = {
        {"", "not JSON"},
        {"\x1b\x04\x17\x5dq\x0f", "not JSON"},  // a text unscrambled with another key
        {R"({"mapId":"MazeMap7","monsters":{"characters":[)", "not JSON"},
        {R"({"mapId":"MazeMap7"} trailing)", "not JSON"},
        {R"(["MazeMap7"])", "expected an object"},
        {R"({"mapId":"MazeMap7"})", "monsters: missing field"},
        {R"({"mapId":7,"monsters":{"characters":[]}})", "mapId: expected a text"},
        {R"({"mapId":"M","monsters":{"characters":[{"rank":"1","position":0,"id":"a"}]}})",
         "monsters.characters[0].rank: expected a whole number"},
        {R"({"mapId":"M","monsters":{"characters":[{"rank":1.5,"position":0,"id":"a"}]}})",
         "monsters.characters[0].rank: expected a whole number"},
        {R"({"mapId":"M","monsters":{"characters":[{"rank":1,"position":4294967296,"id":"a"}]}})",
         "monsters.characters[0].position: number out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonUtility::TryFromJson<LineUp>(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        // The same text goes through both entry points: one reports failure by its result and
        // message, the other throws.
        EXPECT_THROW(JsonUtility::FromJson<LineUp>(c.text), engine::DataFormatError) << c.text;
    }
    // A good text must pass the same call, or the refusals above would prove little. It also shows
    // that the error argument may be left out.
    EXPECT_TRUE(JsonUtility::TryFromJson<LineUp>(JsonUtility::ToJson(kDrawn)));
}

}  // namespace
