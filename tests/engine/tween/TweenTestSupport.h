// Test support for the tween tests: a component with tweenable values that counts its writes, and
// a linear fade of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

/// A fadeable thing: the alpha a canvas group or a sprite would have, written through a setter
/// that counts, so a test sees whether a tween still touches it.
class Fader : public engine::Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        alpha_ = alpha;
        ++writes;
    }

    int writes = 0;

private:
    float alpha_ = 1.0f;
};

/// A Fader on a new object named `name`.
inline Fader& MakeFader(const std::string& name = "Fader", float alpha = 1.0f) {
    auto& fader = engine::GameObject::Create(name).AddComponent<Fader>();
    fader.SetAlpha(alpha);
    fader.writes = 0;
    return fader;
}

/// A linear fade of `fader`'s alpha to `to` over `seconds`.
inline engine::Tween Fade(Fader& fader, float to, float seconds) {
    return engine::Tweens::To(fader, &Fader::Alpha, &Fader::SetAlpha, to, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace engine::test
