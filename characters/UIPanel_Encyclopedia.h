// The encyclopedia: a card grid of every hero (those not owned in grey) or only the owned ones,
// and a character's details with four tabs: profile voices, friendship stories, the album and the
// animated figure. Nothing here changes the player state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/SD_EncyclopediaInfo.h"
#include "ui/CanvasGroupControl.h"
#include "ui/FadeGroup.h"
#include "ui/SpineUI.h"
#include "ui/UIPanel.h"

namespace plumvale {

using EncyclopediaCharacter = CharacterDatas::CharacterInfo;

/// The encyclopedia row of `id`; a character without one reads as one with empty lists (logged).
const SD_EncyclopediaInfo::RowData& EncyclopediaRow(const std::string& id);

/// One hero card of the encyclopedia's grid.
class ProfileCardItem final : public engine::Copyable<ProfileCardItem> {
public:
    static constexpr const char* kComponentName = "ProfileCardItem";
    using Action = std::function<void(const EncyclopediaCharacter&)>;

    engine::Ref<engine::Image> image_card;
    engine::Ref<engine::Text> text_name;
    engine::Ref<FadeGroup> fadegroup;
    Action action;
    const EncyclopediaCharacter* curData = nullptr;

    void Set(const EncyclopediaCharacter& info, Action onClick, bool visible, bool grey);
    void PlayFadeIn(float fadeTime, float delay);
    void OnClick();
    /// Whether the card is drawn grey (a hero not owned).
    bool IsGrey() const { return grey_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    FadeGroup& Fade();
    bool grey_ = false;
};

/// The card grid: all heroes or the owned ones.
class Encyclopedia_Lobby final : public engine::Copyable<Encyclopedia_Lobby, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Lobby";
    static constexpr const char* kCardTemplate = "ProfileCardItem";

    engine::Ref<engine::Text> text_ownQty;
    engine::Ref<engine::Text> text_btn;
    engine::Ref<engine::RecyclingGridView> gridView;
    std::shared_ptr<const engine::ObjectTemplate> prefab_card;
    std::vector<const EncyclopediaCharacter*> characters;
    std::function<void(const EncyclopediaCharacter&)> onClick;
    std::string clippath = "AudioFiles/UISounds/ButtonAccept.wav";
    bool showAll = true;
    std::int32_t firstShownItemCount = 0;
    bool first = false;
    float delay = 0.15f;
    float delayValue = 0.05f;

    /// Sorts the roster and the hero list by grade descending, then id, and opens in all mode.
    void Open() override;
    /// Fades out and empties the grid and its pool.
    void Close() override;
    /// The owned/all switch.
    void OnButtonClick();
    void OnClickProfileCard(const EncyclopediaCharacter& info);
    /// The hero at `index` of the full list, without the sound.
    void ClickProfileCardWithIndex(std::int32_t index);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    engine::GameObject* FillGrid(engine::RecyclingGridView& view, int index);
    int ItemCount() const;
    bool gridReady_ = false;
    bool isOn_ = false;
};

/// One voice line of the profile tab.
class EncyclopediaVoiceItem final : public engine::Copyable<EncyclopediaVoiceItem> {
public:
    static constexpr const char* kComponentName = "EncyclopediaVoiceItem";

    engine::Ref<engine::Text> ts;
    std::string narration;
    std::function<void(const std::string&)> action;

    void Set(const SD_EncyclopediaInfo::Voice::Data& entry, std::function<void(const std::string&)> onPlay, bool open);
    void OnClickPlayButton();

    void OnCloned(const engine::CloneMap& map) override;
};

class Encyclopedia_Profile final : public engine::Copyable<Encyclopedia_Profile, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Profile";

    std::vector<engine::Ref<engine::Image>> rankCharacters;
    /// The voice items in hierarchy order.
    std::vector<engine::Ref<EncyclopediaVoiceItem>> items;
    engine::Ref<engine::AudioSource> audioSource;

    /// Voice entry `index` is open: 0 to 2 always; 3 to 5 owned at L >= index - 1; later ones
    /// owned at L >= index (L = affinity + 1).
    static bool VoiceOpen(std::size_t index, bool owned, int L);

    void Set(const EncyclopediaCharacter& info);
    void PlayNarration(const std::string& address);
    void StopNarration();
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;
};

class EncyclopediaIntimacyItem final : public engine::Copyable<EncyclopediaIntimacyItem> {
public:
    static constexpr const char* kComponentName = "EncyclopediaIntimacyItem";

    engine::Ref<engine::Image> image_intimacy;
    engine::Ref<engine::Text> text_intimacy;
    engine::Ref<engine::Image> image_photo;
    engine::Ref<engine::Text> text_content;
    std::string img_path;
    std::int32_t level = 0;

    void Set(const std::string& icon, int storyLevel, const std::string& content, const std::string& picture);
    void OnClickPhotoDetail();

