// Popup_Event: the event window: a popup whose content, tabs of event pages, is made from its
// template at the first opening.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "shop/EventContent.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Opened by a lobby button. The content lives as long as the popup; each opening starts on the
/// first tab. Main thread only.
class Popup_Event : public engine::Copyable<Popup_Event, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Popup_Event";
    static constexpr const char* kContentTemplate = "GUI/Prefabs/Event/EventContent";

    engine::Ref<EventContent> content;

    /// Fades in; the first time, the content is made under the popup and set to close it; then
    /// the content opens on its first tab.
    void Open() override;
};

}  // namespace plumvale
