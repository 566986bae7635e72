// The reviewed schema's layout, and the generated (derived) schema kept wire-identical to it.
#include "protocol/Messages.h"
#include "protocol/ProtocolReflection.h"

#include <google/protobuf/descriptor.pb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace plumvale {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Collects every difference between the reviewed and the generated schema other than the two
// intended ones (map -> repeated entry list, string -> bytes).
class SchemaDiff {
public:
    // One line for each difference, in the order found. An empty list means that the two schemas
    // agree on everything compared here.
    std::vector<std::string> problems;

    // Walks both files in step and pairs messages and enumerations by index, not by name, so a
    // changed order is reported as a name difference. The loops stop at the shorter side: a count
    // mismatch is recorded once and the remaining pairs are still compared without reading past
    // the end.
    void Files(const FileDescriptor& schema, const FileDescriptor& wire) {
        Expect(schema.package() == wire.package(), "package");
        Expect(schema.syntax() == wire.syntax(), "syntax");
        Expect(schema.dependency_count() == 0 && wire.dependency_count() == 0, "imports");
        Expect(schema.message_type_count() == wire.message_type_count(), "message count");
        for (int i = 0; i < schema.message_type_count() && i < wire.message_type_count(); ++i) {
            Messages(*schema.message_type(i), *wire.message_type(i));
        }
        Expect(schema.enum_type_count() == wire.enum_type_count(), "enum count");
        for (int i = 0; i < schema.enum_type_count() && i < wire.enum_type_count(); ++i) {
            Enums(*schema.enum_type(i), *wire.enum_type(i));
        }
    }

private:
    // Records a failure and carries on, so one run lists all differences instead of stopping at
    // the first. The text is built by the caller even when the check passes, so an argument must
    // be valid to evaluate in both cases.
    void Expect(bool ok, const std::string& what) {
        if (!ok) {
            problems.push_back(what);
        }
    }

    // Compares one message pair and then recurses into nested types. Protobuf represents a map
    // field as a repeated field of a nested entry message, so a map's key and value are compared
    // here like ordinary fields, with the entry type standing at the same nested index on both
    // sides.
    void Messages(const Descriptor& schema, const Descriptor& wire) {
        const std::string name = schema.full_name();
        Expect(name == wire.full_name(), name + ": name " + wire.full_name());
        Expect(schema.field_count() == wire.field_count(), name + ": field count");
        // A proto3 field with explicit presence is held in a synthetic oneof. The wire side has
        // such fields in its entry messages, so only real oneofs are counted there. The schema
        // side counts both kinds, which also rules out fields marked optional in it.
        Expect(schema.oneof_decl_count() == 0 && wire.real_oneof_decl_count() == 0, name + ": oneof");
        Expect(schema.reserved_range_count() == wire.reserved_range_count(), name + ": reserved");
        for (int i = 0; i < schema.reserved_range_count() && i < wire.reserved_range_count(); ++i) {
            // Ranges are compared by position, and their end is exclusive: reserving field 1 alone
            // gives start 1 and end 2.
            Expect(schema.reserved_range(i)->start == wire.reserved_range(i)->start &&
                       schema.reserved_range(i)->end == wire.reserved_range(i)->end,
                   name + ": reserved range");
        }
        // Only the number of reserved names is compared, not the names themselves.
        Expect(schema.reserved_name_count() == wire.reserved_name_count(), name + ": reserved names");
        for (int i = 0; i < schema.field_count() && i < wire.field_count(); ++i) {
            Fields(*schema.field(i), *wire.field(i));
        }
        Expect(schema.nested_type_count() == wire.nested_type_count(), name + ": nested count");
        for (int i = 0; i < schema.nested_type_count() && i < wire.nested_type_count(); ++i) {
            // On the wire side an entry has to be a plain message. With the map_entry option set,
            // protobuf would treat the field as a map again, and the order and duplicates of its
            // entries would be lost.
            Expect(!wire.nested_type(i)->options().map_entry(), name + ": wire map entry");
            Messages(*schema.nested_type(i), *wire.nested_type(i));
        }
        // Nested enumerations are compared by count alone; Enums is called only for those at file
        // level.
        Expect(schema.enum_type_count() == wire.enum_type_count(), name + ": nested enums");
    }

