// The screens an in-app jump link can open, as the lobby registers them for the jump links.
#pragma once

#include <string_view>

namespace plumvale {

/// What `UIJumpProc` asks of the lobby's shop, gacha and theme theatre panels. The lobby (a
/// higher library) registers its implementation with `UIJumpProc::SetTargets`; without one a
/// headless default stands in, for which no panel exists. Each call finds its panel in the
/// loaded scene (a kept panel that has been destroyed is looked up again) and answers whether
/// it exists; a missing panel opens nothing. Main thread only.
class IUIJumpTargets {
public:
    virtual ~IUIJumpTargets() = default;

    /// `UIPanel_Shop.OpenCatogoryIndex(index)`: the shop on the category button at `index` (the
    /// shop itself shows the first category for an index outside its buttons).
    virtual bool OpenShopCategory(int index) = 0;
    /// The gacha panel's own `Open`: the gacha screen as it opens by default.
    virtual bool OpenGachaDefault() = 0;
    /// Banner pages of the gacha of `category` ("Character", anything else the star-candy
    /// gacha); -1 when there is no gacha panel.
    virtual int GachaPageCount(std::string_view category) = 0;
    /// `UIPanel_Gacha.Open(category, index)`; `index` is one of the gacha's pages.
    virtual bool OpenGacha(std::string_view category, int index) = 0;
    /// `UIPanel_ThemeTheater.Set(false)`: the theme theatre with its fade.
    virtual bool OpenTheme() = 0;
};

}  // namespace plumvale
