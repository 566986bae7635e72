// engine::SkeletonData: what a character skeleton declares: skins, bones, and animations with
// their durations and their events.
//
// File form (kind "skeleton"), read strictly:
//
//   { "skins": ["Star1", "Star2", "Star3"],
//     "bones": [ { "name": "root", "parent": null, "position": [0, 0] },
//                { "name": "Top", "parent": "root", "position": [0, 2.1] } ],
//     "animations": [ { "name": "Idle", "duration": 1.0, "events": [] },
//                     { "name": "Spawn", "duration": 0.8,
//                       "events": [ { "name": "Spawn_1", "time": 0.25 } ] } ] }
//
// - skins (list of texts, at least one): unique names;
// - bones (list, at least one): unique names; the first is the root (parent null), every other
//   bone names an earlier bone as parent; position is local to the parent;
// - animations (list): unique names; duration in seconds (>= 0); events in time order, each
//   with a name and a time in [0, duration].
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector2.h"

namespace engine {

class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;  ///< index of the parent bone; -1 for the root
        Vector2 position;
    };
    struct Event {
        std::string name;
        float time = 0.0f;  ///< seconds from the start of the animation
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;  ///< seconds
        std::vector<Event> events;
    };

    /// Throws engine::DataFormatError naming the offending member.
    static SkeletonData FromJson(const nlohmann::json& document);

    const std::vector<std::string>& Skins() const { return skins_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    const std::vector<Animation>& Animations() const { return animations_; }

    bool HasSkin(std::string_view name) const;
    /// None when there is no such animation or bone.
    const Animation* FindAnimation(std::string_view name) const;
    const Bone* FindBone(std::string_view name) const;

private:
    std::vector<std::string> skins_;
    std::vector<Bone> bones_;
    std::vector<Animation> animations_;
};

}  // namespace engine
