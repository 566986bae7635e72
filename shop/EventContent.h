// EventContent, EventToggle and EventJumpURLItem: the event window's content: one tab per page,
// the close button, and the links on the pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SerializedDictionary.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shop/BaseEventPanel.h"

namespace plumvale {

class Popup_Event;

/// One tab: a toggle on the same object; switching it on tells the window its page key.
class EventToggle : public engine::Copyable<EventToggle> {
public:
    static constexpr const char* kComponentName = "EventToggle";

    /// The page key of this tab; empty for a tab without a page.
    std::string key;
    std::function<void(const std::string&)> onChanged;

    /// The toggle on this object; none without one.
    engine::Toggle* Toggle() const;
    void Set(std::string pageKey, std::function<void(const std::string&)> callback);
    /// Switched on: `onChanged(key)`; switched off: nothing.
    void OnValueChanged(bool on);

protected:
    /// Listens to its toggle's value changes.
    void Awake() override;
};

/// The window's content, made once from its template by the window: the tabs in order, the
/// pages by key in the order of their keys. Main thread only.
class EventContent : public engine::Copyable<EventContent> {
public:
    static constexpr const char* kComponentName = "EventContent";

    engine::Ref<engine::Button> btn_close;
    std::vector<engine::Ref<EventToggle>> toggles;
    SerializedDictionary<std::string, engine::Ref<BaseEventPanel>> contents;
    /// The key of the page shown.
    std::string currentKey;

    /// Tab i takes the key of page i (tabs past the pages keep theirs); every tab reports to
    /// `OnToggleValueChanged`; each page is set once; `onClose` joins the close button's clicks.
    void Set(std::function<void()> onClose);
    /// Every page closed, then the first tab on and its page shown.
    void Open();
    /// The current page closed; the page of `key`, when there is one, shown and current.
    void OnToggleValueChanged(const std::string& key);

    /// The file form of `contents`: its keys, and its pages in the same order (surplus of the
    /// longer list left out).
    void SetContentKeys(std::vector<std::string> keys);
    void SetContentPages(std::vector<engine::Ref<BaseEventPanel>> pages);

private:
    void RebuildContents();
    std::vector<std::string> keyData_;
    std::vector<engine::Ref<BaseEventPanel>> valueData_;
};

/// A link on an event page: a tap on the button of its object jumps in the game ("UIJump://...",
/// closing the window) or opens the web view (keeping it). Main thread only.
class EventJumpURLItem : public engine::Copyable<EventJumpURLItem> {
public:
    static constexpr const char* kComponentName = "EventJumpURLItem";

    std::string link;
    /// The window above it, found on first use.
    engine::Ref<Popup_Event> eventpopup;

    Popup_Event* Popup();
    /// An empty link does nothing.
    void OnClick();

protected:
    /// Listens to the clicks of its button.
    void Awake() override;
};

}  // namespace plumvale
