// engine::TextMesh: a text drawn in the world (not in a canvas), with a colour per corner.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"

namespace engine {

/// The four corner colours of a text's gradient.
struct VertexGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();
};

/// Nothing is drawn; the text, its size and its colours are kept for whoever reads them.
class TextMesh final : public Copyable<TextMesh> {
public:
    static constexpr const char* kComponentName = "TextMesh";

    std::string text;
    float fontSize = 1.0f;
    Color color = Color::White();
    /// Multiplies `color` corner by corner when `enableVertexGradient`.
    VertexGradient colorGradient;
    bool enableVertexGradient = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
