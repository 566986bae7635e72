// In-app jump links ("UIJump://Shop/2", "UIJump://Gacha/Character/1", "UIJump://Theme").
#pragma once

#include <memory>
#include <string_view>

#include "ui/IUIJumpTargets.h"

namespace plumvale {

/// Decides whether a link text is an in-app jump link and opens the screen it names. Link texts
/// come from the static data and the launching service's notices: outside input, read strictly
/// by its grammar (case-sensitive, segments split at "/"). Main thread only.
class UIJumpProc {
public:
    static constexpr std::string_view tag = "UIJump://";

    /// True when `link` contains "UIJump://" anywhere, whether or not its target exists (every
    /// marker is removed before the segments are read); false otherwise, so that the caller opens
    /// it as a web address.
    static bool Process(std::string_view link);

    /// The shop on category `strindex` (0 when it does not parse as a 32-bit integer).
    static void Jump_Shop(std::string_view strindex);
    /// The gacha's default opening for an empty `strindex`; otherwise the gacha of `strcategory`
    /// on page `strindex` (0 when it does not parse), clamped to the pages that exist.
    static void Jump_Gacha(std::string_view strcategory, std::string_view strindex);
    /// The theme theatre.
    static void Jump_Theme();

    /// Registers the lobby's screens; shared ownership, null restores the headless default.
    static void SetTargets(std::shared_ptr<IUIJumpTargets> targets);
    /// The registered screens, or the headless default. Never null.
    static IUIJumpTargets& Targets();
    /// What `SetTargets` registered last; null while the headless default stands in.
    static std::shared_ptr<IUIJumpTargets> RegisteredTargets();
};

}  // namespace plumvale