    // Compares one field pair. Name, number, label and packing must be equal, while presence, type
    // and the map flag follow the two intended differences. The label check holds for maps too,
    // since a map field is itself repeated.
    void Fields(const FieldDescriptor& schema, const FieldDescriptor& wire) {
        const std::string name = schema.full_name();
        Expect(schema.name() == wire.name(), name + ": name " + wire.name());
        Expect(schema.number() == wire.number(), name + ": number");
        Expect(schema.label() == wire.label(), name + ": label");
        // Packing changes the bytes of a repeated number: packed values share one length-prefixed
        // record, unpacked ones have a tag each.
        Expect(schema.is_packed() == wire.is_packed(), name + ": packing");
        Expect(!wire.is_map(), name + ": wire map");
        // A map entry's key and value are always written, as map encoders do; other fields keep
        // proto3's implicit presence.
        const bool entryField = schema.containing_type()->options().map_entry();
        // Repeated fields have no presence and are skipped. A singular message field has presence
        // in proto3 anyway. For an entry's key and value, presence lets a zero be written when
        // set: an entry with value 0 still carries both records, where implicit presence would
        // omit the value and change the bytes.
        Expect(wire.is_repeated() || wire.has_presence() == (entryField || wire.message_type() != nullptr),
               name + ": presence");
        // Strings and bytes are both length-delimited on the wire, so the substitution leaves the
        // encoding alone. Bytes fields are not subject to proto3's UTF-8 check. Any other type has
        // to match exactly: int32 against sint32 would fail, although both are varints.
        const FieldDescriptor::Type expectedWireType =
            schema.type() == FieldDescriptor::TYPE_STRING ? FieldDescriptor::TYPE_BYTES : schema.type();
        Expect(wire.type() == expectedWireType, name + ": type");
        // The null test comes first and short-circuits, so a wire field that is no message is
        // reported instead of dereferenced. Comparing names is enough here, because the messages
        // themselves are compared where they are declared.
        if (schema.message_type() != nullptr) {
            Expect(wire.message_type() != nullptr &&
                       schema.message_type()->full_name() == wire.message_type()->full_name(),
                   name + ": message type");
        }
        if (schema.enum_type() != nullptr) {
            Expect(wire.enum_type() != nullptr && schema.enum_type()->full_name() == wire.enum_type()->full_name(),
                   name + ": enum type");
        }
    }

    // Values are paired by index, so two swapped values are reported even if each keeps its
    // number.
    void Enums(const EnumDescriptor& schema, const EnumDescriptor& wire) {
        const std::string name = schema.full_name();
        Expect(name == wire.full_name(), name + ": name");
        Expect(schema.value_count() == wire.value_count(), name + ": value count");
        for (int i = 0; i < schema.value_count() && i < wire.value_count(); ++i) {
            Expect(schema.value(i)->name() == wire.value(i)->name() &&
                       schema.value(i)->number() == wire.value(i)->number(),
                   name + ": value " + schema.value(i)->name());
        }
    }
};

TEST(Schema, GeneratedSchemaDiffersFromTheReviewedOneOnlyByMapsAndTexts) {
    SchemaDiff diff;
    // The argument order matters: the first file is the one that may have maps and strings, the
    // second the one that must have entry lists and bytes.
    diff.Files(ProtocolReflection::Descriptor(), ProtocolReflection::WireDescriptor());
    EXPECT_TRUE(diff.problems.empty()) << ::testing::PrintToString(diff.problems);

    // The reviewed schema really has maps and texts where the generated one has entry lists and
    // bytes; otherwise the comparison above would prove nothing about them.
    const Descriptor* schemaPackage = ProtocolReflection::Descriptor().FindMessageTypeByName("PtGoodsPackage");
    // Stops the test before the null pointer would be used in the lines below.
    ASSERT_NE(schemaPackage, nullptr);
    EXPECT_TRUE(schemaPackage->FindFieldByName("materials")->is_map());
    EXPECT_EQ(schemaPackage->FindFieldByName("characters")->type(), FieldDescriptor::TYPE_STRING);
    // This descriptor comes from the generated class itself, so the bytes type is confirmed for
    // the class that the program uses and not only for the file returned by WireDescriptor.
    EXPECT_EQ(pt::PtGoodsPackage::descriptor()->FindFieldByName("characters")->type(), FieldDescriptor::TYPE_BYTES);
}

