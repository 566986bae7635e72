// The ease of the lobby's entry animations: the editor's curve, linear without one.
#pragma once

#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

namespace plumvale::lobby {

inline engine::Tween Eased(engine::Tween tween, const engine::Curve& ease) {
    if (ease.Empty()) {
        tween.SetEase(engine::Ease::Linear);
    } else {
        tween.SetEase(ease);
    }
    return tween;
}

}  // namespace plumvale::lobby
