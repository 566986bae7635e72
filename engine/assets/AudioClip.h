// engine::AudioClip: what the engine knows of a sound: its length and its channels.
//
// File form (kind "audio"), read strictly:
//
//   { "length": 1.25, "channels": 2 }
//
// - length (number > 0): seconds of sound at normal pitch;
// - channels (whole number, 1 to 8): 1 mono, 2 stereo.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AudioClip {
    float length = 0.0f;
    int channels = 1;

    /// Throws engine::DataFormatError naming the offending member.
    static AudioClip FromJson(const nlohmann::json& document);
};

}  // namespace engine
