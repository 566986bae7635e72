// The engine UI's component types as template and scene files hold them: names and fields.
#pragma once

namespace engine {

/// Registers the UI toolkit's components (engine/ui) with the component registry under their
/// `kComponentName`, with the fields files bind: rect transforms, canvases and groups, ray
/// casters, rect masks, images, raw images, texts, buttons, toggles and toggle groups, sliders,
/// input fields, scroll rects, recycling lists and grids, sprite renderers and world texts. engine::Assets calls it
/// once per process before it reads any file, so every template and scene (the built-in canvases among them) can hold
/// UI widgets. Calling it again does nothing.
///
/// Cameras, the letterbox (its cameras join at run time), the text-fitting FitToContent and the row
/// and column layouts ("spacing", "childAlignment") are among them; a camera's "viewportRect" is
/// [x, y, width, height].
///
/// Fields, beside each type's own: every graphic (Image, RawImage, Text) has "color",
/// "raycastTarget" and "material"; every selectable (Button, Toggle, Slider, InputField) has
/// "interactable". UI events take lists of calls (see FieldCodec.h), bound with their names; a
/// slider's or toggle's "onValueChanged" calls take no part of the value. A recycling list's
/// "templates" are objects of the file, "paddings" their gaps in the same order.
void RegisterUiComponentTypes();

}  // namespace engine
