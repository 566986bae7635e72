// The pieces the development server's handlers share: error bodies, files, tokens, goods rows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The content type of every protobuf reply body.
inline constexpr const char* kProtobuf = "application/x-protobuf";

/// An encoded `PtError` {code, message}.
std::string ErrorBody(pt::PtResultCode code, const std::string& message);

/// The bytes of a file; none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// 32 lower-case hex digits from the system's random source; none when it has no bytes.
std::optional<std::string> RandomToken();

/// A goods bundle as the data rows store it ("Gold", "MazeCoin", "Materials": [{"id", "qty"}],
/// "Characters": [names], ...). Missing or mistyped members count as none; a value that is not
/// an object gives an empty bundle.
pt::PtGoodsPackage GoodsOf(const nlohmann::json& row);

}  // namespace plumvale::devserver
