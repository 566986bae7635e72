// CharacterMiniCardItem: the small character card of the party screens: picture, deploy price,
// tribe and job icons.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// Its images and text are set in its template. Main thread only.
class CharacterMiniCardItem : public engine::Copyable<CharacterMiniCardItem> {
public:
    static constexpr const char* kComponentName = "CharacterMiniCardItem";

    engine::Ref<engine::Image> image_item;
    engine::Ref<engine::Text> text_cost;
    engine::Ref<engine::Image> imgae_tribe;
    engine::Ref<engine::Image> image_job;

    /// Rank `level` 0 or an empty id hides the card's object; otherwise it is shown with the
    /// character's basic-costume mini card at that rank, its tribe and job icons and its deploy
    /// price at that rank (-1 when the definition has none). An unknown id shows the object and
    /// leaves the card as it was.
    virtual void Set(const std::string& id, int level);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
