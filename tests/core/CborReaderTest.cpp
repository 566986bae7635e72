// The bounded CBOR reader: what it accepts, what it refuses, and that it agrees with nlohmann's
// strict CBOR reader on which documents are whole.
#include "core/CborReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"

namespace {

using nlohmann::json;
using plumvale::CborLimits;
using plumvale::CborReader;
using Kind = CborReader::Kind;

// Tests a reader that checks a whole CBOR document against its limits on construction and throws
// DataFormatError if it is not acceptable. After that, callers pull items with Peek, the Read
// operations, Next, Skip and Seek. Bytes builds documents by hand, ToCbor lets nlohmann write
// them, and ReadBack walks a reader recursively into JSON so the result can be compared with
// nlohmann's own reading. The last test damages a valid document at random and demands the same
// verdict from both readers.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

std::string ToCbor(const json& document) {
    std::string out;
    json::to_cbor(document, out);
    return out;
}

/// The document read back as JSON through the reader's item operations.
json ReadBack(CborReader& in) {
    // Working space that ReadStringView may use for its result. Each level of the recursion has
    // its own, so reading a nested item can't disturb the text of an outer one.
    std::string scratch;
    switch (in.Peek()) {
        case Kind::Unsigned:
            return in.ReadUnsigned();
        case Kind::Negative:
            // CBOR stores a negative integer as n, meaning -1 - n, so a stored 0 is -1. The cast
            // holds for n up to 2^63-1, which gives the lowest 64-bit value.
            return -1 - static_cast<std::int64_t>(in.ReadNegative());
        case Kind::Float:
            return in.ReadFloat();
        case Kind::Boolean:
            return in.ReadBoolean();
        case Kind::Null:
            in.ReadNull();
            return nullptr;
        case Kind::Text:
            return std::string(in.ReadStringView(scratch));
        case Kind::Bytes: {
            auto view = in.ReadStringView(scratch);
            return json::binary(std::vector<std::uint8_t>(view.begin(), view.end()));
        }
        case Kind::List: {
            json list = json::array();
            // The caller holds the cursor, so nested lists and maps each keep their own on the
            // recursion. Next must be called before each entry and tells whether there is one; the
            // entry has to be read whole before the next call.
            auto entries = in.ReadListStart();
            while (in.Next(entries)) list.push_back(ReadBack(in));
            return list;
        }
        case Kind::Map: {
            json map = json::object();
            auto entries = in.ReadMapStart();
            while (in.Next(entries)) {
                // The key is copied out of the view because reading the value moves the reader on
                // before the key is last needed.
                std::string key(in.ReadStringView(scratch));
                map[key] = ReadBack(in);
            }
            return map;
        }
    }
    return {};
}

TEST(CborReaderTest, ReadsWhatTheWriterWritesAndTheLongerFormsTheFormatAllows) {
    const json written = {
        {"rows", {1, -2, 3.5, "text", nullptr, true, false, std::uint64_t{1} << 40, -(std::int64_t{1} << 40)}},
        {"type", "T"},
        {"bytes", json::binary({1, 2, 3})},
        {"nested", {{"a", json::array()}, {"b", json::object()}}}};
    // The reader gets the first of each pair, and nlohmann turns the second into the expected
    // value. The two differ where the test wants a longer encoding of the same content.
    const std::string cases[][2] = {
        {ToCbor(written), ToCbor(written)},
        // a list, a map and a text of indefinite length, texts in chunks, a byte string in chunks
        {Bytes(
             {0x9f, 0x01, 0xbf, 0x61, 'k', 0x7f, 0x61, 'a', 0x62, 'b', 'c', 0xff, 0xff, 0x5f, 0x41, 0x07, 0xff, 0xff}),
         ToCbor(json::array({1, {{"k", "abc"}}, json::binary({7})}))},
        // half, single and double precision
        {Bytes({0x83, 0xf9, 0x3c, 0x00, 0xfa, 0x3f, 0xc0, 0x00, 0x00, 0xf9, 0xfc, 0x00}),
         ToCbor(json::array({1.0, 1.5, -std::numeric_limits<double>::infinity()}))},
        // integers in longer heads than needed
        {Bytes({0x82, 0x1b, 0, 0, 0, 0, 0, 0, 0, 5, 0x38, 0x00}), ToCbor(json::array({5, -1}))},
    };
    for (const auto& [bytes, same] : cases) {
        CborReader reader(bytes, CborLimits{});
        EXPECT_EQ(ReadBack(reader), json::from_cbor(same));
        // Equal content is not enough: the position must also stand at the end, so the closing
        // break bytes have been consumed too.
        EXPECT_EQ(reader.Position(), bytes.size());
    }
}

TEST(CborReaderTest, RefusesWhatIsNotOneWholeDocumentWithinTheLimits) {
    CborLimits limits;
    limits.maxDepth = 8;
    // Small enough for short inputs to cross it. The head 99 03 e9 declares 1001 values, one too
    // many. The map of 500 entries has 1000 keys and values, and the map itself makes 1001.
    limits.maxValues = 1000;
    const std::pair<const char*, std::string> cases[] = {
        {"nothing at all", ""},
        {"a list in a list 100000 deep", std::string(100000, '\x81') + '\x01'},
        {"nine levels", std::string(9, '\x81') + '\x01'},
        {"a list of 2^64-1 values", Bytes({0x9b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"a declared length above the value limit", Bytes({0x99, 0x03, 0xe9})},
        {"more values than allowed", "\x9f" + std::string(2000, '\x01') + "\xff"},
        {"keys count as values", "\xb9\x01\xf4" +
                                     [] {
                                         std::string entries;
                                         for (int i = 0; i < 500; ++i) entries += Bytes({0x61, 'k', 0x01});
                                         return entries;
                                     }()},
        {"a tag", Bytes({0xc1, 0x01})},
        {"a tag with a one-byte number", Bytes({0xd8, 0x20, 0x01})},
        {"undefined", Bytes({0xf7})},
        {"a one-byte simple value", Bytes({0xf8, 0x20})},
        {"a small simple value", Bytes({0xe0})},
        {"a reserved length", Bytes({0x1c})},
        {"an indefinite integer", Bytes({0x1f})},
        {"a break on its own", Bytes({0xff})},
        {"a break in a list of known length", Bytes({0x82, 0x01, 0xff})},
        {"trailing bytes", Bytes({0x01, 0x01})},
        {"a text longer than the input", Bytes({0x7a, 0xff, 0xff, 0xff, 0xff})},
        {"a truncated head", Bytes({0x19, 0x01})},
        {"a truncated double", Bytes({0xfb, 0x00, 0x00})},
        {"a list cut short", Bytes({0x83, 0x01, 0x02})},
        {"an open list", Bytes({0x9f, 0x01})},
        {"a map key that is a number", Bytes({0xa1, 0x01, 0x02})},
        {"a map without the last value", Bytes({0xa1, 0x61, 'k'})},
        {"a byte chunk in a text", Bytes({0x7f, 0x41, 'a', 0xff})},
        {"a chunk of indefinite length in a text", Bytes({0x7f, 0x7f, 0x61, 'a', 0xff, 0xff})},
    };
    for (const auto& [what, bytes] : cases) {
        // Nothing is read from the reader here, so the refusal has to come from the constructor.
        // Callers can then read items knowing that the document is whole.
        EXPECT_THROW(CborReader(bytes, limits), plumvale::DataFormatError) << what;
    }
}

TEST(CborReaderTest, TheLimitsCountLikeTheDocumentBuilderDid) {
    // One list holding 998 values and itself: 999 values; a map entry counts its key and value.
    CborLimits limits;
    limits.maxValues = 999;
    // The head 99 03 e6 is a list with a two-byte length, 0x03e6 = 998. Together with the list
    // itself that is exactly the limit of 999.
    std::string list = "\x99\x03\xe6" + std::string(998, '\x01');
    EXPECT_NO_THROW(CborReader(list, limits));
    // Raises the declared length to 0x03e7 = 999, and the byte appended next keeps the list whole.
    // The total is now 1000, so the limit is the one thing that can cause the refusal.
    list[2] = '\xe7';
    list += '\x01';
    EXPECT_THROW(CborReader(list, limits), plumvale::DataFormatError);

    // A list, a map and an empty list make three levels, so an empty container counts as a level.
    // The second document puts one more list inside and reaches four.
    limits.maxDepth = 3;
    EXPECT_NO_THROW(CborReader(Bytes({0x81, 0xa1, 0x61, 'k', 0x80}), limits));
    EXPECT_THROW(CborReader(Bytes({0x81, 0xa1, 0x61, 'k', 0x81, 0x80}), limits), plumvale::DataFormatError);
}

TEST(CborReaderTest, SkipAndSeekStepOverWholeItems) {
    const std::string bytes = ToCbor(json::array({json::array({1, {{"a", {2, 3}}}}), "after"}));
    CborReader reader(bytes, CborLimits{});
    auto entries = reader.ReadListStart();
    ASSERT_TRUE(reader.Next(entries));
    // Taken after Next and before Skip, so it marks the first byte of the inner list. Seek later
    // returns there, although the outer list has been read to its end.
    const std::size_t first = reader.Position();
    reader.Skip();
    ASSERT_TRUE(reader.Next(entries));
    std::string scratch;
    EXPECT_EQ(reader.ReadStringView(scratch), "after");
    EXPECT_FALSE(reader.Next(entries));
    reader.Seek(first);
    EXPECT_EQ(reader.Peek(), Kind::List);
    EXPECT_STREQ(reader.PeekTypeName(), "array");
    // The values of a map at the top, skipped one by one in any order.
    const json record = {{"a", {1, {{"x", {2, 3}}}}}, {"b", 4}, {"c", {{"d", json::array()}}}, {"e", "text"}};
    const std::string recordBytes = ToCbor(record);
    CborReader map(recordBytes, CborLimits{});
    auto members = map.ReadMapStart();
    std::vector<std::size_t> values;
    json keys = json::array();
    while (map.Next(members)) {
        keys.push_back(std::string(map.ReadStringView(scratch)));
        values.push_back(map.Position());
        map.Skip();
    }
    EXPECT_EQ(keys, json({"a", "b", "c", "e"}));
    EXPECT_EQ(map.Position(), recordBytes.size());
    // Going backwards shows that a saved position stands on its own and needs no earlier item to
    // be read again. The test i-- > 0 ends the loop without the unsigned index running below zero.
    for (std::size_t i = values.size(); i-- > 0;) {
        map.Seek(values[i]);
        EXPECT_EQ(ReadBack(map), record[keys[i].get<std::string>()]) << i;
        // The keys are one letter long and take two bytes, a head and the character. The end of
        // one value is therefore two bytes before the start of the next, and the last value ends
        // with the document.
        EXPECT_EQ(map.Position(), i + 1 < values.size() ? values[i + 1] - 2 : recordBytes.size()) << i;
    }
}

// Damaged documents: the reader takes exactly those that nlohmann's strict reader takes.
TEST(CborReaderTest, AgreesWithTheStrictJsonReaderOnDamagedDocuments) {
    const json sample = {{"rows",
                          {{{"id", "hero"}, {"grade", 3}, {"hp", 120.5}, {"tags", {"a", "b"}}, {"none", nullptr}},
                           {{"id", "slime"}, {"grade", -1}, {"hp", 0.25}, {"tags", json::array()}, {"none", false}}}},
                         {"type", "T.RowData"},
                         {"md5", json::binary({1, 2, 3, 4})}};
    const std::string bytes = ToCbor(sample);
    // A fixed seed gives the same damage on each run, so the round number in a failure message is
    // enough to find the document again.
    std::mt19937 random(5);
    int agreed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string damaged = bytes;
        // Overwrites one to three bytes. The same place may be hit twice, or get the byte it
        // already had, so some rounds leave the document unchanged.
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k) {
            damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        // About one round in five also cuts the document. The remainder is smaller than the size,
        // so at least one byte goes, and the result may be empty.
        if (random() % 5 == 0) damaged.resize(random() % damaged.size());
        bool theirs = false;
        try {
            // The first flag makes trailing bytes an error. The second asks for a discarded value
            // in place of a parse exception; if nlohmann throws a JSON exception anyway, theirs
            // stays false.
            theirs = !json::from_cbor(damaged, true, false).is_discarded();
        } catch (const json::exception&) {}
        bool ours = true;
        try {
            CborReader reader(damaged, CborLimits{});
        } catch (const plumvale::DataFormatError&) {
            ours = false;
        }
        ASSERT_EQ(ours, theirs) << "round " << round;
        agreed += ours ? 1 : 0;
    }
    // Guards against a comparison that means little: if nearly all the documents were refused, the
    // two readers would agree without showing that they accept the same ones.
    EXPECT_GT(agreed, 100);  // the damage left some documents whole
}

}  // namespace
