// Result-code names from the schema's enumeration.
#include "protocol/ResultCode.h"

#include "protocol/MessageIo.h"

namespace plumvale {

// Names result codes through the generated enum's descriptor and reads a code by decoding a body
// as `PtResponse`. `SUCCEED` is answered before the lookup, which would otherwise give the
// schema's own spelling, "SUCCEED".
std::string ResultCodeName(int code) {
    if (code == pt::SUCCEED) {
        return "Succeed";
    }
    const google::protobuf::EnumValueDescriptor* value = pt::PtResultCode_descriptor()->FindValueByNumber(code);
    return value == nullptr ? std::to_string(code) : value->name();
}

std::optional<pt::PtResultCode> ReadResultCode(std::string_view body) {
    const std::optional<pt::PtResponse> response = ParseMessage<pt::PtResponse>(body);
    if (!response) {
        return std::nullopt;
    }
    return response->code();
}

}  // namespace plumvale
