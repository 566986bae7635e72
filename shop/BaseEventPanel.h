// BaseEventPanel and PageEventPanel: the pages of the event window, the second with sub-pages
// and previous and next buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace plumvale {

/// One page of the event window; opening activates its object, closing deactivates it, so what
/// a page shows stays between openings. Main thread only.
class BaseEventPanel : public engine::Copyable<BaseEventPanel> {
public:
    static constexpr const char* kComponentName = "BaseEventPanel";

    virtual void Open();
    virtual void Close();
    /// Nothing here; run once when the window's content is made.
    virtual void Set();
};

/// A page of sub-pages. `btn_prev` and `btn_next` call `OnClickChnagePage` with -1 and 1 (bound
/// in the page's file).
class PageEventPanel : public engine::Copyable<PageEventPanel, BaseEventPanel> {
public:
    static constexpr const char* kComponentName = "PageEventPanel";

    std::vector<engine::Ref<engine::GameObject>> pages;
    std::int32_t curIndex = 0;
    engine::Ref<engine::GameObject> btn_prev;
    engine::Ref<engine::GameObject> btn_next;

    void Open() override;
    /// The first sub-page.
    void Set() override;
    /// Shows sub-page `index` alone and updates the buttons; an index outside the sub-pages is
    /// ignored.
    void SetPage(std::int32_t index);
    /// Moves by `value` sub-pages, kept within the first and the last.
    void OnClickChnagePage(std::int32_t value);
    /// Both buttons hidden for a single sub-page; on the last the previous one only; otherwise
    /// the next one, and the previous one past the first. Nothing unless both buttons exist.
    void SetButton(std::int32_t index);

private:
    void ShowPage(std::int32_t index, bool on);
};

}  // namespace plumvale
