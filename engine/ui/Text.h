// engine::Text: a UI text. The string is kept exactly as set, rich-text tags included.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Copyable<Text, Graphic> {
public:
    static constexpr const char* kComponentName = "Text";

    /// Shown as it stands; tags such as "<color=#FF685E>3</color>" are not parsed or removed.
    std::string text;
    int fontSize = 14;
    /// Whether a renderer would read the tags; kept for the looks, the text is never changed.
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

    /// The size the text takes laid out on one line per line break, in own units, with the
    /// headless font's metrics: every character (code point) advances half the font size and
    /// every line is the font size high. With `richText`, tags ("<color=#FF685E>", "</b>") take
    /// no room. An empty text is 0 wide and one line high.
    Vector2 PreferredSize() const;
};

}  // namespace engine
