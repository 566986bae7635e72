// Popup_Reward: an older reward popup kept beside UIPopup_Reward; it shows nothing.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListView.h"
#include "gamedata/definitions/GoodsData.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading panel with a strip that nothing fills; no screen of the game opens it.
class Popup_Reward final : public engine::Copyable<Popup_Reward, CanvasGroupControl> {
public:
    engine::Ref<engine::RecyclingListView> listView;

    /// Does nothing.
    void Set(const GoodsInfo::GoodsData& data) { static_cast<void>(data); }
};

}  // namespace plumvale
