// The battle presentation's component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the fighter piece and its parts, the popups and labels,
/// the status effects and icons, the effect objects, the basic-attack and skill roots and the side
/// spots and the scene's skill-event and time hubs, with the fields their files bind; and, first,
/// the game UI's components (`RegisterUiComponentTypes`, which registers the media components),
/// which the battle's templates hold. Call before battle templates are read (the battle scene's
/// loader does); calling it again does nothing.
void RegisterBattleViewComponentTypes();

}  // namespace plumvale
