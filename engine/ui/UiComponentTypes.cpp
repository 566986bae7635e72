// Registration of the UI toolkit's component types with their fields.
#include "engine/ui/UiComponentTypes.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/PolyLine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

/// A rectangle as [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    using Stored = Rect;
    static std::string TypeName() { return "Rect"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) {
        std::array<float, 4> v{};
        // The array fixes the order: [0, 0, 1, 0.5] becomes x 0, y 0, width 1 and height 0.5.
        strict_json::Read(value, v);
        return {v[0], v[1], v[2], v[3]};
    }
    // A rectangle refers to no other object, so the stored value is already the final one and the
    // build context is not needed.
    static Rect Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    // Writes the numbers in the order Read takes them, so the two must change together.
    static nlohmann::json Describe(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }
};

namespace {

// Adds the fields that the graphic types share and returns the same builder, so the caller can
// chain its own fields after them. T is the concrete type, while the member pointers name the base
// class Graphic; colour goes through SetColor because it is state with accessors rather than a
// public member.
template <class T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& type) {
    // The template keyword is required because the builder's type depends on T; without it the
    // compiler would read the < after Setter as a comparison.
    return type
        .template Setter<Color>(
            "color", [](T& graphic, Color color) { graphic.SetColor(color); }, Color::White())
        .Field("raycastTarget", &Graphic::raycastTarget, true)
        .Field("material", &Graphic::material);
}

// Attaches each named call from a template to an event. E is left open because the events differ
// in their arguments: a toggle's passes a bool, a slider's a float.
template <class E>
void BindCalls(E& event, const std::vector<BoundCall>& calls) {
    for (const auto& bound : calls) {
        // Copied into the listener, since the list is only borrowed and the listener may be called
        // long after it is gone.
        auto call = bound.call;
        // Accepts whatever arguments the event passes and drops them, so one kind of call fits all
        // the events bound here.
        event.Bind(bound.name, [call](auto&&...) { call(); });
    }
}

// Registers the types drawn in the world rather than in a canvas. The values given after the
// members match the initial values in the classes, such as a size of 1 by 1 and the layer
// "Default"; change both together.
void RegisterSceneTypes() {
    ComponentRegistry::Register<SpriteRenderer>(SpriteRenderer::kComponentName)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer, std::string("Default"))
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size, Vector2{1.0f, 1.0f})
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Setter<Color>(
            "color", [](SpriteRenderer& r, Color c) { r.SetColor(c); }, Color::White());

    // The colour is a public member here and binds directly, unlike that of SpriteRenderer, which
    // is private and needs a setter.
    ComponentRegistry::Register<TextMesh>(TextMesh::kComponentName)
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize, 1.0f)
        .Field("color", &TextMesh::color, Color::White())
        .Field("sortingLayer", &TextMesh::sortingLayer, std::string("Default"))
        .Field("sortingOrder", &TextMesh::sortingOrder);
}

