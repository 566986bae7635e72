// Stand-ins for the battle scene around the presentation: a flow with a settable state, and
// recording fighter pieces, directors and effect objects.
#pragma once

#include <string>
#include <vector>

#include "battle_view/IFighterPiece.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace battle_view_test {

class TestFlow final : public engine::Component, public plumvale::IInGameFlow {
public:
    bool active = true;
    plumvale::eGameState state = plumvale::eGameState::RoundInProgress;
    bool IsBattleActive() const override { return active; }
    plumvale::eGameState GetGameState() const override { return state; }
};

/// Records every role and time-state call it gets, in one shared log.
class Recorder : public engine::Component,
                 public plumvale::ISkillEventSubscriber,
                 public plumvale::IInGameTimeFollower {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<plumvale::eSubscriberType> roles;
    std::vector<bool> unscaled;
    int ends = 0;

    void SubscribeEventSubject() override {
        engine::Engine::Current().FindObjectOfType<plumvale::SkillEventSubject>()->Add(*this);
    }
    void UnSubscribeEventSubject() override {
        engine::Engine::Current().FindObjectOfType<plumvale::SkillEventSubject>()->Remove(*this);
    }
    void OnSkillEventStart(plumvale::eSubscriberType type) override {
        roles.push_back(type);
        if (log != nullptr) log->push_back(Name() + ":" + std::to_string(static_cast<int>(type)));
    }
    void OnSKillEventEnd() override { ++ends; }
    void Follow() override { engine::Engine::Current().FindObjectOfType<plumvale::InGameTimeController>()->Add(*this); }
    void UnFollow() override {
        engine::Engine::Current().FindObjectOfType<plumvale::InGameTimeController>()->Remove(*this);
    }
    void SetUnScaledTime(bool value) override { unscaled.push_back(value); }
};

/// A fighter piece: a recorder that is also a piece.
class TestPiece final : public Recorder, public plumvale::IFighterPiece {
public:
    engine::Vector3 zoomPoint{};
    engine::Vector3 ZoomPointPosition() const override { return zoomPoint; }
};

/// A director or an effect object: a recorder that is no piece.
class TestExtra final : public Recorder {};

}  // namespace battle_view_test
