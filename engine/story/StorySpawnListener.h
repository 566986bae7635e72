// engine::StorySpawnListener: what a spawned object's components hear of the spawn and
// despawn commands' parameters.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// Implemented by components of a spawn template (next to engine::Component). "@spawn Name
/// params:1.5,2" calls SetSpawnParameters({"1.5", "2"}) on each such component of the object
/// (an empty list without params), also when the object is already spawned; "@despawn Name
/// params:..." calls SetDestroyParameters before the object goes (only when params are given).
/// An exception fails the command: the script ends with the error logged.
class StorySpawnListener {
public:
    virtual ~StorySpawnListener() = default;

    virtual void SetSpawnParameters(const std::vector<std::string>& parameters) = 0;
    virtual void SetDestroyParameters(const std::vector<std::string>& parameters) = 0;
};

}  // namespace engine
