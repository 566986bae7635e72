// Reading curve files (kind "curve") into engine::Curve (engine/tween/Curve.h): custom easing
// curves and other values over time.
//
// File form, read strictly:
//
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//               { "time": 1, "value": 1, "inTangent": 0, "outTangent": 0 } ] }
//
// - keys (list, at least one): times strictly increasing; tangents are slopes (value per unit of
//   time) on each side of the key.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/Curve.h"

namespace engine {

/// Throws engine::DataFormatError naming the offending member.
Curve ReadCurveFile(const nlohmann::json& document);

}  // namespace engine
