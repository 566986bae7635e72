// NaniParticle: a particle effect that the story runtime's spawn command places.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/story/StorySpawnListener.h"

namespace plumvale {

/// Main thread only.
class NaniParticle final : public engine::Copyable<NaniParticle>, public engine::StorySpawnListener {
public:
    static constexpr const char* kComponentName = "NaniParticle";

    engine::Ref<engine::ParticleSystem> particles;

    /// Moves the object to (x, y, background depth offset - 1): x and y the first two entries as
    /// invariant numbers, 0 when missing or unreadable.
    void SetSpawnParameters(const std::vector<std::string>& parameters) override;
    /// Refused: throws std::logic_error, which fails the command.
    void SetDestroyParameters(const std::vector<std::string>& parameters) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
