// Result-code names, reading a reply's code, text fields and the log text form.
#include "WireBytes.h"

#include "protocol/LogText.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"
#include "protocol/ResultCode.h"
#include "protocol/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plumvale {
namespace {

using test::Hex;
using test::WireBytes;

// Codes without a name print as their decimal number, negative ones included. The list of names
// has gaps, so 4 comes back as "4" although 3 and 22 are named.
TEST(ResultCode, TextNames) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Succeed"},
        {1, "InternalServerError"},
        {3, "Unknown"},
        {22, "TokenExpired"},
        {24, "ConnDuplicated"},
        {102, "NotEnoughWealth"},
        {212, "MailNotFound"},
        {999, "999"},
        {4, "4"},
        {-1, "-1"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(ResultCodeName(code), name) << code;
    }
    EXPECT_EQ(ResultCodeName(pt::CouponExpired), "CouponExpired");
}

TEST(ResultCode, ReadFromAnyReplyBody) {
    const pt::PtResultCode unlisted = static_cast<pt::PtResultCode>(999);
    // The code is read from field 1 of the raw body, whatever message it belongs to. A body
    // without that field means success, since protobuf leaves a zero code off the wire. The last
    // two bodies are cut short, a field 1 tag with no value and a nine-byte field 2 holding one
    // byte, and give no code at all.
    const std::vector<std::pair<std::string, std::optional<pt::PtResultCode>>> cases = {
        {"", pt::SUCCEED},
        {WireBytes().Varint(1, pt::TokenExpired).Message(2, WireBytes().Varint(3, 1)).Varint(4, 9), pt::TokenExpired},
        {WireBytes().Varint(1, 999), unlisted},
        {WireBytes().Varint(1, pt::Unknown).Text(2, "timeout"), pt::Unknown},  // a PtError
        {WireBytes().Varint(2, 5), pt::SUCCEED},                               // field 1 reserved: PtGoodsPackage
        {Hex("08"), std::nullopt},
        {Hex("12 09 61"), std::nullopt},
    };
    for (const auto& [body, code] : cases) {
        EXPECT_EQ(ReadResultCode(body), code) << test::ToHex(body);
    }
}

TEST(TextField, NoTextIsRefusedAndTheFieldKeepsItsText) {
    pt::PtString request;
    SetText(request.mutable_value(), "token");
    EXPECT_EQ(request.value(), "token");
    const char* none = nullptr;
    try {
        SetText(request.mutable_value(), none);
        ADD_FAILURE() << "no text was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("value"), std::string::npos) << error.what();
    }
    // The refusal leaves the field untouched, so a caller that catches the error still has the old
    // text. Empty text is different: it is accepted and, being the default, takes no bytes on the
    // wire.
    EXPECT_EQ(request.value(), "token");
    SetText(request.mutable_value(), "");
    EXPECT_EQ(request.SerializeAsString(), "");
}

TEST(TextField, DisplayTextRepairsIllFormedUtf8) {
    const std::string r = "\xEF\xBF\xBD";
    // One U+FFFD replaces each maximal ill-formed part. E0 80 80 gives three, because 80 cannot
    // follow E0 and each byte then stands alone, while E2 82 is a valid start cut off and gives
    // one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain", "plain"},
        {"\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\x81", "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\x81"},
        {"a\xC3\x28", "a" + r + "("},         // lead byte without its continuation
        {"\x80\xBF", r + r},                  // stray continuations
        {"\xC0\xAF", r + r},                  // overlong
        {"\xE0\x80\x80", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE2\x82", r},                      // truncated at the end: one maximal subpart
        {"\xF0\x9F\x8E", r},
        {"\xFF x", r + " x"},
    };
    for (const auto& [input, shown] : cases) {
        EXPECT_EQ(DisplayText(input), shown) << test::ToHex(input);
        // For these inputs, text counts as valid exactly when the repair leaves it unchanged.
        EXPECT_EQ(IsValidUtf8(input), input == shown) << test::ToHex(input);
    }
}