// Pins what the field table below does not cover: the file's own properties, the order of
// messages, reserved numbers, options, and the rule that replies start with a result code.
TEST(Schema, FileLayout) {
    const FileDescriptor& file = ProtocolReflection::Descriptor();
    EXPECT_EQ(file.name(), "protocol.proto");
    EXPECT_EQ(file.package(), "com.norventas.plumvale");
    EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file.service_count(), 0);
    EXPECT_EQ(file.extension_count(), 0);
    // An options message with nothing set serializes to zero bytes, so a size of 0 shows that no
    // option is present without naming each one. The same test is used for messages and fields
    // below.
    EXPECT_EQ(file.options().ByteSizeLong(), 0u);

    // Declaration order, compared as a whole list, so an inserted, removed or moved message fails.
    // A new message has to be added here at its place and also to the table in EveryMessageField.
    const std::vector<std::string> order = {
        "PtResponse",
        "PtError",
        "PtBool",
        "PtBoolResp",
        "PtInt",
        "PtIntResp",
        "PtLong",
        "PtLongResp",
        "PtString",
        "PtStringResp",
        "PtIntList",
        "PtStringList",
        "PtStringIntMap",
        "PtUserReq",
        "PtUser",
        "PtUserResp",
        "PtUserInfo",
        "PtUserWealth",
        "PtUserStaminaPoint",
        "PtUserCharacters",
        "PtUserCharacter",
        "PtCharacterPreset",
        "PtUserInventory",
        "PtUserCharacterResp",
        "PtUserMail",
        "PtUserGameMeta",
        "PtAchievementMeta",
        "PtDailyAchievement",
        "PtMainEpisodeMeta",
        "PtSubEpisodeMeta",
        "PtMazeMeta",
        "PtMazeStage",
        "PtUserCheckMeta",
        "PtAttendanceMeta",
        "PtAdMeta",
        "PtSpMeta",
        "PtUserBizMeta",
        "PtShopMeta",
        "PtShopGachaResult",
        "PtGoodsPackage",
        "PtGoodsPackageResp",
        "PtSetPreset",
        "PtStage",
        "PtStageQuickPass",
        "PtStageClearRewards",
        "PtMazeStartResp",
        "PtMazeResult",
        "PtStageQuickPassRewards",
        "PtChangeCostume",
        "PtEnhanceSkill",
        "PtEnhanceArtifact",
        "PtShopReq",
        "PtGachaCharacterResult",
        "PtGachaStarCandyResult",
        "PtAdResult",
        "PtAttendResult",
        "PtCostumeReq",
        "PtAchievementResult",
        "PtStaminaResult",
    };
    std::vector<std::string> actual;
    for (int i = 0; i < file.message_type_count(); ++i) {
        actual.push_back(file.message_type(i)->name());
    }
    EXPECT_EQ(actual, order);

    // The messages that reserve number 1. Their own fields start at 2, which leaves free the
    // number that replies use for their code: PtBool has its value in field 2, and so has
    // PtBoolResp behind its code.
    const std::vector<std::string> reservesField1 = {"PtBool",         "PtInt",     "PtLong",
                                                     "PtString",       "PtIntList", "PtStringList",
                                                     "PtStringIntMap", "PtUser",    "PtGoodsPackage"};
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Descriptor& message = *file.message_type(i);
        const bool reserved =
            std::find(reservesField1.begin(), reservesField1.end(), message.name()) != reservesField1.end();
        // Adds the message name to failures in this pass of the loop, since the checks below
        // mostly show only numbers.
        SCOPED_TRACE(message.name());
        // Fatal on a mismatch, because range 0 is read next and exists only if the count is 1.
        ASSERT_EQ(message.reserved_range_count(), reserved ? 1 : 0);
        if (reserved) {
            EXPECT_EQ(message.reserved_range(0)->start, 1);
            EXPECT_EQ(message.reserved_range(0)->end, 2);
        }
        EXPECT_EQ(message.options().ByteSizeLong(), 0u);
        // Numbers must rise strictly in declaration order, starting from at least 1. Gaps are
        // allowed: PtUserCharacter goes from 5 to 10.
        int previous = 0;
        for (int f = 0; f < message.field_count(); ++f) {
            EXPECT_GT(message.field(f)->number(), previous) << message.field(f)->name();
            previous = message.field(f)->number();
            EXPECT_EQ(message.field(f)->options().ByteSizeLong(), 0u) << message.field(f)->name();
        }
        // Every reply has its result code first; the pending shop draw is a record, not a reply.
        const std::string& name = message.name();
        // The length test has to come first. For "PtInt" and "Rewards" the subtraction 5 - 7 would
        // wrap round to a huge position, and compare would throw.
        const auto endsWith = [&](std::string_view suffix) {
            return name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // PtResponse and PtError are named because no suffix matches them. PtShopGachaResult does
        // end in "Result" but begins with pkgId, so it is excluded.
        if ((endsWith("Resp") || endsWith("Result") || endsWith("Rewards") || name == "PtResponse" ||
             name == "PtError") &&
            name != "PtShopGachaResult") {
            // The first field is read by index next, so a message without fields must stop the
            // test here.
            ASSERT_GE(message.field_count(), 1);
            EXPECT_EQ(message.field(0)->number(), 1);
            EXPECT_EQ(message.field(0)->name(), "code");
            ASSERT_NE(message.field(0)->enum_type(), nullptr);
            EXPECT_EQ(message.field(0)->enum_type()->name(), "PtResultCode");
        }
    }
}