// Registers the scroll view and the two recycling views that work with one. Fields common to both
// recycling views are named through their base, RecyclingView. Their templates arrive as plain
// object references and are wrapped into the views' own entries by setters.
void RegisterScrollTypes() {
    ComponentRegistry::Register<ScrollRect>(ScrollRect::kComponentName)
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal, true)
        .Field("vertical", &ScrollRect::vertical, true)
        .Field("movement", &ScrollRect::movement, ScrollMovement::Clamped);

    // "templates" before "paddings": the gaps go to the templates in list order.
    ComponentRegistry::Register<RecyclingListView>(RecyclingListView::kComponentName)
        .Field("orientation", &RecyclingListView::orientation, ScrollAxis::Vertical)
        .Field("startPadding", &RecyclingListView::startPadding, 0.0f)
        .Field("endPadding", &RecyclingListView::endPadding, 0.0f)
        .Field("windowMargin", &RecyclingView::windowMargin, 0.0f)
        .Field("scroll", &RecyclingView::scroll)
        .Setter<std::vector<Ref<GameObject>>>("templates",
                                              [](RecyclingListView& view, const std::vector<Ref<GameObject>>& objects) {
                                                  // Emptied first, so that applying the field again
                                                  // replaces the list instead of adding to it.
                                                  view.templates.clear();
                                                  for (const auto& object : objects) view.templates.push_back({object});
                                              })
        .Setter<std::vector<float>>("paddings", [](RecyclingListView& view, const std::vector<float>& gaps) {
            // Stops at the shorter list: gaps of [10, 20] for three templates set the first two
            // and leave the third as it was, and surplus gaps are ignored. While the view has no
            // templates nothing is stored, hence the order of the two fields.
            for (std::size_t i = 0; i < gaps.size() && i < view.templates.size(); ++i) {
                view.templates[i].padding = gaps[i];
            }
        });

    // Spacing belongs to the grid as a whole, so there is no list of gaps per template as in the
    // list view.
    ComponentRegistry::Register<RecyclingGridView>(RecyclingGridView::kComponentName)
        .Field("orientation", &RecyclingGridView::orientation, ScrollAxis::Vertical)
        .Field("perLine", &RecyclingGridView::perLine, 1)
        .Field("cellSize", &RecyclingGridView::cellSize)
        .Field("spacing", &RecyclingGridView::spacing)
        .Field("windowMargin", &RecyclingView::windowMargin, 0.0f)
        .Field("scroll", &RecyclingView::scroll)
        .Setter<std::vector<Ref<GameObject>>>("templates",
                                              [](RecyclingGridView& view, const std::vector<Ref<GameObject>>& objects) {
                                                  // Replaces the earlier list, as in the list view.
                                                  view.templates.clear();
                                                  for (const auto& object : objects) view.templates.push_back({object});
                                              });
}

}  // namespace

