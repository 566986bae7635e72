// The map of a round: loading, blackout and skill time of its particles.
#include "battle_view/BackgroundDirector.h"

#include <algorithm>
#include <cmath>

#include "assets/AddressablesManager.h"
#include "battle_view/InGameTimeController.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace plumvale {
namespace {

// Holds the round's map and switches its sprites and particles between normal, blackout and skill
// time. Loading a map walks its whole subtree and records each sprite renderer with its colour and
// each particle system with its start alpha, in lists paired by index. SetBlackout uses those
// records to restore what it darkened, and SetUnScaledTime, called through the time control that
// Follow registers with, changes the clock and speed of the same particles.
float To8Bit(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }

std::vector<engine::GameObject*> Subtree(engine::GameObject& root) {
    std::vector<engine::GameObject*> out{&root};
    // The list grows while it is walked, so it goes by index: push_back may move the storage and
    // would invalidate iterators. The result is the root, then its children, then theirs.
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (engine::GameObject* child : out[i]->Children()) out.push_back(child);
    }
    return out;
}

}  // namespace

void BackgroundDirector::Awake() {
    if (engine::Engine::Current().ActiveScene().Name() != kPreviewScene) return;
    if (auto* own = GetComponent<engine::SpriteRenderer>()) {
        // One sprite and one colour, so index 0 pairs up in SetBlackout just as it does for a
        // loaded map.
        renders_background = {engine::Ref<engine::SpriteRenderer>(*own)};
        color_preset = {own->GetColor()};
    }
}

void BackgroundDirector::Forget() {
    if (engine::GameObject* map = map_.Get()) engine::Destroy(*map);
    map_ = nullptr;
    color_preset.clear();
    renders_background.clear();
    particles.clear();
    alphaPresets.clear();
}

void BackgroundDirector::SetResource(const std::string& address) {
    // The old map goes before the load, so a missing template leaves none rather than the previous
    // one.
    if (map_.Get() != nullptr) Forget();
    auto map = AddressablesManager::Instance()->LoadAsset<engine::ObjectTemplate>(address);
    if (!map) return;
    UseMapInstance(map->Instantiate(&GetGameObject()));
}

void BackgroundDirector::UseMapInstance(engine::GameObject& instance) {
    if (map_.Get() != nullptr && map_.Get() != &instance) Forget();
    map_ = instance;
    for (engine::GameObject* object : Subtree(instance)) {
        for (auto* renderer : object->GetComponents<engine::SpriteRenderer>()) {
            renders_background.emplace_back(*renderer);
            // Pushed together with its renderer: SetBlackout reads color_preset[i] for
            // renders_background[i], so the two lists must keep equal length and order. The same
            // holds for particles and alphaPresets.
            color_preset.push_back(renderer->GetColor());
        }
        for (auto* system : object->GetComponents<engine::ParticleSystem>()) {
            particles.emplace_back(*system);
            alphaPresets.push_back(system->StartColor().a);
        }
    }
    Follow();
}

void BackgroundDirector::SetBlackout(bool value) {
    // Without this an unfinished fade would go on writing the same colours as the new one.
    for (const engine::Tween& tween : tweenList) {
        if (tween.IsActive()) tween.Kill(true);
    }
    tweenList.clear();
    for (std::size_t i = 0; i < renders_background.size(); ++i) {
        engine::SpriteRenderer* renderer = renders_background[i].Get();
        // A renderer that is gone is skipped but keeps its index, so the later ones still match
        // their colours.
        if (renderer == nullptr) continue;
        const engine::Color end = value ? color_blackout : color_preset[i];
        tweenList.push_back(engine::Tweens::To(*renderer, &engine::SpriteRenderer::GetColor,
                                               &engine::SpriteRenderer::SetColor, end,
                                               value ? kBlackoutSeconds : kRestoreSeconds));
    }
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::ParticleSystem* system = particles[i].Get();
        if (system == nullptr) continue;
        engine::Color color = system->StartColor();
        if (value) {
            // Each channel is rounded to a step of 1/255: 0.5 becomes 127.5, then 128, and so
            // 128/255. The alpha is 0 whatever it was before.
            system->SetParticleColors({To8Bit(color.r), To8Bit(color.g), To8Bit(color.b), 0.0f});
            system->Pause();
        } else {
            system->Play();
            // Only the alpha comes from the recorded value; red, green and blue stay as the system
            // has them now.
            color.a = alphaPresets[i];
            system->SetStartColor(color);
        }
    }
}

void BackgroundDirector::Follow() {
    if (InGameTimeController* time = TimeController()) time->Add(*this);
}

void BackgroundDirector::UnFollow() {
    if (InGameTimeController* time = TimeController()) time->Remove(*this);
}

void BackgroundDirector::SetUnScaledTime(bool value) {
    unscaled_ = value;
    // The skill speed applies only with a time control at hand; otherwise, and when going back to
    // world time, the speed is 1.
    const float speed = value && TimeController() != nullptr ? TimeController()->SkillTimeScale() : 1.0f;
    for (const auto& entry : particles) {
        if (engine::ParticleSystem* system = entry.Get()) {
            system->SetUseUnscaledTime(value);
            system->SetSimulationSpeed(speed);
        }
    }
}

InGameTimeController* BackgroundDirector::TimeController() { return tc.Get(); }

}  // namespace plumvale
