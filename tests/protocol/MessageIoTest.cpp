// Encoding and decoding rules shared by every message: defaults, unknown fields, repeated and map
// fields, open enumerations, malformed input.
#include "WireBytes.h"

#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"
#include "protocol/ProtocolReflection.h"

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace plumvale {
namespace {

using test::Hex;
using test::ToHex;
using test::WireBytes;

// One row of the encoding table. Here encode is a function, so the message is built and serialized
// when the loop calls it and not while the table is being filled.
struct EncodeCase {
    const char* what;
    std::function<std::string()> encode;
    std::string expectedHex;
};

// Wraps a fill callback into a function that returns the encoded bytes. The closure captures fill
// by value, because the parameter is gone once Encoded returns and a reference to it would dangle.
template <class M>
std::function<std::string()> Encoded(std::function<void(M&)> fill) {
    return [fill] {
        // Each call starts from a new message, so calling the function again gives the same bytes.
        M message;
        fill(message);
        return message.SerializeAsString();
    };
}

// Scalars at their default write nothing, so false, 0 and "" give an empty encoding. A negative
// 32-bit integer is sign-extended to 64 bits and cut into groups of seven, which takes ten bytes.
// pt::All is 511: its low seven bits with the continuation bit give FF, and the remaining 3 gives
// 03. Likewise 999 is 7 * 128 + 103, written as E7 07.
TEST(MessageIo, EncodingOfRequestsAndWrappers) {
    const std::vector<EncodeCase> cases = {
        {"PtBool false", Encoded<pt::PtBool>([](auto& m) { m.set_value(false); }), ""},
        {"PtBool true", Encoded<pt::PtBool>([](auto& m) { m.set_value(true); }), "10 01"},
        {"PtInt 0", Encoded<pt::PtInt>([](auto& m) { m.set_value(0); }), ""},
        {"PtInt 7", Encoded<pt::PtInt>([](auto& m) { m.set_value(7); }), "10 07"},
        {"PtInt -1 is a ten-byte varint", Encoded<pt::PtInt>([](auto& m) { m.set_value(-1); }),
         "10 FF FF FF FF FF FF FF FF FF 01"},
        {"PtString empty", Encoded<pt::PtString>([](auto& m) { m.set_value(""); }), ""},
        {"PtIntList packed", Encoded<pt::PtIntList>([](auto& m) {
             // Numbers in a repeated field share one record: tag 12, length 02, then both values.
             m.add_values(1);
             m.add_values(2);
         }),
         "12 02 01 02"},
        {"PtStringList one record each", Encoded<pt::PtStringList>([](auto& m) {
             // Texts cannot be packed, so each element repeats the tag and has its own length.
             m.add_values("a");
             m.add_values("b");
         }),
         "12 01 61 12 01 62"},
        {"PtUserReq all", Encoded<pt::PtUserReq>([](auto& m) { m.set_contain(pt::All); }), "08 FF 03"},
        {"PtUserReq info and stamina", Encoded<pt::PtUserReq>([](auto& m) { m.set_contain(pt::Info | pt::Stamina); }),
         "08 05"},
        {"empty message field is written", Encoded<pt::PtMazeStartResp>([](auto& m) { m.mutable_stage(); }), "12 00"},
        {"empty reply", Encoded<pt::PtGachaCharacterResult>([](auto&) {}), ""},
        {"unlisted code", Encoded<pt::PtResponse>([](auto& m) { m.set_code(static_cast<pt::PtResultCode>(999)); }),
         "08 E7 07"},
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(ToHex(c.encode()), ToHex(Hex(c.expectedHex))) << c.what;
    }
}

// Zero bytes are a valid message in which every field has its default. The default code is
// SUCCEED, so an empty body reads as success; a caller that has to tell "no body" from "success"
// must look at the bytes.
TEST(MessageIo, EmptyBodyReadsAsDefaults) {
    const auto response = ParseMessage<pt::PtResponse>("");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->code(), pt::SUCCEED);

    const auto user = ParseMessage<pt::PtUserResp>("");
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->has_info());
    EXPECT_EQ(user->mailbox_size(), 0);
    EXPECT_EQ(user->ByteSizeLong(), 0u);

    // Field 2 with length 0 counts as present. Message fields therefore distinguish "sent empty"
    // from "not sent", which plain scalars here do not.
    const auto empty = ParseMessage<pt::PtMazeStartResp>(Hex("12 00"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->has_stage());
}

TEST(MessageIo, UnknownFieldsSurviveByteForByte) {
    // A reply read for its code keeps everything else and writes it back unchanged.
    const std::string clearRewards =
        WireBytes()
            .Varint(1, pt::NotEnoughActionPoint)
            .Message(2, WireBytes().Varint(3, 50))
            .Message(3, WireBytes().Varint(2, 100).Entry(31, WireBytes().Text(1, "ore").Varint(2, 2)))
            .Varint(4, 30);
    // PtResponse takes the code from field 1 and holds fields 2, 3 and 4 as unknown. They are
    // written after the known field, and since the code also came first in the input, the whole
    // reply comes out unchanged.
    const auto asResponse = ParseMessage<pt::PtResponse>(clearRewards);
    ASSERT_TRUE(asResponse);
    EXPECT_EQ(asResponse->code(), pt::NotEnoughActionPoint);
    EXPECT_EQ(ToHex(asResponse->SerializeAsString()), ToHex(clearRewards));

    // Unknown numbers, and known numbers with the wrong wire type, follow the known fields.
    struct Case {
        const char* what;
        std::string input;
        std::string reencoded;
    };
    // The second row shows the reordering: A0 06 05 08 02 comes in, with field 100 ahead of the
    // code, and 08 02 A0 06 05 goes out. In the last row field 1 arrives as text, so it is kept as
    // unknown and not taken as a code.
    const std::vector<Case> cases = {
        {"unknown number after", WireBytes().Varint(1, 2).Varint(100, 5), WireBytes().Varint(1, 2).Varint(100, 5)},
        {"unknown number before", WireBytes().Varint(100, 5).Varint(1, 2), WireBytes().Varint(1, 2).Varint(100, 5)},
        {"code as text", WireBytes().Text(1, "x"), WireBytes().Text(1, "x")},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMessage<pt::PtResponse>(c.input);
        ASSERT_TRUE(parsed) << c.what;
        EXPECT_EQ(ToHex(parsed->SerializeAsString()), ToHex(c.reencoded)) << c.what;
    }
    // A code with the wrong wire type leaves the field at its default, which is SUCCEED; parsing
    // does not fail.
    EXPECT_EQ(ParseMessage<pt::PtResponse>(WireBytes().Text(1, "x"))->code(), pt::SUCCEED);

    // A quick-pass reply has no field 2: it stays unknown and reward and exp are unaffected.
    const auto quickPass = ParseMessage<pt::PtStageQuickPassRewards>(
        WireBytes().Varint(2, 9).Message(3, WireBytes().Varint(2, 10)).Varint(4, 40));
    ASSERT_TRUE(quickPass);
    // Stops the test here if the list is empty, since reward(0) must not be read without an
    // element.
    ASSERT_EQ(quickPass->reward_size(), 1);
    EXPECT_EQ(quickPass->reward(0).gold(), 10);
    EXPECT_EQ(quickPass->exp(), 40);
    EXPECT_FALSE(quickPass->GetReflection()->GetUnknownFields(*quickPass).empty());
}

// Types that share field numbers can read each other's bytes. These checks pin what happens when
// the reader lacks a field or has a narrower one.
TEST(MessageIo, TwinsAndWidths) {
    // PtInt bytes read as its reply twin, and a 64-bit value read through the 32-bit twin.
    const auto intResp = ParseMessage<pt::PtIntResp>(Hex("10 07"));
    ASSERT_TRUE(intResp);
    EXPECT_EQ(intResp->code(), pt::SUCCEED);
    EXPECT_EQ(intResp->value(), 7);

    pt::PtLongResp wide;
    // The value is 4294967297. A 32-bit field keeps only the low 32 bits of the varint, so PtLong
    // reads 1 and no error is reported.
    wide.set_value((std::int64_t{1} << 32) + 1);
    const auto narrow = ParseMessage<pt::PtLong>(wide.SerializeAsString());
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->value(), 1);

    // The body of a successful goods reply is a goods package.
    const std::string goodsResp =
        WireBytes().Varint(3, 5).Entry(31, WireBytes().Text(1, "ore").Varint(2, 2)).Text(41, "c1");
    const auto package = ParseMessage<pt::PtGoodsPackage>(goodsResp);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->diamond(), 5);
    EXPECT_EQ(OrderedMap(package->materials()).ValueOr("ore", 0), 2);
    ASSERT_EQ(package->costumes_size(), 1);
    EXPECT_EQ(package->costumes(0), "c1");

    // A negative amount passes unchanged.
    EXPECT_EQ(ParseMessage<pt::PtGoodsPackage>(WireBytes().Varint(2, -3))->gold(), -3);
}