// Enters the toolkit's component types in the registry, each under its kComponentName, with the
// names by which templates set its fields. Public members are bound with Field; state whose change
// has effects goes through Setter, so the component's own logic runs. The order of the fields
// within a type matters where one value depends on another, as with the slider's range and value,
// so keep it when adding fields.
void RegisterUiComponentTypes() {
    // Shared by all calls in the process: the first one registers, later ones return at once, so
    // several callers may ask for the registration without entering a type twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // All of these are setters because each value affects where the rectangle lies.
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

    // viewportRect is read by the Rect codec above as [x, y, width, height]. That specialisation
    // has to stand before this first use, or the compiler would pick the general codec.
    ComponentRegistry::Register<Camera>(Camera::kComponentName)
        .Field("orthographicSize", &Camera::orthographicSize, 5.0f)
        .Field("viewportRect", &Camera::viewportRect, Rect{0.0f, 0.0f, 1.0f, 1.0f})
        .Field("depth", &Camera::depth, 0.0f)
        .Field("cullingMask", &Camera::cullingMask, Layers::kEverything);

    // Divided as floats, giving about 1.78; whole numbers would give 1.
    ComponentRegistry::Register<Letterbox>(Letterbox::kComponentName)
        .Field("targetAspect", &Letterbox::targetAspect, 16.0f / 9.0f);

    ComponentRegistry::Register<Canvas>(Canvas::kComponentName)
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayerName", &Canvas::sortingLayerName, std::string("Default"))
        .Field("scaleFactor", &Canvas::scaleFactor, 1.0f)
        .Field("planeDistance", &Canvas::planeDistance, 100.0f);

    // Alpha has a setter because it is state with accessors, which tweens also change; the
    // switches beside it are plain members.
    ComponentRegistry::Register<CanvasGroup>(CanvasGroup::kComponentName)
        .Setter<float>(
            "alpha", [](CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }, 1.0f)
        .Field("interactable", &CanvasGroup::interactable, true)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false);

    // Has no fields to set, but is registered so that a template can name it.
    ComponentRegistry::Register<UiRaycaster>(UiRaycaster::kComponentName);
    ComponentRegistry::Register<RectMask>(RectMask::kComponentName);
    ComponentRegistry::Register<FitToContent>(FitToContent::kComponentName)
        .Field("horizontalFit", &FitToContent::horizontalFit)
        .Field("verticalFit", &FitToContent::verticalFit);
    // Both fields are inherited, spacing from LinearLayout and the alignment from LayoutGroup, so
    // the member pointers name those bases. The column layout repeats them because fields are
    // listed per concrete type.
    ComponentRegistry::Register<RowLayout>(RowLayout::kComponentName)
        .Field("spacing", &LinearLayout::spacing, 0.0f)
        .Field("childAlignment", &LayoutGroup::childAlignment, ChildAlignment::UpperLeft);
    ComponentRegistry::Register<ColumnLayout>(ColumnLayout::kComponentName)
        .Field("spacing", &LinearLayout::spacing, 0.0f)
        .Field("childAlignment", &LayoutGroup::childAlignment, ChildAlignment::UpperLeft);

    // Held in a variable because GraphicFields takes the builder by non-const reference; the chain
    // then continues on that same builder.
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

    // Adds nothing to the shared graphic fields.
    auto rawImage = ComponentRegistry::Register<RawImage>(RawImage::kComponentName);
    GraphicFields(rawImage);

    auto line = ComponentRegistry::Register<PolyLine>(PolyLine::kComponentName);
    GraphicFields(line)
        .Field("points", &PolyLine::points)
        .Field("relativeSize", &PolyLine::relativeSize, false)
        .Field("thickness", &PolyLine::thickness, 2.0f);

    // The values for size, tags and alignment match the initial values in Text, so a change there
    // belongs here too.
    auto text = ComponentRegistry::Register<Text>(Text::kComponentName);
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, 14)
        .Field("richText", &Text::richText, true)
        .Field("alignment", &Text::alignment, TextAnchor::UpperLeft);

    // interactable comes from Selectable, as for the other widgets below. The click event is no
    // plain value to assign, so its listeners are attached one by one through BindCalls.
    ComponentRegistry::Register<Button>(Button::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Setter<std::vector<BoundCall>>(
            "onClick", [](Button& b, const std::vector<BoundCall>& calls) { BindCalls(b.onClick, calls); });

    // With all-off not allowed, a group switches its first member on when it has none on.
    ComponentRegistry::Register<ToggleGroup>(ToggleGroup::kComponentName)
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, false);

    // "group" after "isOn": joining while on switches the group's others off.
    ComponentRegistry::Register<Toggle>(Toggle::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Field("checkmark", &Toggle::checkmark)
        .Setter<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
        .Setter<Ref<ToggleGroup>>("group", [](Toggle& t, Ref<ToggleGroup> group) { t.SetGroup(group.Get()); })
        .Setter<std::vector<BoundCall>>("onValueChanged", [](Toggle& t, const std::vector<BoundCall>& calls) {
            // Bound after isOn and group are applied, so a change caused by joining the group at
            // that point does not reach these listeners.
            BindCalls(t.onValueChanged, calls);
        });

    // The range and the rounding come before the value, because the value is fitted to them when
    // it is set. With a maximum of 10 and a value of 7, setting the value first would cut it to 1,
    // the initial maximum, and widening the range afterwards would not bring the 7 back.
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
            // Bound last: the range setters above can move the value and report it, and those
            // steps of the set-up should not run the calls.
            BindCalls(s.onValueChanged, calls);
        });

    // The limit is applied before the text, so it is already in place when the text arrives. The
    // text is set without notification, since filling in a template is not an edit.
    ComponentRegistry::Register<InputField>(InputField::kComponentName)
        .Field("interactable", &Selectable::interactable, true)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Setter<int>(
            "characterLimit", [](InputField& f, int limit) { f.SetCharacterLimit(limit); }, 0)
        .Setter<std::string>("text", [](InputField& f, const std::string& text) { f.SetTextWithoutNotify(text); });

    // Called behind the same flag, so the two helpers need no guard of their own.
    RegisterSceneTypes();
    RegisterScrollTypes();
}

}  // namespace engine
