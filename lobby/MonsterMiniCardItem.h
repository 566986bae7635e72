// MonsterMiniCardItem: the small card of one enemy in the stage detail: its mini card and job icon.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace plumvale {

/// Main thread only.
class MonsterMiniCardItem : public engine::Copyable<MonsterMiniCardItem> {
public:
    static constexpr const char* kComponentName = "MonsterMiniCardItem";

    engine::Ref<engine::Image> image_card;
    engine::Ref<engine::Image> image_job;
    /// The character shown; empty while hidden.
    std::string id;

    /// The empty id hides the card; any other shows the character's mini card (rank 1, basic
    /// costume; a monster's own card) and job icon, each fading in. An id without a definition
    /// shows the card as it was.
    void Set(const std::string& characterId);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