// Writers may pack repeated integers or not, and a reader must take both. The three inputs are 12
// 02 01 02, then 10 01 10 02, then 12 01 01 10 02 with both styles mixed. Elements are appended in
// arrival order, and writing always uses the packed form.
TEST(MessageIo, RepeatedInt32AcceptsPackedAndUnpacked) {
    const std::vector<std::string> forms = {
        WireBytes().Packed(2, {1, 2}),
        WireBytes().Varint(2, 1).Varint(2, 2),
        WireBytes().Packed(2, {1}).Varint(2, 2),
    };
    for (const std::string& form : forms) {
        const auto list = ParseMessage<pt::PtIntList>(form);
        ASSERT_TRUE(list) << ToHex(form);
        EXPECT_EQ(std::vector<int>(list->values().begin(), list->values().end()), (std::vector<int>{1, 2}));
        EXPECT_EQ(ToHex(list->SerializeAsString()), "12 02 01 02");
    }
}

// The same content encoded by the stock runtime from the reviewed schema, where the fields are
// real maps: our bytes read into its map message and written deterministically (keys sorted).
std::string StockEncoding(const google::protobuf::Message& ours) {
    // Finds the schema's counterpart of our type. Our own descriptor would not do, because there
    // the map fields are repeated entry messages.
    const google::protobuf::Descriptor* type = ProtocolReflection::SchemaMessage(*ours.GetDescriptor());
    EXPECT_NE(type, nullptr) << ours.GetTypeName();
    // EXPECT_NE records the failure but carries on, so this return keeps the null type away from
    // GetPrototype.
    if (type == nullptr) return {};
    // The factory must outlive the messages made from it. It is declared before stock, so it is
    // destroyed after it.
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> stock(factory.GetPrototype(type)->New());
    EXPECT_TRUE(stock->ParseFromString(ours.SerializeAsString()));
    std::string bytes;
    {
        // The coded stream buffers its output and finishes writing to bytes only when it is
        // destroyed. The inner scope ends both streams before bytes is returned; without it the
        // text could have the wrong length.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream out(&stream);
        // Without this the order of map entries is unspecified, and the comparison could fail at
        // random.
        out.SetSerializationDeterministic(true);
        stock->SerializeToCodedStream(&out);
    }
    return bytes;
}

