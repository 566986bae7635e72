// Popup_Filtering: the roster screens' job and tribe filter: two toggle groups whose checked names
// become the applied filter on confirm, giving the screen the sorted roster narrowed by them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/JobTribeToggleGroup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "player/CharacterSettingData.h"
#include "player/CharacterSortType.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The applied filter lives from one `Set` to the next; the groups' edits apply only on confirm.
/// Main thread only.
class Popup_Filtering final : public engine::Copyable<Popup_Filtering, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Popup_Filtering";
    using CharacterList = std::vector<std::shared_ptr<CharacterSettingData>>;
    using Callback = std::function<void(const CharacterList&)>;

    engine::Ref<JobTribeToggleGroup> jobfilter;
    engine::Ref<JobTribeToggleGroup> tribefilter;
    /// The applied job and tribe names.
    std::vector<std::string> jobs;
    std::vector<std::string> tribes;
    CharacterSortType sortType = CharacterSortType::Overall;
    Callback onFilterChanged;

    /// Every job and tribe chosen and applied; keeps the callback.
    void Set(Callback callback);
    /// Fades in showing the applied filter on both groups.
    void Open() override;
    /// Applies the groups' checked names (an empty group chooses, and shows, all of its own),
    /// gives the callback the filtered list and fades out.
    void OnClickConfirm();
    void ChangeSortType(CharacterSortType sort) { sortType = sort; }
    /// Sorts the player's roster in place by `sortType` and gives the characters whose job and
    /// tribe texts are applied, in that order.
    CharacterList Get_FilteredList() const;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
