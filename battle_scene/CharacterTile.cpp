// CharacterTile: set-up, fades, focus and grid index of one board cell.
#include "battle_scene/CharacterTile.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/media/Animator.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

// Finds a tile's sprites, collider and animator once, then drives its colour, fades and grid
// index. baseColor holds the resting colour and Alpha the current fade level; the fades move Alpha
// step by step and write it to both sprites. Initialize may run before Awake, and the set-up flag
// keeps the later call from replacing the colour it was given.
void CharacterTile::Awake() { SetUp(); }

void CharacterTile::OnCloned(const engine::CloneMap& map) {
    // Without the remap, the copy would keep pointing at the original tile's parts and recolour
    // that one.
    render_main = map.Remap(render_main);
    render_outline = map.Remap(render_outline);
    col = map.Remap(col);
    animator = map.Remap(animator);
}

void CharacterTile::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    engine::GameObject& self = GetGameObject();
    render_main = self.GetComponent<engine::SpriteRenderer>();
    col = self.GetComponent<engine::PolygonCollider2D>();
    animator = self.GetComponent<engine::Animator>();
    for (engine::SpriteRenderer* sprite : self.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const std::string& name = sprite->GetGameObject().Name();
        // Runs after the tile object's own sprite was taken, so a child with this name replaces
        // it.
        if (name == "TileBackground") render_main = sprite;
        if (name == "TileOutline") render_outline = sprite;
    }
    if (engine::SpriteRenderer* main = render_main.Get()) baseColor = main->GetColor();
    Alpha = baseColor.a;
}

void CharacterTile::Initialize(engine::GameObject* parent, engine::Vector2 tileNum, engine::Vector3 localPosition,
                               engine::Color color) {
    SetUp();
    baseColor = color;
    if (engine::SpriteRenderer* main = render_main.Get()) main->SetColor(color);
    TileNum = tileNum;
    GetGameObject().SetParent(parent, false);
    GetTransform().SetLocalPosition(localPosition);
}

void CharacterTile::SetTileVisible() { StartRoutine(Fade(true)); }

void CharacterTile::SetTileHide() { StartRoutine(Fade(false)); }

// The main sprite keeps the red, green and blue of baseColor, while the outline is drawn white;
// only the alpha is shared.
void CharacterTile::ApplyAlpha() {
    if (engine::SpriteRenderer* main = render_main.Get()) {
        main->SetColor({baseColor.r, baseColor.g, baseColor.b, Alpha});
    }
    if (engine::SpriteRenderer* outline = render_outline.Get()) outline->SetColor({1.0f, 1.0f, 1.0f, Alpha});
}

engine::Routine CharacterTile::Fade(bool fadeIn) {
    // Steps are due every 0.025 s from the start; a frame longer than that runs the steps that
    // fell due in it, so a whole fade takes its second at any frame rate.
    double due = engine::Time::ScaledTime();
    // A fade from 0 to 1 takes about 40 steps of 0.025. If a frame lasts 0.1 s, about four steps
    // run before the next wait.
    while (fadeIn ? Alpha < baseColor.a : Alpha > 0.0f) {
        Alpha += fadeIn ? kFadeStep : -kFadeStep;
        ApplyAlpha();
        due += kFadeStepSeconds;
        if (engine::Time::ScaledTime() < due) {
            co_await engine::WaitUntil([due] { return engine::Time::ScaledTime() >= due; });
        }
    }
}

void CharacterTile::SetTileFocus(bool focus) {
    if (engine::SpriteRenderer* main = render_main.Get()) main->SetColor(focus ? focusColor : baseColor);
}

engine::Vector3 CharacterTile::GetPos() const { return GetTransform().Position(); }

// Each x spans three indices, so the tile at x 2, y 1 has index 2 * 3 + 1 = 7.
int CharacterTile::GetTileIndex() const { return static_cast<int>(TileNum.x) * 3 + static_cast<int>(TileNum.y); }

void CharacterTile::PlaySpawn() {
    // The object is activated first, so that the animation plays on an active tile.
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    if (engine::Animator* anim = animator.Get()) anim->Play("Test");
}

}  // namespace plumvale
