// GachaPanel and its widgets: the common part of the gacha screen's two tabs (banner pages,
// page dots, prices, the wallet check and the draw confirmation), the banner with its arrows,
// a draw button and the featured character of a character page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/GachaType.h"
#include "gamedata/tables/SD_GachaItem.h"
#include "gamedata/tables/SD_GachaPage.h"
#include "ui/CanvasGroupControl.h"
#include "ui/DynamicLoadSpineUI.h"
#include "ui/PageSpots.h"

namespace plumvale {

/// The current banner page with arrows to its neighbours and their titles beside them.
class GachaBanner final : public engine::Copyable<GachaBanner> {
public:
    static constexpr const char* kComponentName = "GachaBanner";
    using Page = SD_GachaPage::RowData;

    engine::Ref<engine::Image> image_AD;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_desc;
    engine::Ref<engine::Button> btn_left;
    engine::Ref<engine::Button> btn_right;
    engine::Ref<engine::Text> text_left;
    engine::Ref<engine::Text> text_right;

    /// Shows page `index` of `pagedatas`. With `onClick` the arrows are rebound to call it with -1
    /// and +1; without one they keep their listeners. Below two pages both arrows are hidden; an
    /// index outside the pages shows nothing (logged).
    void Set(const std::vector<const Page*>& pagedatas, int index, std::function<void(int)> onClick);
};

/// One of the screen's two draw buttons: currency icon, price and the active tab's action.
class GachaButton final : public engine::Copyable<GachaButton> {
public:
    static constexpr const char* kComponentName = "GachaButton";

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> iamge_icon;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_price;

    /// Icon of `pricetype` (none for `None`), the price with thousands separators (empty for 0),
    /// and `action` in place of the button's runtime listeners.
    void Set(GoodsInfo::GoodsType pricetype, std::int64_t price, std::function<void()> action);
    /// "GUI/Icons/Gacha/<type name>.png".
    static std::string GetIconPath(GoodsInfo::GoodsType type);
};

/// The featured character of a character page, or the special page's picture.
class GachaSampleCharacter final : public engine::Copyable<GachaSampleCharacter> {
public:
    static constexpr const char* kComponentName = "GachaSampleCharacter";
    static constexpr const char* kHighGacha = "HighGacha";

    engine::Ref<DynamicLoadSpineUI> spine;
    /// Seconds of the special picture's fade-in.
    float speed = 0.5f;
    engine::Ref<engine::Image> img_highGacha;
    engine::Ref<engine::GameObject> parent_text;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_rank;

    /// "HighGacha": the special picture fades in, the figure turns clear and the names hide.
    /// A character id: the picture clears, the names show and the figure loads that character's
    /// skeleton. An id the character table lacks leaves the figure and names as they were
    /// (logged).
    void Set(const std::string& id);
    void SetCharacterNameRank(const CharacterDatas::CharacterInfo& info);

protected:
    void Start() override;
};

/// The base of the two gacha tabs: a fading block paging through the banner pages of its type.
/// The page dots are shared by every tab (only one tab shows them at a time). Main thread only.
class GachaPanel : public engine::Copyable<GachaPanel, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "GachaPanel";
    using GachaType = plumvale::GachaType;
    using Page = SD_GachaPage::RowData;
    using ItemInfo = SD_GachaItem::RowData;
    /// (price type, one-draw price, ten-draw price).
    using PriceAction = std::function<void(GoodsInfo::GoodsType, std::int64_t, std::int64_t)>;

    engine::Ref<GachaBanner> banner;
    /// The template of one page dot, copied under `tr_spot`.
    engine::Ref<engine::GameObject> spot;
    engine::Ref<engine::GameObject> tr_spot;
    /// The dots of the tab that was set last.
    static std::vector<engine::Ref<Spot>>& spots();

    std::vector<const Page*> pagedatas;
    std::vector<const ItemInfo*> iteminfos;
    std::int32_t curIndex = 0;
    std::int64_t price1 = 0;
    std::int64_t price10 = 0;
    GoodsInfo::GoodsType curgoodstype = GoodsInfo::GoodsType::None;
    std::string curGachaID;
    std::int64_t curPrice = 0;
    PriceAction action;
    /// Draws applied by this tab so far.
    int drawCount = 0;

    /// Fades the tab in on page `index` (clamped to the pages), makes one dot per page, shows the
    /// banner (hidden without pages) and reports the prices through `action`.
    virtual void Set(PriceAction action, int index);
    /// The one-draw or ten-draw of the current page, then `DrawGacha`. A page without that item
    /// (or no page) draws nothing (logged).
    void DrawGachaOnce();
    void DrawGachaTenth();
    /// The wallet check (the `NotEnoughWealth` message) and the yes/no confirmation, whose
    /// answer goes to `Request_Draw`.
    virtual void DrawGacha();
    /// The confirmation's answer; each tab sends its own draw.
    virtual void Request_Draw(bool draw);
    /// Moves by `move` pages, clamped to the first and last.
    virtual void OnItemValueChanged(int move);
    /// Removes the dots, then fades out.
    void Close() override;

    void CreatSpots(int count);
    static void DestroySpots();

    /// The page shown; none when the tab has no pages.
    const Page* CurrentPage() const;
    /// Whether a one-draw and a ten-draw item were found for the current page.
    bool HasPrices() const { return oneItem_ != nullptr && tenItem_ != nullptr; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// The prices of the current page; without them (logged) `action` gets no currency and 0s.
    void SetPrice();
    /// `pagedatas` and `iteminfos` of `type` from the static tables.
    void LoadRows(GachaType type);
    /// "[<tab>] ..." for the logs.
    virtual const char* LogName() const { return "GachaPanel"; }

private:
    const ItemInfo* FindItem(const std::string& id) const;
    void LightSpot(int index, bool on);

    const ItemInfo* oneItem_ = nullptr;
    const ItemInfo* tenItem_ = nullptr;
};

}  // namespace plumvale
