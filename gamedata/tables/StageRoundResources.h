// The presentation of one battle round: directing of the change, scripts, map and music.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plumvale::StageDatas {

struct RoundResources {
    /// How the change to this round is directed.
    enum class eDirectLevel : std::int32_t {
        Transition = 0,  ///< a screen transition during which map and music change
        VideoClip = 1,   ///< the video `VideoId` plays, then map and music change
        None = 2,        ///< no directing; map and music stay
    };

    std::int32_t Round = 0;  ///< the round it belongs to, from 0
    eDirectLevel Level = eDirectLevel::None;
    std::string VideoId;
    std::string naniscript_pre;   ///< script played when the round begins; empty for none
    std::string naniscript_post;  ///< script played after the round is cleared; empty for none
    std::string MapId;            ///< empty keeps the current map
    std::string BGMId;            ///< empty keeps the current music

    /// "Ingame_Resources/Map/{0}.prefab" with the key unchanged.
    static std::string GetMapPath(std::string_view key);
    /// "Ingame_Resources/Sound/BGM/{0}.wav".
    static std::string GetBGMPath(std::string_view key);
    /// "Ingame_Resources/Video/{0}.mp4".
    static std::string GetVideoPath(std::string_view key);
};

/// Stored form {"Round", "Level" (number), "VideoId", "naniscript_pre", "naniscript_post",
/// "MapId", "BGMId"}; strict.
void to_json(nlohmann::json& j, const RoundResources& resources);
void from_json(const nlohmann::json& j, RoundResources& resources);

}  // namespace plumvale::StageDatas