// "<number> <name> <type>": scalars by their schema type name, enumerations and messages by
// name, "repeated T", "map<K,V>".
std::string TypeText(const FieldDescriptor& field) {
    // Maps have to be handled first. A map field is also repeated and has its entry as message
    // type, so the code below would print "repeated" and the entry's name. Key and value are
    // singular fields of that entry and recurse once: materials becomes "map<string,int64>".
    if (field.is_map()) {
        return "map<" + TypeText(*field.message_type()->map_key()) + "," +
               TypeText(*field.message_type()->map_value()) + ">";
    }
    // A field has a message type, an enumeration type or neither, so the scalar name is used only
    // when both pointers are null.
    std::string type = field.message_type() != nullptr ? field.message_type()->name()
                       : field.enum_type() != nullptr  ? field.enum_type()->name()
                                                       : field.type_name();
    return field.is_repeated() ? "repeated " + type : type;
}

// Joins the fields in declaration order, with no separator before the first: PtError gives "1 code
// PtResultCode, 2 debugMsg string". The table below is compared with this text exactly, spaces
// included.
std::string FieldsText(const Descriptor& message) {
    std::string text;
    for (int f = 0; f < message.field_count(); ++f) {
        const FieldDescriptor& field = *message.field(f);
        text += (f == 0 ? "" : ", ") + std::to_string(field.number()) + " " + field.name() + " " + TypeText(field);
    }
    return text;
}

