// The event window's content, tabs and links.
#include "shop/EventContent.h"

#include <algorithm>

#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "shop/Popup_Event.h"
#include "ui/UIJumpProc.h"

namespace plumvale {

// Connects the event window's tabs to its pages and handles the links on those pages. A toggle
// switched on passes its tab's key to the content, which closes the current page and opens the one
// stored under that key. EventContent::Set hands out the keys and callbacks, so it has to run
// before Open, which takes its first key from the first tab. The listeners hold a Ref and do
// nothing once their object is gone.
engine::Toggle* EventToggle::Toggle() const { return GetComponent<engine::Toggle>(); }

void EventToggle::Awake() {
    if (engine::Toggle* toggle = Toggle()) {
        engine::Ref<EventToggle> self(this);
        toggle->onValueChanged.Add([self](bool on) {
            if (EventToggle* tab = self.Get()) tab->OnValueChanged(on);
        });
    }
}

void EventToggle::Set(std::string pageKey, std::function<void(const std::string&)> callback) {
    key = std::move(pageKey);
    onChanged = std::move(callback);
}

void EventToggle::OnValueChanged(bool on) {
    if (on && onChanged) onChanged(key);
}

void EventContent::Set(std::function<void()> onClose) {
    engine::Ref<EventContent> self(this);
    auto report = [self](const std::string& key) {
        if (EventContent* content = self.Get()) content->OnToggleValueChanged(key);
    };
    std::size_t position = 0;
    // Tabs and pages are matched by position in the dictionary's order. With 3 pages and 2 tabs,
    // the third page is still set but gets no tab.
    for (auto& [key, page] : contents) {
        if (position < toggles.size()) {
            if (EventToggle* tab = toggles[position].Get()) tab->key = key;
        }
        if (BaseEventPanel* panel = page.Get()) panel->Set();
        ++position;
    }
    // Tabs past the pages still report, so that switching one on closes the page shown.
    for (auto& toggle : toggles) {
        if (EventToggle* tab = toggle.Get()) tab->onChanged = report;
    }
    if (engine::Button* close = btn_close.Get(); close != nullptr && onClose) close->onClick.Add(std::move(onClose));
}

void EventContent::Open() {
    for (auto& [key, page] : contents) {
        if (BaseEventPanel* panel = page.Get()) panel->Close();
    }
    EventToggle* first = toggles.empty() ? nullptr : toggles.front().Get();
    if (first == nullptr) {
        PrintLog::LogWarning("The event window has no tab");
        return;
    }
    currentKey = first->key;
    // Switched on silently because the call below opens the page itself: it opens once, even if
    // the toggle was already on and would have reported no change.
    if (engine::Toggle* toggle = first->Toggle()) toggle->SetIsOnWithoutNotify(true);
    OnToggleValueChanged(currentKey);
}

void EventContent::OnToggleValueChanged(const std::string& key) {
    if (!currentKey.empty()) {
        auto shown = contents.find(currentKey);
        if (shown != contents.end()) {
            if (BaseEventPanel* panel = shown->second.Get()) panel->Close();
        }
    }
    auto next = contents.find(key);
    // An unknown key, such as the empty one of a tab without a page, leaves the window with no
    // page open. currentKey keeps its old value, and the next switch merely closes that page
    // again.
    if (next == contents.end()) return;
    if (BaseEventPanel* panel = next->second.Get()) panel->Open();
    // Open passes currentKey itself as the key, so this may assign the string to itself, which is
    // harmless.
    currentKey = key;
}

void EventContent::SetContentKeys(std::vector<std::string> keys) {
    keyData_ = std::move(keys);
    RebuildContents();
}

void EventContent::SetContentPages(std::vector<engine::Ref<BaseEventPanel>> pages) {
    valueData_ = std::move(pages);
    RebuildContents();
}

void EventContent::RebuildContents() {
    contents = {};
    // Both setters rebuild, so they can come in either order; after the first one alone, the
    // shorter list is empty and so is the dictionary. 3 keys and 2 pages give 2 entries, and for a
    // repeated key the later page wins.
    const std::size_t n = std::min(keyData_.size(), valueData_.size());
    for (std::size_t i = 0; i < n; ++i) contents.insert_or_assign(keyData_[i], valueData_[i]);
}

Popup_Event* EventJumpURLItem::Popup() {
    if (eventpopup.Get() == nullptr) eventpopup = GetGameObject().GetComponentInParent<Popup_Event>();
    return eventpopup.Get();
}

void EventJumpURLItem::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<EventJumpURLItem> self(this);
        button->onClick.Add([self] {
            if (EventJumpURLItem* item = self.Get()) item->OnClick();
        });
    }
}

void EventJumpURLItem::OnClick() {
    if (link.empty()) return;
    // A true result means the link was handled as a jump, so the window closes to reveal the
    // target; other links go to the web view.
    if (UIJumpProc::Process(link)) {
        if (Popup_Event* popup = Popup()) popup->Close();
        return;
    }
    engine::Services::Platform().OpenWebView(link);
}

}  // namespace plumvale
