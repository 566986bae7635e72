// The particle controller: hiding and showing keeps each system's look; speed and draw order.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/ParticleController.h"

namespace plumvale {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// Checks how a ParticleController hides, shows, speeds up and reorders the particle systems of one
// effect. The fixture puts one system and a plain Renderer on a root and a second system on its
// child, giving the systems different alpha, trails and order. That look is set before Init and
// the first Step, so it is the state a later show has to bring back. The tests act through the
// controller and read the result from the systems themselves.
class ParticleControllerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& root = GameObject::Create("Effect");
        first = &root.AddComponent<ParticleSystem>();
        first->SetStartColor({1, 0.5f, 0.25f, 0.8f});
        first->SetTrailsEnabled(true);
        first->SetSortingOrder(3);
        GameObject& child = GameObject::Create("Sparks", &root);
        second = &child.AddComponent<ParticleSystem>();
        second->SetStartColor({0.2f, 0.4f, 0.6f, 0.5f});
        second->SetSortingOrder(4);
        // Shares order 3 with the first system, so a reorder that went beyond particle systems
        // would show up here.
        sprite = &root.AddComponent<engine::Renderer>();
        sprite->SetSortingOrder(3);
        controller = &root.AddComponent<ParticleController>();
        controller->Init();
        Step();
        // Live particles are needed because hiding is also checked on the colour of each one.
        first->Emit(2);
        second->Emit(3);
    }

    ParticleSystem* first = nullptr;
    ParticleSystem* second = nullptr;
    engine::Renderer* sprite = nullptr;
    ParticleController* controller = nullptr;
};

TEST_F(ParticleControllerTest, HidingThenShowingRestoresRecordedAlphaAndTrails) {
    ASSERT_EQ(controller->particles.size(), 2u);
    EXPECT_TRUE(controller->isVisible());
    controller->SetInvisible();
    // A repeated hide must not record the hidden look: if it did, the alpha brought back below
    // would be 0 instead of 0.8.
    controller->SetInvisible();
    EXPECT_FALSE(controller->isVisible());
    for (ParticleSystem* system : {first, second}) {
        EXPECT_TRUE(system->IsPaused());
        EXPECT_FALSE(system->TrailsEnabled());
        for (const auto& particle : system->Particles()) EXPECT_EQ(particle.color.a, 0.0f);
    }
    EXPECT_EQ(first->Particles()[0].color.r, 1.0f);
    const std::size_t held = first->ParticleCount();
    Step(8);
    EXPECT_EQ(first->ParticleCount(), held);  // paused: nothing emitted while hidden

    controller->SetVisible();
    EXPECT_TRUE(controller->isVisible());
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(first->TrailsEnabled());
    // Trails return per system: this one never had them, so showing must not switch them on.
    EXPECT_FALSE(second->TrailsEnabled());
    EXPECT_FLOAT_EQ(first->StartColor().a, 0.8f);
    EXPECT_FLOAT_EQ(second->StartColor().a, 0.5f);
    EXPECT_EQ(first->Particles()[0].color.a, 0.0f);  // alive at hiding: stays transparent
    first->Emit(1);
    EXPECT_FLOAT_EQ(first->Particles().back().color.a, 0.8f);
}

TEST_F(ParticleControllerTest, ShowingAShownEffectDoesNotRestartAStoppedSystem) {
    // Nothing was hidden, so SetVisible has nothing to undo and must leave the stopped system
    // alone.
    second->Stop();
    controller->SetVisible();
    EXPECT_TRUE(second->IsStopped());
}

TEST_F(ParticleControllerTest, SpeedClockAndOrderReachOnlyTheEffectsSystems) {
    controller->SetSpeed(true, 2.0f);
    for (ParticleSystem* system : {first, second}) {
        EXPECT_TRUE(system->UseUnscaledTime());
        EXPECT_EQ(system->SimulationSpeed(), 2.0f);
    }
    controller->SetOrderLayer(4);
    EXPECT_EQ(first->SortingOrder(), 4);
    EXPECT_EQ(second->SortingOrder(), 4);
    EXPECT_EQ(sprite->SortingOrder(), 3);  // not a particle renderer
}

}  // namespace
}  // namespace plumvale
