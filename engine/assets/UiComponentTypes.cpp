// Registration of the UI toolkit's component types with their fields.
#include "engine/assets/UiComponentTypes.h"

#include <string>
#include <vector>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

// Adds the fields that Image and Text share through Graphic, and returns the same builder so the
// caller can chain its own fields behind them. The color goes through SetColor, while the other
// two are bound straight to the members.
template <class T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& type) {
    return type
        .template Setter<Color>(
            "color", [](T& graphic, Color color) { graphic.SetColor(color); }, Color::White())
        .Field("raycastTarget", &Graphic::raycastTarget, true)
        .Field("material", &Graphic::material);
}

// Binds each call from the file to the event under its own name; an empty list binds nothing. The
// generic lambda takes whatever arguments the event passes and drops them, so one helper serves
// both onClick and onValueChanged.
template <class E>
void BindCalls(E& event, const std::vector<BoundCall>& calls) {
    for (const auto& bound : calls) {
        // Copied and then captured by value, because the binding outlives this loop and must not
        // refer to the caller's list.
        auto call = bound.call;
        event.Bind(bound.name, [call](auto&&...) { call(); });
    }
}

}  // namespace

// Within a type, the order of the chained fields matters: the template reader lists a component's
// values in binding order, whatever their order in the file. Keep a setter that depends on other
// fields behind them.
void RegisterUiComponentTypes() {
    ComponentRegistry::Register<RectTransform>(RectTransform::kComponentName)
        .Setter<Vector2>(
            "anchorMin", [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); }, Vector2{0.5f, 0.5f})
        .Setter<Vector2>(
            "anchorMax", [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); }, Vector2{0.5f, 0.5f})
        .Setter<Vector2>(
            "pivot", [](RectTransform& r, Vector2 v) { r.SetPivot(v); }, Vector2{0.5f, 0.5f})
        .Setter<Vector2>(
            "sizeDelta", [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, Vector2{100.0f, 100.0f})
        // Last: it places the rectangle once anchors, pivot and size are in.
        .Setter<Vector2>("anchoredPosition", [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });

    ComponentRegistry::Register<Canvas>(Canvas::kComponentName)
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor, 1.0f)
        .Field("planeDistance", &Canvas::planeDistance, 100.0f);

    ComponentRegistry::Register<CanvasGroup>(CanvasGroup::kComponentName)
        .Setter<float>(
            "alpha", [](CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }, 1.0f)
        .Field("interactable", &CanvasGroup::interactable, true)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false);

    // These two types have no fields, so a template that gives them one is refused as an unknown
    // field. An empty "fields" object is fine.
    ComponentRegistry::Register<UiRaycaster>(UiRaycaster::kComponentName);
    ComponentRegistry::Register<RectMask>(RectMask::kComponentName);

    // Held in a variable because GraphicFields takes the builder by non-const reference, which
    // cannot bind to a temporary.
    auto image = ComponentRegistry::Register<Image>(Image::kComponentName);
    GraphicFields(image)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod, FillMethod::Radial360)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise, true)
        .Setter<float>(
            "fillAmount", [](Image& i, float amount) { i.SetFillAmount(amount); }, 1.0f)
        .Field("preserveAspect", &Image::preserveAspect, false)
        .Field("hitAlphaThreshold", &Image::hitAlphaThreshold, 0.0f);

    auto text = ComponentRegistry::Register<Text>(Text::kComponentName);
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, 14)
        .Field("richText", &Text::richText, true)
        .Field("alignment", &Text::alignment, TextAnchor::UpperLeft);

    ComponentRegistry::Register<Button>(Button::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Setter<std::vector<BoundCall>>(
            "onClick", [](Button& b, const std::vector<BoundCall>& calls) { BindCalls(b.onClick, calls); });

    // The range and wholeNumbers come before the value, so that it meets its final limits. With
    // maxValue 10 and value 7 in the file, setting the value first would put 7 against the default
    // range of 0 to 1.
    ComponentRegistry::Register<Slider>(Slider::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Setter<float>(
            "minValue", [](Slider& s, float value) { s.SetMinValue(value); }, 0.0f)
        .Setter<float>(
            "maxValue", [](Slider& s, float value) { s.SetMaxValue(value); }, 1.0f)
        .Setter<bool>(
            "wholeNumbers", [](Slider& s, bool whole) { s.SetWholeNumbers(whole); }, false)
        .Setter<float>(
            "value", [](Slider& s, float value) { s.SetValueWithoutNotify(value); }, 0.0f)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Setter<std::vector<BoundCall>>("onValueChanged", [](Slider& s, const std::vector<BoundCall>& calls) {
            // Bound after the value, so the file's starting value is in place before these calls
            // are attached.
            BindCalls(s.onValueChanged, calls);
        });

    // The limit stands before the text, so the initial text is set with the file's characterLimit
    // already in force and not the default 0.
    ComponentRegistry::Register<InputField>(InputField::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Setter<int>(
            "characterLimit", [](InputField& f, int limit) { f.SetCharacterLimit(limit); }, 0)
        .Setter<std::string>("text", [](InputField& f, const std::string& text) { f.SetTextWithoutNotify(text); });
}

}  // namespace engine