TEST(MessageIo, MapEntriesEncodeAsTheStockRuntimeEncodesMaps) {
    // Keys in sorted order, so that the stock runtime's deterministic order is ours; keys and
    // values at their defaults are written all the same.
    pt::PtStringIntMap texts;
    OrderedMap(texts.mutable_map()).Set("", 0);
    OrderedMap(texts.mutable_map()).Set("a", 0);
    OrderedMap(texts.mutable_map()).Set("b", 5);
    pt::PtUserGameMeta meta;
    OrderedMap(meta.mutable_adv()).Set(0, 0);
    OrderedMap(meta.mutable_adv()).Set(1, 2);
    OrderedMap(meta.mutable_theme()).Set(-1, 0);
    // Mutable alone creates the entry for key 0 with an empty value, so this covers an entry whose
    // key and message are both at their defaults.
    OrderedMap(meta.mutable_subepisode()->mutable_possessions()).Mutable(0);
    OrderedMap(meta.mutable_achievements()->mutable_acc()).Set("", 3);
    pt::PtGoodsPackage goods;
    goods.set_gold(4);
    OrderedMap(goods.mutable_materials()).Set("ore", 0);
    OrderedMap(goods.mutable_characterpieces()).Set("", 0);
    pt::PtUserCharacters roster;
    OrderedMap(roster.mutable_presets()).Mutable(0);
    OrderedMap(roster.mutable_presets()).Set(1, pt::PtCharacterPreset());

    for (const google::protobuf::Message* message :
         std::initializer_list<const google::protobuf::Message*>{&texts, &meta, &goods, &roster}) {
        EXPECT_EQ(ToHex(message->SerializeAsString()), ToHex(StockEncoding(*message))) << message->GetTypeName();
    }
    // The entry {"": 0} as field 2: its key and its value, both written.
    pt::PtStringIntMap zero;
    // Bytes 12 04 open a four-byte entry, 0A 00 is the empty key and 10 00 the value 0. As
    // ordinary fields both would be omitted and the entry would shrink to 12 00.
    OrderedMap(zero.mutable_map()).Set("", 0);
    EXPECT_EQ(ToHex(zero.SerializeAsString()), "12 04 0A 00 10 00");
}