// Pins number, name and type of each field in the reviewed schema. A changed number or type breaks
// data exchanged with a peer that still uses the old layout, so an edit to this table is a change
// of protocol.
TEST(Schema, EveryMessageField) {
    // Read each row on its own, as similar messages may differ: field 8 is a map in PtUser but a
    // PtUserInventory in PtUserResp. PtGoodsPackageResp, in contrast, repeats the fields of
    // PtGoodsPackage under the same numbers and adds the code as field 1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PtResponse", "1 code PtResultCode"},
        {"PtError", "1 code PtResultCode, 2 debugMsg string"},
        {"PtBool", "2 value bool"},
        {"PtBoolResp", "1 code PtResultCode, 2 value bool"},
        {"PtInt", "2 value int32"},
        {"PtIntResp", "1 code PtResultCode, 2 value int32"},
        {"PtLong", "2 value int32"},
        {"PtLongResp", "1 code PtResultCode, 2 value int64"},
        {"PtString", "2 value string"},
        {"PtStringResp", "1 code PtResultCode, 2 value string"},
        {"PtIntList", "2 values repeated int32"},
        {"PtStringList", "2 values repeated string"},
        {"PtStringIntMap", "2 map map<string,int32>"},
        {"PtUserReq", "1 contain int32"},
        {"PtUser",
         "2 contain int32, 3 id int32, 4 info PtUserInfo, 5 wealth PtUserWealth, "
         "6 stamina PtUserStaminaPoint, 7 characters PtUserCharacters, "
         "8 inventory map<string,int64>, 9 mailbox repeated PtUserMail, "
         "10 gameMeta PtUserGameMeta, 11 checkMeta PtUserCheckMeta, 12 bizMeta PtUserBizMeta"},
        {"PtUserResp",
         "1 code PtResultCode, 2 contain int32, 3 id int32, 4 info PtUserInfo, "
         "5 wealth PtUserWealth, 6 stamina PtUserStaminaPoint, "
         "7 characters PtUserCharacters, 8 inventory PtUserInventory, "
         "9 mailbox repeated PtUserMail, 10 gameMeta PtUserGameMeta, "
         "11 checkMeta PtUserCheckMeta, 12 bizMeta PtUserBizMeta"},
        {"PtUserInfo",
         "1 level int32, 2 exp int64, 3 nick string, 4 profilePicture string, "
         "5 representCharacter string, 6 background string"},
        {"PtUserWealth",
         "1 gold int64, 2 diamond int64, 3 artifactSeal int64, 4 enhanceStone int64, "
         "5 highEnhanceStone int64, 6 costumeTicket int64, 7 sweepTicket int64, "
         "8 starCandy int64, 9 mazeCoin int64, 10 mileage int64"},
        {"PtUserStaminaPoint", "1 amount int64, 2 chargedAt int64"},
        {"PtUserCharacters", "1 list repeated PtUserCharacter, 2 presets map<int32,PtCharacterPreset>"},
        {"PtUserCharacter",
         "1 id string, 2 affinity int32, 3 artifacts repeated int32, "
         "4 skillLevel int32, 5 pieceLv int32, 10 wornCostume string"},
        {"PtCharacterPreset", "1 label string, 2 lineup repeated string"},
        {"PtUserInventory",
         "1 materials map<string,int64>, 2 characterPieces map<string,int64>, "
         "10 costumes repeated string, 11 profiles repeated string, "
         "12 backgrounds repeated string"},
        {"PtUserCharacterResp", "1 code PtResultCode, 2 character PtUserCharacter"},
        {"PtUserMail",
         "1 id int32, 2 type int32, 3 title string, 4 message string, 5 expireAt int64, "
         "6 goodsPack PtGoodsPackage"},
        {"PtUserGameMeta",
         "1 doneTutorial bool, 2 achievements PtAchievementMeta, "
         "3 adv map<int32,int32>, 4 theme map<int32,int32>, "
         "5 mainEpisode PtMainEpisodeMeta, 6 subEpisode PtSubEpisodeMeta, "
         "7 maze PtMazeMeta"},
        {"PtAchievementMeta",
         "1 completed repeated string, 2 acc map<string,int32>, "
         "3 daily PtDailyAchievement"},
        {"PtDailyAchievement", "1 timestamp int64, 2 completed repeated string, 3 acc map<string,int32>"},
        {"PtMainEpisodeMeta", "1 chapter int32, 2 episode int32"},
        {"PtSubEpisodeMeta", "1 possessions map<int32,PtIntList>, 2 clear map<int32,PtIntList>"},
        {"PtMazeMeta", "1 timestamp int64, 2 chance int32, 3 consumption int32, 4 stage PtMazeStage"},
        {"PtMazeStage", "1 stage int32, 2 isSpecial bool, 3 lineup string"},
        {"PtUserCheckMeta", "1 attendance PtAttendanceMeta, 2 ad PtAdMeta, 3 sp PtSpMeta"},
        {"PtAttendanceMeta", "1 timestamp int64, 2 id int32, 3 step int32"},
        {"PtAdMeta", "1 rewardTs int64, 2 rewardViewCnt int64, 3 gachaTs int64"},
        {"PtSpMeta", "1 timestamp int64, 2 todayRechargeCnt int64"},
        {"PtUserBizMeta", "2 shop PtShopMeta"},
        {"PtShopMeta",
         "1 timestamp int64, 2 oneTime map<string,int32>, 3 daily map<string,int32>, "
         "4 weekly map<string,int32>, 5 monthly map<string,int32>, "
         "6 gachaResult PtShopGachaResult"},
        {"PtShopGachaResult", "1 pkgId string, 2 ids repeated string, 3 starCandy int32"},
        {"PtGoodsPackage",
         "2 gold int64, 3 diamond int64, 4 artifactSeal int64, 5 enhanceStone int64, "
         "6 highEnhanceStone int64, 7 costumeTicket int64, 8 sweepTicket int64, "
         "9 starCandy int64, 10 mazeCoin int64, 11 mileage int64, "
         "21 staminaPoint int64, 31 materials map<string,int64>, "
         "32 characterPieces map<string,int64>, 33 characters repeated string, "
         "41 costumes repeated string, 42 profiles repeated string, "
         "43 backgrounds repeated string"},
        {"PtGoodsPackageResp",
         "1 code PtResultCode, 2 gold int64, 3 diamond int64, "
         "4 artifactSeal int64, 5 enhanceStone int64, 6 highEnhanceStone int64, "
         "7 costumeTicket int64, 8 sweepTicket int64, 9 starCandy int64, "
         "10 mazeCoin int64, 11 mileage int64, 21 staminaPoint int64, "
         "31 materials map<string,int64>, 32 characterPieces map<string,int64>, "
         "33 characters repeated string, 41 costumes repeated string, "
         "42 profiles repeated string, 43 backgrounds repeated string"},
        {"PtSetPreset", "1 seq int32, 2 preset PtCharacterPreset"},
        {"PtStage", "1 stageType PtStageType, 2 id int32, 3 episode int32"},
        {"PtStageQuickPass", "1 stageType PtStageType, 2 id int32, 3 episode int32, 4 repeat int32"},
        {"PtStageClearRewards",
         "1 code PtResultCode, 2 firstClearReward PtGoodsPackage, "
         "3 reward PtGoodsPackage, 4 exp int32"},
        {"PtMazeStartResp", "1 code PtResultCode, 2 stage PtMazeStage"},
        {"PtMazeResult",
         "1 code PtResultCode, 2 reward PtGoodsPackage, 3 special PtGoodsPackage, "
         "4 stage PtMazeStage"},
        {"PtStageQuickPassRewards", "1 code PtResultCode, 3 reward repeated PtGoodsPackage, 4 exp int32"},
        {"PtChangeCostume", "1 character string, 2 costume string"},
        {"PtEnhanceSkill", "1 character string, 2 targetLevel int32"},
        {"PtEnhanceArtifact", "1 character string, 2 slot int32, 3 enhanceType int32"},
        {"PtShopReq", "1 itemId string, 2 quantity int32"},
        {"PtGachaCharacterResult", "1 code PtResultCode, 2 characters repeated string, 3 starCandy int32"},
        {"PtGachaStarCandyResult", "1 code PtResultCode, 2 goodsList repeated PtGoodsPackage"},
        {"PtAdResult", "1 code PtResultCode, 2 timestamp int64, 3 count int32, 4 goods PtGoodsPackage"},
        {"PtAttendResult", "1 code PtResultCode, 2 id int32, 3 count int32, 4 goods PtGoodsPackage"},
        {"PtCostumeReq", "1 character string, 2 costume string"},
        {"PtAchievementResult",
         "1 code PtResultCode, 2 reward repeated PtGoodsPackage, "
         "3 episode repeated PtStage"},
        {"PtStaminaResult", "1 code PtResultCode, 2 stamina PtUserStaminaPoint, 3 paidChargeCount int32"},
    };
    const FileDescriptor& file = ProtocolReflection::Descriptor();
    // The rows name different messages and each is looked up below, so equal counts mean that no
    // message is left out. The order of rows does not matter here; FileLayout checks it.
    ASSERT_EQ(file.message_type_count(), static_cast<int>(expected.size()));
    for (const auto& [name, fields] : expected) {
        const Descriptor* message = file.FindMessageTypeByName(name);
        // Names the missing message and stops before FieldsText would dereference null.
        ASSERT_NE(message, nullptr) << name;
        EXPECT_EQ(FieldsText(*message), fields) << name;
    }
}

