// The battle scene's component types as the battle scene file and its templates hold them.
#pragma once

namespace plumvale {

/// Registers the battle scene's components (battle_scene/) with the component registry under
/// their class names, with the fields their files set and the operations their controls bind:
/// the round flow, the board with its tiles, hand and spawner, the currency, the recruiting shop
/// and its offers, the drag arrow, the directing, the HUD panels and widgets, the result panels,
/// the loader and its canvas, the pieces' round view. The pieces' board and HUD views take their
/// fighter when the spawner's factories make them and are not among them. Registers the battle
/// presentation's components first (RegisterBattleViewComponentTypes, which registers the game
/// UI's). Call before the battle scene's files are read (the battle loader does); calling it again
/// does nothing.
///
/// The directing's "InitStageObjects" is a list of { "key": "Chesses", "target": { "object":
/// "Chesses" } }; the shop's "custombuylist" is the tutorial's 2 x 6 grid row by row.
void RegisterBattleSceneComponentTypes();

}  // namespace plumvale
