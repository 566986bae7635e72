// Helpers of the UI tests: canvases and widgets built in a line, and pointer input posted to the
// engine's input queue.
#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Ui.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine::test {

/// A root canvas with a ray caster.
inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0,
                          CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay, Camera* camera = nullptr) {
    RectTransform& rect = RectTransform::Create(name);
    Canvas& canvas = rect.GetGameObject().AddComponent<Canvas>();
    canvas.renderMode = mode;
    canvas.worldCamera = camera;
    canvas.sortingOrder = sortingOrder;
    rect.GetGameObject().AddComponent<UiRaycaster>();
    canvas.SyncToScreen();
    return canvas;
}

/// A rectangle anchored and pivoted at its parent's centre.
inline RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

template <class T = Image>
T& MakeGraphic(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return MakeRect(parent, name, position, size).GetGameObject().template AddComponent<T>();
}

inline void NearVec(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// The fixture of the UI tests: a fresh engine with the UI's event system running, and pointer
/// input that reaches it in the next frame.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiEventSystem::Start();
    }

    static void Down(Vector2 at, int pointer = 0) { Input::Post(InputEvent::PointerDown(at, pointer)); }
    static void Move(Vector2 at, int pointer = 0) { Input::Post(InputEvent::PointerMove(at, pointer)); }
    static void Up(Vector2 at, int pointer = 0) { Input::Post(InputEvent::PointerUp(at, pointer)); }

    /// Press and release at one point within one frame.
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
        Step();
    }
    /// Press at `from`, move to `to` in `steps` frames, release there.
    void DragFrom(Vector2 from, Vector2 to, int steps = 4) {
        Down(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        Up(to);
        Step();
    }
};

}  // namespace engine::test
