// The pieces the development server's handlers share: error bodies, files, tokens, goods.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/GoodsType.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The content type of every protobuf reply body.
inline constexpr const char* kProtobuf = "application/x-protobuf";

/// An encoded `PtError` {code, message}.
std::string ErrorBody(pt::PtResultCode code, const std::string& message);

/// The bytes of a regular file; none when it is missing, a folder or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// 32 lower-case hex digits from the system's random source; none when it has no bytes.
std::optional<std::string> RandomToken();

/// The wire record of a goods bundle: amounts as they are, ids in list order, and each material
/// and piece id once with the sum of its counts, in the order the ids first appear.
pt::PtGoodsPackage PackageOf(const GoodsInfo::GoodsData& goods);

/// The package of `amount` of one wallet currency or of stamina points; none for another kind.
std::optional<pt::PtGoodsPackage> PackageOf(GoodsInfo::GoodsType kind, std::int64_t amount);

}  // namespace plumvale::devserver