TEST(LogText, FollowsTheJsonMappingOfTheReviewedSchema) {
    pt::PtGoodsPackageResp goods;
    goods.set_code(pt::MailExpired);
    goods.set_gold(1500);
    // Key b is set before a, and the expected text keeps that order. The 64-bit amounts appear in
    // quotes, as the protobuf JSON mapping writes them.
    OrderedMap(goods.mutable_materials()).Set("b", 2);
    OrderedMap(goods.mutable_materials()).Set("a", 1);
    goods.add_characters("c01");
    EXPECT_EQ(LogText(goods),
              R"({"code":"MailExpired","gold":"1500","materials":{"b":"2","a":"1"},"characters":["c01"]})");

    struct Case {
        std::string bytes;
        std::string json;
    };
    // A default code or empty text is left out, so the third case prints like the empty body. An
    // unlisted code prints as a bare number, unknown field 77 is dropped, and the ill-formed byte
    // C3 becomes U+FFFD.
    const std::vector<Case> cases = {
        {"", "{}"},
        {WireBytes().Varint(1, 999), R"({"code":999})"},
        {WireBytes().Varint(1, 0).Text(2, ""), "{}"},
        {WireBytes().Varint(1, 3).Text(2, "bad \xC3(").Varint(77, 1), R"({"code":"Unknown","debugMsg":"bad �("})"},
    };
    const auto asError = [](const std::string& bytes) { return LogText(*ParseMessage<pt::PtError>(bytes)); };
    for (const Case& c : cases) {
        EXPECT_EQ(asError(c.bytes), c.json) << test::ToHex(c.bytes);
    }

    // Repeated keys print once, in their first place; integer keys print as JSON keys.
    const std::string meta = WireBytes()
                                 .Entry(3, WireBytes().Varint(1, 2).Varint(2, 20))
                                 .Entry(3, WireBytes().Varint(1, 1).Varint(2, 10))
                                 .Entry(3, WireBytes().Varint(1, 2).Varint(2, 21));
    pt::PtUserGameMeta raw;
    ASSERT_TRUE(raw.ParseFromString(meta));
    // Key 2 arrives as 20, then 21: the later value wins but stays in the place the key first
    // took, ahead of key 1.
    EXPECT_EQ(LogText(raw), R"({"adv":{"2":21,"1":10}})");
}

TEST(LogText, MapEntriesWithADefaultPartStillPrint) {
    // Entries leave a default key or value off the wire; the map still holds that key.
    struct Case {
        const char* type;
        std::string bytes;
        std::string json;
    };
    // A missing key reads as "" or 0 and a missing value as 0 or an empty message, even when the
    // entry has no bytes. The quotes around PtUser's "0" mark a 64-bit count, unlike the bare
    // numbers in PtStringIntMap.
    const std::vector<Case> cases = {
        {"PtStringIntMap", WireBytes().Entry(2, WireBytes().Text(1, "a")), R"({"map":{"a":0}})"},
        {"PtStringIntMap",
         WireBytes().Entry(2, WireBytes().Text(1, "a").Varint(2, 0)).Entry(2, WireBytes().Text(1, "b").Varint(2, 1)),
         R"({"map":{"a":0,"b":1}})"},
        {"PtStringIntMap", WireBytes().Entry(2, WireBytes().Varint(2, 4)), R"({"map":{"":4}})"},
        {"PtStringIntMap", WireBytes().Entry(2, WireBytes()), R"({"map":{"":0}})"},
        {"PtUserCharacters", WireBytes().Entry(2, WireBytes().Varint(1, 1)), R"({"presets":{"1":{}}})"},
        {"PtUserCharacters", WireBytes().Entry(2, WireBytes().Message(2, WireBytes().Text(1, "L"))),
         R"({"presets":{"0":{"label":"L"}}})"},
        {"PtUser", WireBytes().Entry(8, WireBytes().Text(1, "m")), R"({"inventory":{"m":"0"}})"},
        {"PtUserGameMeta", WireBytes().Message(2, WireBytes().Entry(2, WireBytes().Text(1, "MazeClearCount"))),
         R"({"achievements":{"acc":{"MazeClearCount":0}}})"},
    };
    for (const Case& c : cases) {
        // A generated message gives access to its file, where top-level types are found by bare
        // name without the package. The null check must precede GetPrototype, which needs a real
        // descriptor.
        const google::protobuf::Descriptor* type = pt::PtResponse::descriptor()->file()->FindMessageTypeByName(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
        ASSERT_TRUE(ParseFreshMessage(c.bytes, *message)) << c.type;
        EXPECT_EQ(LogText(*message), c.json) << c.type << ": " << test::ToHex(c.bytes);
    }

    // A counter the client sets to 0 is shown too.
    pt::PtShopMeta shop;
    // An explicit 0 in a map prints, unlike a plain field holding 0, because the presence of the
    // key is itself content.
    OrderedMap(shop.mutable_daily()).Set("x", 0);
    OrderedMap(shop.mutable_daily()).Set("y", 2);
    EXPECT_EQ(LogText(shop), R"({"daily":{"x":0,"y":2}})");
}

}  // namespace
}  // namespace plumvale