    void OnCloned(const engine::CloneMap& map) override;
};

class EncyclopediaIntimacyLockItem final : public engine::Copyable<EncyclopediaIntimacyLockItem> {
public:
    static constexpr const char* kComponentName = "EncyclopediaIntimacyLockItem";

    engine::Ref<engine::Text> text_intimacy;
    std::int32_t level = 0;

    void Set(int lockLevel);
    void SetActive(bool on);

    void OnCloned(const engine::CloneMap& map) override;
};

class Encyclopedia_Frienship final : public engine::Copyable<Encyclopedia_Frienship, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Frienship";

    std::shared_ptr<const engine::ObjectTemplate> prefab_item;
    engine::Ref<engine::GameObject> contentParent;
    engine::Ref<EncyclopediaIntimacyLockItem> lockItem;
    std::vector<engine::Ref<EncyclopediaIntimacyItem>> items;

    void Set(const EncyclopediaCharacter& info);

    void OnCloned(const engine::CloneMap& map) override;
};

class UIPopup_Photo final : public engine::Copyable<UIPopup_Photo, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_Photo";

    engine::Ref<engine::Image> image_photo;
    std::string shown;

    void Set(const std::string& address);

    void OnCloned(const engine::CloneMap& map) override;
};

class EncyclopediaPhotoItem final : public engine::Copyable<EncyclopediaPhotoItem> {
public:
    static constexpr const char* kComponentName = "EncyclopediaPhotoItem";

    engine::Ref<engine::Image> image_photo;
    SD_EncyclopediaInfo::Album::Data curData;

    void Set(const SD_EncyclopediaInfo::Album::Data& entry);
    void OnClickPhoto();

    void OnCloned(const engine::CloneMap& map) override;
};

class Encyclopedia_Album final : public engine::Copyable<Encyclopedia_Album, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Album";
    static constexpr const char* kPhotoTemplate = "PhotoItem";

    engine::Ref<engine::RecyclingGridView> gridView;
    std::shared_ptr<const engine::ObjectTemplate> prefab_photo;
    engine::Ref<engine::GameObject> obj_empty;
    std::vector<SD_EncyclopediaInfo::Album::Data> albumDatas;

    void Set(const EncyclopediaCharacter& info);
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    bool gridReady_ = false;
};

class Encyclopedia_Motion final : public engine::Copyable<Encyclopedia_Motion, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Motion";

    engine::Ref<SpineUI> spineUI;
    engine::Ref<engine::Text> text_rank;
    engine::Ref<engine::Toggle> motiontoggle;
    engine::Ref<engine::GameObject> btn_left;
    engine::Ref<engine::GameObject> btn_right;
    std::int32_t curRank = 1;
    const EncyclopediaCharacter* curData = nullptr;

    void Set(const EncyclopediaCharacter& info);
    /// Steps the rank (-1 or +1) within 1 to 3; the arrow at an end hides.
    void SetRank(std::int32_t step);
    void OnMotionValueChanged(const std::string& name);
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;
};

/// A motion toggle: reports its motion to the scene's motion tab at every change of its value.
class Encyclopedia_MotionToggle final : public engine::Copyable<Encyclopedia_MotionToggle> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_MotionToggle";

    std::string motion;
    void OnChnageValue(bool on);

protected:
    /// Listens to the toggle on its object.
    void Awake() override;
};

class Encyclopedia_Details final : public engine::Copyable<Encyclopedia_Details, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Encyclopedia_Details";

    engine::Ref<engine::Toggle> toggle;
    /// The Profile, Friendship, Album and Motion tab toggles, listened to from creation.
    std::vector<engine::Ref<engine::Toggle>> tabs;
    engine::Ref<Encyclopedia_Frienship> friendship;
    engine::Ref<Encyclopedia_Profile> profile;
    engine::Ref<Encyclopedia_Album> album;
    engine::Ref<Encyclopedia_Motion> motion;
    engine::Ref<SpineUI> spine;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_rank;
    const EncyclopediaCharacter* curData = nullptr;

    void Set(const EncyclopediaCharacter& info);
    void OnProfileValueChanged(bool on);
    void OnFriendValueChanged(bool on);
    void OnAlbumValueChanged(bool on);
    void OnMotionValueChanged(bool on);
    /// Stops the narration, then fades out.
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

/// The stack panel holding the lobby and the details; its back button closes the details first.
class UIPanel_Encyclopedia final : public engine::Copyable<UIPanel_Encyclopedia, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Encyclopedia";

    engine::Ref<Encyclopedia_Lobby> lobby;
    engine::Ref<Encyclopedia_Details> details;
    engine::Ref<engine::Button> button_back;

    void Open() override;
    void Close() override;
    void OnOpenDetail(const EncyclopediaCharacter& info);
    void CloseDetail();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void BackTo(void (UIPanel_Encyclopedia::*action)());
};

}  // namespace plumvale
