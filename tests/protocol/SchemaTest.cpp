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
    std::vector<std::string> problems;

    void Files(const FileDescriptor& schema, const FileDescriptor& wire)
    {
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
    void Expect(bool ok, const std::string& what)
    {
        if (!ok) {
            problems.push_back(what);
        }
    }

    void Messages(const Descriptor& schema, const Descriptor& wire)
    {
        const std::string name = schema.full_name();
        Expect(name == wire.full_name(), name + ": name " + wire.full_name());
        Expect(schema.field_count() == wire.field_count(), name + ": field count");
        Expect(schema.oneof_decl_count() == 0 && wire.oneof_decl_count() == 0, name + ": oneof");
        Expect(schema.reserved_range_count() == wire.reserved_range_count(), name + ": reserved");
        for (int i = 0; i < schema.reserved_range_count() && i < wire.reserved_range_count(); ++i) {
            Expect(schema.reserved_range(i)->start == wire.reserved_range(i)->start
                       && schema.reserved_range(i)->end == wire.reserved_range(i)->end,
                   name + ": reserved range");
        }
        Expect(schema.reserved_name_count() == wire.reserved_name_count(), name + ": reserved names");
        for (int i = 0; i < schema.field_count() && i < wire.field_count(); ++i) {
            Fields(*schema.field(i), *wire.field(i));
        }
        Expect(schema.nested_type_count() == wire.nested_type_count(), name + ": nested count");
        for (int i = 0; i < schema.nested_type_count() && i < wire.nested_type_count(); ++i) {
            Expect(!wire.nested_type(i)->options().map_entry(), name + ": wire map entry");
            Messages(*schema.nested_type(i), *wire.nested_type(i));
        }
        Expect(schema.enum_type_count() == wire.enum_type_count(), name + ": nested enums");
    }

    void Fields(const FieldDescriptor& schema, const FieldDescriptor& wire)
    {
        const std::string name = schema.full_name();
        Expect(schema.name() == wire.name(), name + ": name " + wire.name());
        Expect(schema.number() == wire.number(), name + ": number");
        Expect(schema.label() == wire.label(), name + ": label");
        Expect(schema.is_packed() == wire.is_packed(), name + ": packing");
        Expect(!wire.is_map(), name + ": wire map");
        Expect(!wire.has_presence() || wire.message_type() != nullptr, name + ": presence");
        const FieldDescriptor::Type expectedWireType =
            schema.type() == FieldDescriptor::TYPE_STRING ? FieldDescriptor::TYPE_BYTES : schema.type();
        Expect(wire.type() == expectedWireType, name + ": type");
        if (schema.message_type() != nullptr) {
            Expect(wire.message_type() != nullptr
                       && schema.message_type()->full_name() == wire.message_type()->full_name(),
                   name + ": message type");
        }
        if (schema.enum_type() != nullptr) {
            Expect(wire.enum_type() != nullptr
                       && schema.enum_type()->full_name() == wire.enum_type()->full_name(),
                   name + ": enum type");
        }
    }

    void Enums(const EnumDescriptor& schema, const EnumDescriptor& wire)
    {
        const std::string name = schema.full_name();
        Expect(name == wire.full_name(), name + ": name");
        Expect(schema.value_count() == wire.value_count(), name + ": value count");
        for (int i = 0; i < schema.value_count() && i < wire.value_count(); ++i) {
            Expect(schema.value(i)->name() == wire.value(i)->name()
                       && schema.value(i)->number() == wire.value(i)->number(),
                   name + ": value " + schema.value(i)->name());
        }
    }
};

TEST(Schema, GeneratedSchemaDiffersFromTheReviewedOneOnlyByMapsAndTexts)
{
    SchemaDiff diff;
    diff.Files(ProtocolReflection::Descriptor(), ProtocolReflection::WireDescriptor());
    EXPECT_TRUE(diff.problems.empty()) << ::testing::PrintToString(diff.problems);

    // The reviewed schema really has maps and texts where the generated one has entry lists and
    // bytes; otherwise the comparison above would prove nothing about them.
    const Descriptor* schemaPackage = ProtocolReflection::Descriptor().FindMessageTypeByName("PtGoodsPackage");
    ASSERT_NE(schemaPackage, nullptr);
    EXPECT_TRUE(schemaPackage->FindFieldByName("materials")->is_map());
    EXPECT_EQ(schemaPackage->FindFieldByName("characters")->type(), FieldDescriptor::TYPE_STRING);
    EXPECT_EQ(pt::PtGoodsPackage::descriptor()->FindFieldByName("characters")->type(),
              FieldDescriptor::TYPE_BYTES);
}