// Enumerations are compared by index, so both their order in the file and the order of their
// values are fixed, along with names and numbers.
TEST(Schema, Enumerations) {
    using Values = std::vector<std::pair<std::string, int>>;
    // Each list starts with 0, as proto3 requires of the first value. The PtUserSel values are
    // single bits that can be combined: 1 + 2 + 4 + ... + 256 = 511, which is All, so a further
    // bit would have to change All too. Value names belong to the enclosing package, so two of
    // these enumerations cannot share one.
    const std::vector<std::pair<std::string, Values>> expected = {
        {"PtResultCode", {{"SUCCEED", 0},           {"InternalServerError", 1}, {"InvalidData", 2},
                          {"Unknown", 3},           {"AccessDenied", 21},       {"TokenExpired", 22},
                          {"ConnDisconnected", 23}, {"ConnDuplicated", 24},     {"UserConnLimited", 25},
                          {"TimeIsNotOver", 101},   {"NotEnoughWealth", 102},   {"NotEnoughItem", 103},
                          {"LimitOver", 104},       {"GameStageNotOpen", 105},  {"NotEnoughActionPoint", 106},
                          {"InvalidRequest", 107},  {"InvalidNick", 108},       {"AlreadyHaveCharacter", 109},
                          {"CouponInvalid", 201},   {"CouponExpired", 202},     {"CouponAlreadyUsed", 203},
                          {"CouponUsedType", 204},  {"MailExpired", 211},       {"MailNotFound", 212}}},
        {"PtUserSel",
         {{"UserSelNone", 0},
          {"Info", 1},
          {"Wealth", 2},
          {"Stamina", 4},
          {"Characters", 8},
          {"Inventory", 16},
          {"MailBox", 32},
          {"GameMeta", 64},
          {"CheckMeta", 128},
          {"BizMeta", 256},
          {"All", 511}}},
        {"PtStageDifficulty", {{"DiffNone", 0}, {"Normal", 1}, {"Hard", 2}}},
        {"PtStageType", {{"StageNone", 0}, {"Adv", 1}, {"Theme", 2}, {"MainEpisode", 11}, {"SubEpisode", 21}}},
    };
    const FileDescriptor& file = ProtocolReflection::Descriptor();
    // Equal counts are needed before the loop, which uses the file's index to read the expected
    // list.
    ASSERT_EQ(file.enum_type_count(), static_cast<int>(expected.size()));
    for (int i = 0; i < file.enum_type_count(); ++i) {
        const EnumDescriptor& type = *file.enum_type(i);
        EXPECT_EQ(type.name(), expected[i].first);
        Values values;
        for (int v = 0; v < type.value_count(); ++v) {
            values.emplace_back(type.value(v)->name(), type.value(v)->number());
        }
        EXPECT_EQ(values, expected[i].second) << type.name();
    }
}

}  // namespace
}  // namespace plumvale
