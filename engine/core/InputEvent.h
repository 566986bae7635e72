// engine::InputEvent: one raw input event (pointer or device key) for the frame's input phase.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        /// The device back key (escape on a desktop).
        BackKey,
    };

    Type type = Type::PointerDown;
    /// Which finger or mouse button; 0 for the first.
    int pointerId = 0;
    /// Screen position in pixels, origin bottom left; unused for keys.
    Vector2 position{};

    static InputEvent PointerDown(Vector2 at, int pointer = 0) { return {Type::PointerDown, pointer, at}; }
    static InputEvent PointerMove(Vector2 at, int pointer = 0) { return {Type::PointerMove, pointer, at}; }
    static InputEvent PointerUp(Vector2 at, int pointer = 0) { return {Type::PointerUp, pointer, at}; }
    static InputEvent BackKey() { return {Type::BackKey, 0, {}}; }
};

}  // namespace engine