TEST(MessageIo, MapEntriesDecodeWithDefaultsAndLastValueWins) {
    struct Case {
        const char* what;
        std::string input;
        // A vector of pairs and not a std::map, because the order of entries is part of what is
        // checked.
        std::vector<std::pair<std::string, int>> expected;
    };
    // A missing key reads as "" and a missing value as 0. In the last row the keys arrive as b, a,
    // b: the third entry overwrites b's value with 3 but leaves b in first place.
    const std::vector<Case> cases = {
        {"key only", WireBytes().Entry(2, WireBytes().Text(1, "a")), {{"a", 0}}},
        {"value only", WireBytes().Entry(2, WireBytes().Varint(2, 4)), {{"", 4}}},
        {"empty entry", WireBytes().Entry(2, WireBytes()), {{"", 0}}},
        {"value before key", WireBytes().Entry(2, WireBytes().Varint(2, 4).Text(1, "a")), {{"a", 4}}},
        {"same key twice",
         WireBytes().Entry(2, WireBytes().Text(1, "a").Varint(2, 1)).Entry(2, WireBytes().Text(1, "a").Varint(2, 2)),
         {{"a", 2}}},
        {"repeat keeps first place",
         WireBytes()
             .Entry(2, WireBytes().Text(1, "b").Varint(2, 1))
             .Entry(2, WireBytes().Text(1, "a").Varint(2, 2))
             .Entry(2, WireBytes().Text(1, "b").Varint(2, 3)),
         {{"b", 3}, {"a", 2}}},
    };
    for (const Case& c : cases) {
        const auto map = ParseMessage<pt::PtStringIntMap>(c.input);
        ASSERT_TRUE(map) << c.what;
        std::vector<std::pair<std::string, int>> actual;
        for (const auto& [key, value] : OrderedMap(map->map())) {
            actual.emplace_back(key, value);
        }
        EXPECT_EQ(actual, c.expected) << c.what;
        // map_size counts the stored entries, so it shows that duplicates are really removed from
        // the message and not merely skipped by OrderedMap.
        EXPECT_EQ(map->map_size(), static_cast<int>(c.expected.size())) << c.what << ": one entry per key";
    }

    // Message values: a repeated key's last value wins, and maps nested in lists are collapsed too.
    const std::string sub = WireBytes()
                                .Entry(1, WireBytes().Varint(1, 2).Message(2, WireBytes().Packed(2, {1})))
                                .Entry(1, WireBytes().Varint(1, 2).Message(2, WireBytes().Packed(2, {3, 4})));
    // Key 2 arrives first with {1} and then with {3, 4}. The later message replaces the earlier
    // one, leaving two values; merging them would leave three.
    const auto meta = ParseMessage<pt::PtSubEpisodeMeta>(sub);
    ASSERT_TRUE(meta);
    ASSERT_EQ(meta->possessions_size(), 1);
    const pt::PtIntList* chapter2 = OrderedMap(meta->possessions()).Find(2);
    ASSERT_NE(chapter2, nullptr);
    EXPECT_EQ(chapter2->values_size(), 2);

    const std::string twoMails =
        WireBytes()
            .Message(9, WireBytes().Message(6, WireBytes()
                                                   .Entry(31, WireBytes().Text(1, "x").Varint(2, 1))
                                                   .Entry(31, WireBytes().Text(1, "x").Varint(2, 5))))
            .Message(9, WireBytes().Varint(1, 2));
    // The duplicate materials sit two levels down, in the goods pack (field 6) of a mail (field
    // 9). Collapsing has to reach nested messages inside lists, so one entry with the value 5
    // remains.
    const auto user = ParseMessage<pt::PtUserResp>(twoMails);
    ASSERT_TRUE(user);
    ASSERT_EQ(user->mailbox(0).goodspack().materials_size(), 1);
    EXPECT_EQ(user->mailbox(0).goodspack().materials(0).value(), 5);
}

