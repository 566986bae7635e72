// A small skeleton shared by the media tests.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/SkeletonData.h"

namespace engine::test {

// Parses a fresh three-bone skeleton on each call, so tests share no data object. Its values sit
// on the edges that the tests need: one event at time 0, one exactly at the end of its animation,
// two inside Attack, and none in Idle. Changing a duration or event time shifts the expected logs.
inline std::shared_ptr<const SkeletonData> TestSkeleton() {
    return std::make_shared<const SkeletonData>(SkeletonData::FromJson(nlohmann::json::parse(R"({
        "skins": ["Star1", "Star2"],
        "bones": [ { "name": "root", "parent": null, "position": [0, 0] },
                   { "name": "Body", "parent": "root", "position": [1, 0] },
                   { "name": "Top", "parent": "Body", "position": [0, 2] } ],
        "animations": [
            { "name": "Idle", "duration": 1.0, "events": [] },
            { "name": "Attack", "duration": 0.75,
              "events": [ { "name": "Hit1", "time": 0.2 }, { "name": "Hit2", "time": 0.5 } ] },
            { "name": "Die", "duration": 0.5, "events": [ { "name": "End", "time": 0.5 } ] },
            { "name": "Start", "duration": 0.25, "events": [ { "name": "Go", "time": 0 } ] } ] })")));
}

}  // namespace engine::test
