// Field numbers, names and types of every message family, pinned by hand-assembled bytes: replies
// are decoded and compared through their log text, requests are encoded and compared byte by byte.
#include "WireBytes.h"

#include "protocol/LogText.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"
#include "protocol/ProtocolReflection.h"

#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plumvale {
namespace {

using test::Hex;
using test::ToHex;
using test::WireBytes;
using W = WireBytes;

// The value is above 2^32 (4294967296), so a timestamp field narrowed to 32 bits would print a
// different number and the rows using it would fail.
constexpr std::int64_t kMs = 1700000000000;

// One row of the decode table. The bytes are held in a std::string because wire data may contain
// zero bytes, which would end a C string early. The json text has to match LogText exactly,
// including key order, quoting and which fields are left out.
struct DecodeCase {
    const char* type;
    std::string bytes;
    std::string json;
};

// Decodes bytes as the message type called typeName and returns its log text. The type is found at
// run time, so one loop can serve every row without a template per message. Problems come back as
// text as well: a bad name or a failed parse shows up as an ordinary mismatch against the expected
// JSON, and the remaining rows still run.
std::string DecodedLogText(const char* typeName, const std::string& bytes) {
    const google::protobuf::Descriptor* type = ProtocolReflection::WireDescriptor().FindMessageTypeByName(typeName);
    // Handles a misspelt table name here, before the null descriptor could reach GetPrototype.
    if (type == nullptr) {
        return std::string("no type ") + typeName;
    }
    // The generated factory hands out a shared prototype that it keeps owning, and New() makes a
    // separate instance that the unique_ptr deletes. The factory only knows compiled-in types, so
    // the descriptor has to be one of theirs; a descriptor from another pool would give no
    // prototype.
    std::unique_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    if (!ParseFreshMessage(bytes, *message)) {
        return "parse failed";
    }
    // A field declared with another number or wire type does not make parsing fail: its record
    // lands in the unknown fields, and this check reports it. Only the top-level message is
    // inspected. Inside a nested message the same mistake shows as a value missing from the text,
    // for example "goods":{} instead of "goods":{"gold":"1000"}. EXPECT is needed because the
    // ASSERT macros work only in functions returning void.
    EXPECT_TRUE(message->GetReflection()->GetUnknownFields(*message).empty()) << typeName;
    return LogText(*message);
}

// A character record shared by the PtUserCharacterResp and PtUserCharacters rows. Packed(3, {2,
// 0}) is a single length-prefixed record, 1A 02 02 00. The 0 in it is a list element and not an
// unset field, so it has to appear in the decoded list.
const W kCharacter = W().Text(1, "c1").Varint(2, 3).Packed(3, {2, 0}).Varint(4, 4).Varint(5, 10).Text(10, "c1_s");
// Log text of kCharacter; the two constants have to change together. It is a plain C string, so
// the rows that embed it begin their concatenation with a std::string.
constexpr const char* kCharacterJson =
    R"({"id":"c1","affinity":3,"artifacts":[2,0],"skillLevel":4,"pieceLv":10,"wornCostume":"c1_s"})";

// Runs each row through DecodedLogText. In the expected text 64-bit integers are quoted and 32-bit
// ones are not, which pins the width: PtLongResp carries 4294967297, or 2^32 + 1, which would read
// as 1 if cut to 32 bits. Listed enumeration values appear by name, while contain is a plain
// number, so pt::All prints as 511. Unset fields are absent, but a message field that was sent
// empty prints as {}.
TEST(MessageFamilies, RepliesAndRecordsDecode) {
    // Many rows give each field its own value, so two swapped fields would change the text.
    // Numbering differs between similar types: gold is field 1 in PtUserWealth but field 2 in
    // PtGoodsPackage, whose reply form uses field 1 for the code. Map entries are expected in
    // arrival order, which is why "m2" comes before "m1" and preset "1" before "0". Repeating
    // Message(9, ...) or Text(1, ...) appends list elements, and an empty lineup text keeps its
    // position.
    const std::vector<DecodeCase> cases = {
        // Value wrappers and small replies.
        {"PtError", W().Varint(1, pt::Unknown).Text(2, "timeout"), R"({"code":"Unknown","debugMsg":"timeout"})"},
        {"PtBoolResp", W().Varint(1, pt::NotEnoughWealth).Varint(2, 1), R"({"code":"NotEnoughWealth","value":true})"},
        {"PtIntResp", W().Varint(2, 250), R"({"value":250})"},
        {"PtLongResp", W().Varint(2, 4294967297), R"({"value":"4294967297"})"},
        {"PtStringResp", W().Varint(1, pt::TokenExpired).Text(2, "tok"), R"({"code":"TokenExpired","value":"tok"})"},
        {"PtStringIntMap", W().Entry(2, W().Text(1, "a").Varint(2, 1)), R"({"map":{"a":1}})"},
        {"PtUserCharacterResp", W().Message(2, kCharacter), std::string(R"({"character":)") + kCharacterJson + "}"},

        // Player state: the reply with every section, and its reserved-field twin.
        {"PtUserResp",
         W().Varint(1, pt::InternalServerError)
             .Varint(2, pt::All)
             .Varint(3, 77)
             .Message(4, W().Varint(1, 12))
             .Message(5, W().Varint(1, 1))
             .Message(6, W().Varint(1, 30))
             .Message(7, W())
             .Message(8, W().Text(10, "cs1"))
             .Message(9, W().Varint(1, 4))
             .Message(9, W().Varint(1, 5))
             .Message(10, W().Varint(1, 1))
             .Message(11, W())
             .Message(12, W()),
         R"({"code":"InternalServerError","contain":511,"id":77,"info":{"level":12},"wealth":{"gold":"1"},)"
         R"("stamina":{"amount":"30"},"characters":{},"inventory":{"costumes":["cs1"]},"mailbox":[{"id":4},{"id":5}],)"
         R"("gameMeta":{"doneTutorial":true},"checkMeta":{},"bizMeta":{}})"},
        {"PtUser",
         W().Varint(2, pt::Characters).Varint(3, 9).Entry(8, W().Text(1, "m1").Varint(2, 3000000000)).Message(12, W()),
         R"({"contain":8,"id":9,"inventory":{"m1":"3000000000"},"bizMeta":{}})"},

        // Profile, wallet, stamina, roster, inventory, mail.
        {"PtUserInfo", W().Varint(1, 12).Varint(2, 3400).Text(3, "nick").Text(4, "pp").Text(5, "rc").Text(6, "bg"),
         R"({"level":12,"exp":"3400","nick":"nick","profilePicture":"pp","representCharacter":"rc","background":"bg"})"},
        {"PtUserWealth",
         W().Varint(1, 1)
             .Varint(2, 2)
             .Varint(3, 3)
             .Varint(4, 4)
             .Varint(5, 5)
             .Varint(6, 6)
             .Varint(7, 7)
             .Varint(8, 8)
             .Varint(9, 9)
             .Varint(10, 10),
         R"({"gold":"1","diamond":"2","artifactSeal":"3","enhanceStone":"4","highEnhanceStone":"5",)"
         R"("costumeTicket":"6","sweepTicket":"7","starCandy":"8","mazeCoin":"9","mileage":"10"})"},
        {"PtUserStaminaPoint", W().Varint(1, 30).Varint(2, kMs), R"({"amount":"30","chargedAt":"1700000000000"})"},
        {"PtUserCharacters",
         W().Message(1, kCharacter)
             .Message(1, W().Text(1, "c2"))
             .Entry(2, W().Varint(1, 1).Message(2, W().Text(1, "A").Text(2, "c1").Text(2, "")))
             .Entry(2, W().Varint(1, 0).Message(2, W().Text(2, "c2"))),
         std::string(R"({"list":[)") + kCharacterJson + R"(,{"id":"c2"}],)" +
             R"("presets":{"1":{"label":"A","lineup":["c1",""]},"0":{"lineup":["c2"]}}})"},
        {"PtUserInventory",
         W().Entry(1, W().Text(1, "m2").Varint(2, 5))
             .Entry(1, W().Text(1, "m1").Varint(2, 6))
             .Entry(2, W().Text(1, "c1").Varint(2, 7))
             .Text(10, "cs1")
             .Text(11, "pp1")
             .Text(12, "bg1"),
         R"({"materials":{"m2":"5","m1":"6"},"characterPieces":{"c1":"7"},"costumes":["cs1"],"profiles":["pp1"],"backgrounds":["bg1"]})"},
        {"PtUserMail", W().Varint(1, 4).Varint(2, 1).Text(3, "t").Text(4, "m").Varint(5, 99).Message(6, W()),
         R"({"id":4,"type":1,"title":"t","message":"m","expireAt":"99","goodsPack":{}})"},

        // Game progress.
        {"PtUserGameMeta",
         W().Varint(1, 1)
             .Message(2, W().Text(1, "a1")
                             .Text(1, "a2")
                             .Entry(2, W().Text(1, "MazeClearCount").Varint(2, 3))
                             .Message(3, W().Varint(1, kMs).Text(2, "d1").Entry(
                                             3, W().Text(1, "ShowAdsCount").Varint(2, 1))))
             .Entry(3, W().Varint(1, 1).Varint(2, 101))
             .Entry(3, W().Varint(1, 2).Varint(2, 201))
             .Entry(4, W().Varint(1, 1).Varint(2, 301))
             .Message(5, W().Varint(1, 2).Varint(2, 5))
             .Message(6, W().Entry(1, W().Varint(1, 1).Message(2, W().Packed(2, {1, 2})))
                             .Entry(2, W().Varint(1, 1).Message(2, W().Packed(2, {1}))))
             .Message(7, W().Varint(1, kMs).Varint(2, 2).Varint(3, 1).Message(
                             4, W().Varint(1, 3).Varint(2, 1).Text(3, "xyz"))),
         R"({"doneTutorial":true,"achievements":{"completed":["a1","a2"],"acc":{"MazeClearCount":3},)"
         R"("daily":{"timestamp":"1700000000000","completed":["d1"],"acc":{"ShowAdsCount":1}}},)"
         R"("adv":{"1":101,"2":201},"theme":{"1":301},"mainEpisode":{"chapter":2,"episode":5},)"
         R"("subEpisode":{"possessions":{"1":{"values":[1,2]}},"clear":{"1":{"values":[1]}}},)"
         R"("maze":{"timestamp":"1700000000000","chance":2,"consumption":1,"stage":{"stage":3,"isSpecial":true,"lineup":"xyz"}}})"},

        // Daily checks and shop state.
        {"PtUserCheckMeta",
         W().Message(1, W().Varint(1, 111).Varint(2, 3).Varint(3, 14))
             .Message(2, W().Varint(1, 222).Varint(2, 7).Varint(3, 333))
             .Message(3, W().Varint(1, 444).Varint(2, 2)),
         R"({"attendance":{"timestamp":"111","id":3,"step":14},"ad":{"rewardTs":"222","rewardViewCnt":"7","gachaTs":"333"},)"
         R"("sp":{"timestamp":"444","todayRechargeCnt":"2"}})"},
        {"PtUserBizMeta",
         W().Message(2, W().Varint(1, 555)
                            .Entry(2, W().Text(1, "once").Varint(2, 1))
                            .Entry(3, W().Text(1, "d").Varint(2, 2))
                            .Entry(4, W().Text(1, "w").Varint(2, 3))
                            .Entry(5, W().Text(1, "m").Varint(2, 4))
                            .Message(6, W().Text(1, "pkg").Text(2, "c1").Text(2, "c2").Varint(3, 30))),
         R"({"shop":{"timestamp":"555","oneTime":{"once":1},"daily":{"d":2},"weekly":{"w":3},"monthly":{"m":4},)"
         R"("gachaResult":{"pkgId":"pkg","ids":["c1","c2"],"starCandy":30}}})"},
        {"PtAdResult", W().Varint(2, kMs).Varint(3, 2).Message(4, W().Varint(3, 50)),
         R"({"timestamp":"1700000000000","count":2,"goods":{"diamond":"50"}})"},
        {"PtAttendResult", W().Varint(1, pt::LimitOver).Varint(2, 3).Varint(3, 4).Message(4, W().Varint(2, 1000)),
         R"({"code":"LimitOver","id":3,"count":4,"goods":{"gold":"1000"}})"},
        {"PtStaminaResult", W().Message(2, W().Varint(1, 60).Varint(2, kMs)).Varint(3, 2),
         R"({"stamina":{"amount":"60","chargedAt":"1700000000000"},"paidChargeCount":2})"},

        // Goods packages.
        {"PtGoodsPackage",
         W().Varint(2, 2)
             .Varint(3, 3)
             .Varint(4, 4)
             .Varint(5, 5)
             .Varint(6, 6)
             .Varint(7, 7)
             .Varint(8, 8)
             .Varint(9, 9)
             .Varint(10, 10)
             .Varint(11, 11)
             .Varint(21, 21)
             .Entry(31, W().Text(1, "m2").Varint(2, 1))
             .Entry(31, W().Text(1, "m1").Varint(2, 2))
             .Entry(32, W().Text(1, "c1").Varint(2, 3))
             .Text(33, "c1")
             .Text(33, "c2")
             .Text(41, "cs")
             .Text(42, "pp")
             .Text(43, "bg"),
         R"({"gold":"2","diamond":"3","artifactSeal":"4","enhanceStone":"5","highEnhanceStone":"6","costumeTicket":"7",)"
         R"("sweepTicket":"8","starCandy":"9","mazeCoin":"10","mileage":"11","staminaPoint":"21",)"
         R"("materials":{"m2":"1","m1":"2"},"characterPieces":{"c1":"3"},"characters":["c1","c2"],)"
         R"("costumes":["cs"],"profiles":["pp"],"backgrounds":["bg"]})"},
        {"PtGoodsPackageResp",
         W().Varint(1, pt::MailExpired)
             .Varint(11, 9)
             .Varint(21, 5)
             .Entry(32, W().Text(1, "c1").Varint(2, 1))
             .Text(43, "bg"),
         R"({"code":"MailExpired","mileage":"9","staminaPoint":"5","characterPieces":{"c1":"1"},"backgrounds":["bg"]})"},

        // Stages and the maze.
        {"PtStageClearRewards", W().Message(2, W().Varint(3, 50)).Message(3, W().Varint(2, 100)).Varint(4, 30),
         R"({"firstClearReward":{"diamond":"50"},"reward":{"gold":"100"},"exp":30})"},
        {"PtMazeStartResp", W().Message(2, W().Varint(1, 1).Varint(2, 1)), R"({"stage":{"stage":1,"isSpecial":true}})"},
        {"PtMazeResult", W().Message(2, W().Varint(2, 10)).Message(3, W().Varint(3, 20)).Message(4, W().Varint(1, 2)),
         R"({"reward":{"gold":"10"},"special":{"diamond":"20"},"stage":{"stage":2}})"},
        {"PtStageQuickPassRewards", W().Message(3, W().Varint(2, 1)).Message(3, W().Varint(2, 2)).Varint(4, 90),
         R"({"reward":[{"gold":"1"},{"gold":"2"}],"exp":90})"},

        // Gacha, shop and achievements.
        {"PtGachaCharacterResult", W().Text(2, "c1").Text(2, "c1").Varint(3, 5),
         R"({"characters":["c1","c1"],"starCandy":5})"},
        {"PtGachaStarCandyResult",
         W().Varint(1, pt::NotEnoughWealth).Message(2, W().Text(41, "cs1")).Message(2, W().Varint(4, 3)),
         R"({"code":"NotEnoughWealth","goodsList":[{"costumes":["cs1"]},{"artifactSeal":"3"}]})"},
        {"PtAchievementResult",
         W().Message(2, W().Varint(2, 1)).Message(2, W().Varint(2, 2)).Message(3, W().Varint(1, pt::Adv).Varint(2, 5)),
         R"({"reward":[{"gold":"1"},{"gold":"2"}],"episode":[{"stageType":"Adv","id":5}]})"},
    };
    // The type name is the only label on a failure. It identifies the row because no type occurs
    // twice in the table; a second row for the same type would need a label of its own.
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodedLogText(c.type, c.bytes), c.json) << c.type;
    }
}

