// engine::VideoClip: what the engine knows of a video: its length and its frame rate.
//
// File form (kind "video"), read strictly:
//
//   { "length": 3.5, "frameRate": 30 }
//
// - length (number > 0): seconds;
// - frameRate (number > 0): frames per second.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct VideoClip {
    float length = 0.0f;
    float frameRate = 0.0f;

    /// Whole frames in the clip (length x frame rate, rounded to the nearest).
    std::int64_t FrameCount() const;

    /// Throws engine::DataFormatError naming the offending member.
    static VideoClip FromJson(const nlohmann::json& document);
};

}  // namespace engine
