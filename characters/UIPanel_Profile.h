// UIPanel_Profile: the profile picture panel: every picture as a slot (owned ones plainly, the
// others dark and locked, or only the owned ones), a preview card and the change request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_ProfilePictureInfo.h"
#include "ui/ButtonDirecting.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// Shows mark `rank` (1 to 3) of `marks` and hides the others; any other rank hides all three.
void ShowRankMark(const std::vector<engine::Ref<engine::GameObject>>& marks, int rank);

/// The preview card. Main thread only.
class Profile final : public engine::Copyable<Profile> {
public:
    static constexpr const char* kComponentName = "Profile";

    engine::Ref<engine::Image> image_profile;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_costume;
    engine::Ref<engine::Text> text_desc;
    engine::Ref<ButtonDirecting> button_change;
    std::vector<engine::Ref<engine::GameObject>> image_Ranks;
    std::string id;

    /// Previews picture `pictureId`; the change button is usable exactly when not `lock`. An id
    /// without a row is logged and leaves the card's picture and texts as they were.
    void Set(const std::string& pictureId, bool lock);
    void SetRank(int rank) { ShowRankMark(image_Ranks, rank); }
    const std::string& GetCurrentID() const { return id; }
    /// Asks the server to make the previewed picture the profile's; on success stores it and
    /// confirms, a refusal changes nothing.
    void OnClickChangeButton();

    void OnCloned(const engine::CloneMap& map) override;
};

/// One slot of the grid. Main thread only.
class ProfileSlotItem final : public engine::Copyable<ProfileSlotItem> {
public:
    static constexpr const char* kComponentName = "ProfileSlotItem";
    using Callback = std::function<void(ProfileSlotItem&)>;

    engine::Ref<engine::GameObject> image_black;
    engine::Ref<engine::GameObject> image_lock;
    engine::Ref<engine::GameObject> image_select;
    engine::Ref<engine::Image> image_character;
    std::vector<engine::Ref<engine::GameObject>> image_Ranks;
    /// The slot's picture id (its row may be missing).
    std::string curId;
    bool lock = false;
    Callback action;

    void Set(const std::string& pictureId, bool locked, bool select, Callback onClick);
    /// On: dark cover and selection frame; off: no frame, cover and lock as the slot's lock says.
    void SelectProfile(bool on);
    void SetRank(int rank) { ShowRankMark(image_Ranks, rank); }
    void OnClick();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnDestroy() override;
};

/// A stack panel; the player's owned list is sorted in place by id when the panel is created.
/// Main thread only.
class UIPanel_Profile final : public engine::Copyable<UIPanel_Profile, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Profile";
    static constexpr const char* kSlotTemplate = "ProfileSlotItem";

    engine::Ref<Profile> profile;
    engine::Ref<engine::RecyclingGridView> gridView;
    /// When the grid holds no template named "ProfileSlotItem", a copy of this one becomes it.
    std::shared_ptr<const engine::ObjectTemplate> prefab_slot;
    engine::Ref<engine::Text> text_button;
    engine::Ref<ProfileSlotItem> curProfile;
    bool showOwn = false;

    /// `Set`, then the stack open.
    void Open() override;
    /// Empties the grid and its pool, then the stack close.
    void Close() override;
    /// All mode on the current picture, its slot selected.
    void Set();
    void OnClickProfile(ProfileSlotItem& slot);
    void OnClickOwnProfiles();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::GameObject* FillGrid(engine::RecyclingGridView& view, int index);
    int ItemCount() const;

    bool gridReady_ = false;
    bool isOn_ = false;
};

}  // namespace plumvale