// One row of the request table. The message is already encoded when the table is built, so the
// loop only compares. MessageIoTest.cpp has a struct with this name and a different layout; the
// unnamed namespaces keep the two apart when both are linked into one program.
struct EncodeCase {
    const char* what;
    std::string encoded;
    std::string expectedHex;
};

// Fills a default-constructed M and returns its bytes. Callers must spell out M, because the
// callbacks are generic lambdas from which it cannot be deduced.
template <class M>
std::string Encode(const std::function<void(M&)>& fill) {
    M message;
    fill(message);
    // The runtime writes fields by ascending number, whatever order the callback set them in, so
    // the expected bytes do not depend on the order of the setters.
    return message.SerializeAsString();
}

// Pins the bytes of outgoing messages. Each field starts with a tag equal to number * 8 + wire
// type, where 0 is a varint and 2 is length-prefixed data. So 08 is field 1 as a varint, 0A is
// field 1 as text or a nested message, and 12 is field 2 as text or a nested message.
TEST(MessageFamilies, RequestsEncode) {
    const std::vector<EncodeCase> cases = {
        {"preset", Encode<pt::PtSetPreset>([](auto& m) {
             // Bytes 08 01 hold seq, and 12 08 opens the nested preset of eight bytes: three for
             // the label (0A 01 78), three for "a" (12 01 61) and two for the empty entry (12 00).
             m.set_seq(1);
             m.mutable_preset()->set_label("x");
             m.mutable_preset()->add_lineup("a");
             // An empty text in a repeated field is still written, as 12 00. Dropping it would
             // shift later lineup positions.
             m.mutable_preset()->add_lineup("");
         }),
         "08 01 12 08 0A 01 78 12 01 61 12 00"},
        {"battle stage start", Encode<pt::PtStage>([](auto& m) {
             m.set_stagetype(pt::Adv);
             m.set_id(5);
         }),
         "08 01 10 05"},
        {"main episode start", Encode<pt::PtStage>([](auto& m) {
             // The stage type travels as its number: MainEpisode is 0B, or 11, where Adv above is
             // 01. Here id is followed by episode in field 3 (18 03).
             m.set_stagetype(pt::MainEpisode);
             m.set_id(2);
             m.set_episode(3);
         }),
         "08 0B 10 02 18 03"},
        {"side episode start", Encode<pt::PtStage>([](auto& m) {
             // Differs from the main episode row only in the stage type byte, 15 hex, which is 21.
             m.set_stagetype(pt::SubEpisode);
             m.set_id(2);
             m.set_episode(3);
         }),
         "08 15 10 02 18 03"},
        {"sweep", Encode<pt::PtStageQuickPass>([](auto& m) {
             m.set_stagetype(pt::Adv);
             m.set_id(5);
             // repeat is field 4, hence tag 20. Field 3 is episode, which this row leaves unset
             // and the next row pins by itself as 18 01.
             m.set_repeat(3);
         }),
         "08 01 10 05 20 03"},
        {"sweep episode field", Encode<pt::PtStageQuickPass>([](auto& m) { m.set_episode(1); }), "18 01"},
        {"skill", Encode<pt::PtEnhanceSkill>([](auto& m) {
             m.set_character("c");
             m.set_targetlevel(1);
         }),
         "0A 01 63 10 01"},
        {"fixed first artifact", Encode<pt::PtEnhanceArtifact>([](auto& m) { m.set_character("c"); }), "0A 01 63"},
        {"chance second artifact", Encode<pt::PtEnhanceArtifact>([](auto& m) {
             // Adds slot (10 01) and enhancetype (18 01) to the character. The row before sets
             // neither, so its bytes end after the character.
             m.set_character("c");
             m.set_slot(1);
             m.set_enhancetype(1);
         }),
         "0A 01 63 10 01 18 01"},
        {"costume", Encode<pt::PtCostumeReq>([](auto& m) {
             m.set_character("c");
             m.set_costume("s");
         }),
         "0A 01 63 12 01 73"},
        {"change costume", Encode<pt::PtChangeCostume>([](auto& m) {
             // The same bytes as the costume row, although the message type differs: the encoding
             // carries no type name, so the receiver has to know which message to expect.
             m.set_character("c");
             m.set_costume("s");
         }),
         "0A 01 63 12 01 73"},
        {"shop", Encode<pt::PtShopReq>([](auto& m) {
             m.set_itemid("a");
             m.set_quantity(1);
         }),
         "0A 01 61 10 01"},
        {"shop draw record", Encode<pt::PtShopGachaResult>([](auto& m) {
             // Uses the numbers that the gachaResult section has in the PtUserBizMeta decode row:
             // pkgId 1, ids 2, starCandy 3. The two have to stay in step.
             m.set_pkgid("p");
             m.add_ids("c");
             m.set_starcandy(2);
         }),
         "0A 01 70 12 01 63 18 02"},
    };
    for (const EncodeCase& c : cases) {
        // Passing the expected text through Hex and back puts both sides in the same notation, and
        // a failure prints readable bytes.
        EXPECT_EQ(ToHex(c.encoded), ToHex(Hex(c.expectedHex))) << c.what;
    }
}

}  // namespace
}  // namespace plumvale