TEST(Schema, FileLayout)
{
    const FileDescriptor& file = ProtocolReflection::Descriptor();
    EXPECT_EQ(file.name(), "protocol.proto");
    EXPECT_EQ(file.package(), "com.norventas.plumvale");
    EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file.service_count(), 0);
    EXPECT_EQ(file.extension_count(), 0);
    EXPECT_EQ(file.options().ByteSizeLong(), 0u);

    const std::vector<std::string> order = {
        "PtResponse", "PtError", "PtBool", "PtBoolResp", "PtInt", "PtIntResp", "PtLong", "PtLongResp",
        "PtString", "PtStringResp", "PtIntList", "PtStringList", "PtStringIntMap",
        "PtUserReq", "PtUser", "PtUserResp",
        "PtUserInfo", "PtUserWealth", "PtUserStaminaPoint", "PtUserCharacters", "PtUserCharacter",
        "PtCharacterPreset", "PtUserInventory", "PtUserCharacterResp", "PtUserMail",
        "PtUserGameMeta", "PtAchievementMeta", "PtDailyAchievement", "PtMainEpisodeMeta",
        "PtSubEpisodeMeta", "PtMazeMeta", "PtMazeStage",
        "PtUserCheckMeta", "PtAttendanceMeta", "PtAdMeta", "PtSpMeta", "PtUserBizMeta", "PtShopMeta",
        "PtShopGachaResult", "PtGoodsPackage", "PtGoodsPackageResp", "PtSetPreset",
        "PtStage", "PtStageQuickPass", "PtStageClearRewards", "PtMazeStartResp", "PtMazeResult",
        "PtStageQuickPassRewards", "PtChangeCostume", "PtEnhanceSkill", "PtEnhanceArtifact",
        "PtShopReq", "PtGachaCharacterResult", "PtGachaStarCandyResult", "PtAdResult", "PtAttendResult",
        "PtCostumeReq", "PtAchievementResult", "PtStaminaResult",
    };
    std::vector<std::string> actual;
    for (int i = 0; i < file.message_type_count(); ++i) {
        actual.push_back(file.message_type(i)->name());
    }
    EXPECT_EQ(actual, order);

    const std::vector<std::string> reservesField1 = {"PtBool", "PtInt", "PtLong", "PtString", "PtIntList",
                                                     "PtStringList", "PtStringIntMap", "PtUser",
                                                     "PtGoodsPackage"};
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Descriptor& message = *file.message_type(i);
        const bool reserved = std::find(reservesField1.begin(), reservesField1.end(), message.name())
                              != reservesField1.end();
        SCOPED_TRACE(message.name());
        ASSERT_EQ(message.reserved_range_count(), reserved ? 1 : 0);
        if (reserved) {
            EXPECT_EQ(message.reserved_range(0)->start, 1);
            EXPECT_EQ(message.reserved_range(0)->end, 2);
        }
        EXPECT_EQ(message.options().ByteSizeLong(), 0u);
        int previous = 0;
        for (int f = 0; f < message.field_count(); ++f) {
            EXPECT_GT(message.field(f)->number(), previous) << message.field(f)->name();
            previous = message.field(f)->number();
            EXPECT_EQ(message.field(f)->options().ByteSizeLong(), 0u) << message.field(f)->name();
        }
        // Every reply has its result code first; the pending shop draw is a record, not a reply.
        const std::string& name = message.name();
        const auto endsWith = [&](std::string_view suffix) {
            return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        if ((endsWith("Resp") || endsWith("Result") || endsWith("Rewards") || name == "PtResponse"
             || name == "PtError")
            && name != "PtShopGachaResult") {
            ASSERT_GE(message.field_count(), 1);
            EXPECT_EQ(message.field(0)->number(), 1);
            EXPECT_EQ(message.field(0)->name(), "code");
            ASSERT_NE(message.field(0)->enum_type(), nullptr);
            EXPECT_EQ(message.field(0)->enum_type()->name(), "PtResultCode");
        }
    }
}

TEST(Schema, Enumerations)
{
    using Values = std::vector<std::pair<std::string, int>>;
    const std::vector<std::pair<std::string, Values>> expected = {
        {"PtResultCode",
         {{"SUCCEED", 0}, {"InternalServerError", 1}, {"InvalidData", 2}, {"Unknown", 3},
          {"AccessDenied", 21}, {"TokenExpired", 22}, {"ConnDisconnected", 23}, {"ConnDuplicated", 24},
          {"UserConnLimited", 25}, {"TimeIsNotOver", 101}, {"NotEnoughWealth", 102},
          {"NotEnoughItem", 103}, {"LimitOver", 104}, {"GameStageNotOpen", 105},
          {"NotEnoughActionPoint", 106}, {"InvalidRequest", 107}, {"InvalidNick", 108},
          {"AlreadyHaveCharacter", 109}, {"CouponInvalid", 201}, {"CouponExpired", 202},
          {"CouponAlreadyUsed", 203}, {"CouponUsedType", 204}, {"MailExpired", 211},
          {"MailNotFound", 212}}},
        {"PtUserSel",
         {{"UserSelNone", 0}, {"Info", 1}, {"Wealth", 2}, {"Stamina", 4}, {"Characters", 8},
          {"Inventory", 16}, {"MailBox", 32}, {"GameMeta", 64}, {"CheckMeta", 128}, {"BizMeta", 256},
          {"All", 511}}},
        {"PtStageDifficulty", {{"DiffNone", 0}, {"Normal", 1}, {"Hard", 2}}},
        {"PtStageType", {{"StageNone", 0}, {"Adv", 1}, {"Theme", 2}, {"MainEpisode", 11}, {"SubEpisode", 21}}},
    };
    const FileDescriptor& file = ProtocolReflection::Descriptor();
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

} // namespace
} // namespace plumvale
