// CharacterTile: one cell of the battle board: its sprite and outline, its fades, its highlight
// and its grid position (index = x * 3 + y).
#pragma once

#include "battle_view/InGameCharacter.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace plumvale {

/// A component on each tile object. The main sprite is the child "TileBackground" when there is
/// one, else the sprite on the tile object; the outline is the child "TileOutline". Either may be
/// missing (a headless tile): the fades and the focus then only move `Alpha`. Main thread only.
class CharacterTile final : public engine::Copyable<CharacterTile>, public ICharacterTile {
public:
    static constexpr const char* kComponentName = "CharacterTile";
    /// Alpha change of one fade step, and the scaled seconds between two steps.
    static constexpr float kFadeStep = 0.025f;
    static constexpr float kFadeStepSeconds = 0.025f;

    engine::Ref<engine::SpriteRenderer> render_main;
    engine::Ref<engine::SpriteRenderer> render_outline;
    engine::Ref<engine::PolygonCollider2D> col;
    engine::Ref<engine::Animator> animator;
    /// Grid position: x 0 to 3 (row away from the lane anchor), y 0 to 2 (lane).
    engine::Vector2 TileNum{0.0f, 0.0f};
    engine::Color baseColor = engine::Color::White();
    /// The current fade level.
    float Alpha = 1.0f;
    /// The colour of a highlighted tile (set in the scene or the template).
    engine::Color focusColor = engine::Color::White();

    /// Places the tile: runs the creation set-up first if it has not run, so `color` is not
    /// overwritten by the template's colour; then `baseColor` and the main sprite take `color`,
    /// `TileNum` = `tileNum`, and the tile joins `parent` at `localPosition`.
    void Initialize(engine::GameObject* parent, engine::Vector2 tileNum, engine::Vector3 localPosition,
                    engine::Color color);
    /// Starts a fade up to `baseColor`'s alpha (steps of 0.025 every 0.025 s of scaled time).
    void SetTileVisible();
    /// Starts a fade down to alpha 0.
    void SetTileHide();
    /// The main sprite takes `focusColor` (on) or `baseColor` (off) at once, alpha included.
    void SetTileFocus(bool focus);
    /// World position of the tile.
    engine::Vector3 GetPos() const;
    engine::Vector2 GetTileNum() const { return TileNum; }
    /// x * 3 + y with both coordinates truncated: 0 to 11.
    int GetTileIndex() const override;
    /// `GetPos`, for the piece standing on the tile.
    engine::Vector3 TilePosition() const override { return GetPos(); }
    /// Activates the tile object when inactive and plays the animator state "Test".
    void PlaySpawn();

    /// A copy's parts are its own children's.
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void SetUp();
    void ApplyAlpha();
    engine::Routine Fade(bool fadeIn);

    bool setUp_ = false;
};

}  // namespace plumvale
