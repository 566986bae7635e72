// Reading the development server's JSON fixtures through protobuf's JSON parser over the reviewed
// schema.
#include "app/dev_server/PlayerFixture.h"

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>

#include <memory>

#include "app/dev_server/DevServerReplies.h"
#include "protocol/ProtocolReflection.h"

namespace plumvale::devserver {
namespace {

void Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
}

}  // namespace

std::optional<std::string> EncodeJsonMessage(const google::protobuf::Descriptor& wireType, std::string_view json,
                                             std::string* error) {
    // The generated types hold maps as entry lists and texts as bytes; the reviewed schema reads
    // the natural JSON form, and both encode the same wire bytes.
    const google::protobuf::Descriptor* schema = ProtocolReflection::SchemaMessage(wireType);
    if (schema == nullptr) {
        Fail(error, "the schema has no " + wireType.name());
        return std::nullopt;
    }
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> reviewed(factory.GetPrototype(schema)->New());
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = false;
    auto status = google::protobuf::util::JsonStringToMessage(google::protobuf::StringPiece(json.data(), json.size()),
                                                              reviewed.get(), options);
    if (!status.ok()) {
        Fail(error, "not a " + wireType.name() + " record: " + std::string(status.message()));
        return std::nullopt;
    }
    return reviewed->SerializeAsString();
}

std::optional<pt::PtUserResp> ReadPlayerFixture(std::string_view json, std::string* error) {
    std::string reason;
    std::optional<pt::PtUserResp> player = ReadJsonMessage<pt::PtUserResp>(json, &reason);
    if (!player) Fail(error, reason);
    return player;
}

std::optional<pt::PtUserResp> ReadPlayerFixtureFile(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        Fail(error, "cannot read " + path.string());
        return std::nullopt;
    }
    std::string reason;
    std::optional<pt::PtUserResp> reply = ReadPlayerFixture(*text, &reason);
    if (!reply) Fail(error, path.string() + ": " + reason);
    return reply;
}

}  // namespace plumvale::devserver
