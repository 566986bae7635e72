// Declarations of the wire messages and enumerations that the game's headers name without
// using them, so that those headers need not include the generated protocol code. Sources that
// read or build a message include "protocol/Messages.h".
#pragma once

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace com::norventas::plumvale {

enum PtStageType : int;

class PtAdMeta;
class PtAttendanceMeta;
class PtGoodsPackage;
class PtGoodsPackageResp;
class PtMazeMeta;
class PtSpMeta;
class PtStringResp;
class PtUserBizMeta;
class PtUserCharacter;
class PtUserResp;

}  // namespace com::norventas::plumvale

namespace plumvale {

/// The generated protocol types, as protocol/Messages.h names them.
namespace pt = ::com::norventas::plumvale;

}  // namespace plumvale
