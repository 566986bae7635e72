// engine::AnimationCurve: a value over time from keys with tangents (custom easing curves).
//
// File form (kind "curve"), read strictly:
//
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//               { "time": 1, "value": 1, "inTangent": 0, "outTangent": 0 } ] }
//
// - keys (list, at least one): times strictly increasing; tangents are slopes (value per unit
//   of time) on each side of the key.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    /// Keys sorted by strictly increasing time (not checked here).
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    /// Throws engine::DataFormatError naming the offending member.
    static AnimationCurve FromJson(const nlohmann::json& document);

    /// The value at `time`: the first key's value before it, the last key's after it, and the
    /// cubic Hermite segment between the two keys around it; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