// Maps of every size, with text and number keys: one entry per key, at its first place, with its
// last value, whatever the size (small and large maps are checked differently).
TEST(MessageIo, LargeMapsCollapseLikeSmallOnes) {
    struct Case {
        int entries;
        // Used as the modulus for k, so it is an upper limit on the number of different keys; the
        // sequence need not reach all of them.
        int distinct;  // keys cycle through this many
    };
    // Repeats range from none in {17, 17} to every entry sharing one key in {300, 1}. In {17, 16}
    // only the last entry repeats: i = 16 gives (80 + 1) % 16 = 1, a key first used at i = 13, so
    // key_1 stays in fourteenth place and ends with the value 16.
    const Case cases[] = {{2, 1}, {2, 2}, {16, 15}, {17, 17}, {17, 16}, {40, 7}, {300, 299}, {300, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries over " << c.distinct << " keys");
        WireBytes texts;
        WireBytes numbers;
        std::vector<std::pair<std::string, int>> expectedTexts;
        std::vector<std::pair<int, int>> expectedNumbers;
        for (int i = 0; i < c.entries; ++i) {
            // Keys neither sorted nor in one plain cycle.
            const int k = (i * 5 + i / c.distinct) % c.distinct;
            const std::string key = "key_" + std::to_string(k);
            texts.Entry(2, WireBytes().Text(1, key).Varint(2, i));
            // k starts at 0, so keys run from -3 upwards. Negative keys are written as ten-byte
            // varints and must still be recognised as equal.
            numbers.Entry(3, WireBytes().Varint(1, k - 3).Varint(2, i));  // negative keys too
            // The expected list is kept by plain linear search: a new key is appended, a known one
            // only has its value replaced. That makes it independent of how the parser finds
            // duplicates.
            auto text =
                std::find_if(expectedTexts.begin(), expectedTexts.end(), [&](const auto& e) { return e.first == key; });
            if (text == expectedTexts.end()) {
                expectedTexts.emplace_back(key, i);
            } else {
                text->second = i;
            }
            auto number = std::find_if(expectedNumbers.begin(), expectedNumbers.end(),
                                       [&](const auto& e) { return e.first == k - 3; });
            if (number == expectedNumbers.end()) {
                expectedNumbers.emplace_back(k - 3, i);
            } else {
                number->second = i;
            }
        }
        const auto textMap = ParseMessage<pt::PtStringIntMap>(std::string(texts));
        ASSERT_TRUE(textMap);
        std::vector<std::pair<std::string, int>> actualTexts;
        // Walks the stored entries directly, without OrderedMap, so a duplicate left behind would
        // appear in the list.
        for (const auto& entry : textMap->map()) actualTexts.emplace_back(entry.key(), entry.value());
        EXPECT_EQ(actualTexts, expectedTexts);

        const auto meta = ParseMessage<pt::PtUserGameMeta>(std::string(numbers));
        ASSERT_TRUE(meta);
        std::vector<std::pair<int, int>> actualNumbers;
        for (const auto& entry : meta->adv()) actualNumbers.emplace_back(entry.key(), entry.value());
        EXPECT_EQ(actualNumbers, expectedNumbers);
    }
}

// A code outside the enumeration stays in the field as its number and is written back, so callers
// must be ready for values no named constant covers. A switch over the code needs a default
// branch.
TEST(MessageIo, OpenEnumerationKeepsUnlistedCodes) {
    const auto response = ParseMessage<pt::PtResponse>(Hex("08 E7 07"));
    ASSERT_TRUE(response);
    EXPECT_EQ(static_cast<int>(response->code()), 999);
    EXPECT_EQ(ToHex(response->SerializeAsString()), "08 E7 07");

    const auto negative = ParseMessage<pt::PtResponse>(WireBytes().Varint(1, -5));
    ASSERT_TRUE(negative);
    EXPECT_EQ(static_cast<int>(negative->code()), -5);
}

// Each input breaks the wire format itself, unlike an unknown field or a mismatched wire type,
// which are accepted. For instance, 12 05 61 promises five bytes and has one, and 0F is field 1
// with wire type 7, which does not exist.
TEST(MessageIo, MalformedInputYieldsNoMessage) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"tag without value", Hex("08")},
        {"varint cut off", Hex("08 FF")},
        {"length past the end", Hex("12 05 61")},
        {"length cut off", Hex("12")},
        {"field number 0", Hex("00 01")},
        {"wire type 7", Hex("0F 01")},
        {"varint longer than ten bytes", Hex("08 FF FF FF FF FF FF FF FF FF FF 01")},
    };
    // The two types take different paths through the parser. Field 2 is text in PtStringResp but a
    // varint in PtUserResp, so there the inputs starting with 12 fail while being read as unknown
    // data.
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(ParseMessage<pt::PtStringResp>(bytes)) << what;
        EXPECT_FALSE(ParseMessage<pt::PtUserResp>(bytes)) << what;
    }
    // A reply fails as a whole when a nested record is malformed or cut off.
    EXPECT_FALSE(ParseMessage<pt::PtUserResp>(Hex("22 02 08 FF")));
    // The uncut reply must parse first, which shows that the later failure comes from the cut
    // alone. Dropping the last two bytes removes "ck" from "nick", so both the text and the
    // enclosing info record claim more bytes than remain.
    const std::string user = WireBytes().Varint(1, 0).Varint(2, 1).Message(4, WireBytes().Varint(1, 7).Text(3, "nick"));
    EXPECT_TRUE(ParseMessage<pt::PtUserResp>(user));
    EXPECT_FALSE(ParseMessage<pt::PtUserResp>(user.substr(0, user.size() - 2)));
}

TEST(MessageIo, InvalidUtf8InATextDoesNotFailTheReply) {
    // C3 announces a two-byte character, but 28 is not a valid second byte. The space after \x28
    // also ends the escape; a hex digit there would be taken as part of it.
    const std::string badTitle = "Gift \xC3\x28 for you";
    const std::string reply =
        WireBytes().Varint(2, pt::MailBox).Message(9, WireBytes().Varint(1, 4).Text(3, badTitle).Text(4, "ok"));
    const auto user = ParseMessage<pt::PtUserResp>(reply);
    ASSERT_TRUE(user);
    ASSERT_EQ(user->mailbox_size(), 1);
    EXPECT_EQ(user->mailbox(0).title(), badTitle);
    // The bad bytes are written back as received, neither replaced nor dropped. The whole reply
    // matches because its fields were already in ascending order.
    EXPECT_EQ(ToHex(user->SerializeAsString()), ToHex(reply));
}

}  // namespace
}  // namespace plumvale
