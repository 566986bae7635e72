// engine::Graphic: the base of everything a canvas draws: colour, material and whether ray casts
// can hit it.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

/// One graphic per object. Its area is its object's RectTransform (added in Awake when missing).
/// Nothing is drawn: the state is what tests and screens read.
class Graphic : public Component {
public:
    /// Whether the UI ray caster can hit it.
    bool raycastTarget = true;
    /// Material id; empty for the default material.
    std::string material;

    /// A graphic that keeps its colour elsewhere (a skeleton's tint) overrides both.
    virtual engine::Color GetColor() const { return color_; }
    virtual void SetColor(engine::Color color) { color_ = color; }
    /// The colour's alpha; what a fade of the graphic changes.
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) {
        engine::Color color = GetColor();
        color.a = alpha;
        SetColor(color);
    }

    RectTransform& GetRectTransform();
    const RectTransform& GetRectTransform() const;
    /// The canvas that draws it, or nullptr.
    Canvas* GetCanvas() const;

    /// Whether a point of its own space that lies inside its rectangle hits it (the alpha test
    /// of images); true unless a graphic says otherwise.
    virtual bool IsHitAt(Vector2 localPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    /// Overrides call the base: it adds the RectTransform and makes the graphic known to ray casts.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Color color_ = engine::Color::White();
};

}  // namespace engine
