// engine/ui: the headless UI toolkit the game's screens are written against. Start here: this
// header names every part and includes them all.
//
// Nothing is drawn. Every widget holds its state (active flags, alpha, colour, sprite, material,
// text, rectangle) and tests assert on that state; input arrives as engine::InputEvent through
// the engine's input queue and is turned into pointer events by the UI event system.
//
// Parts and our names for them
//   Placement    RectTransform (anchors, pivot, anchored position, size delta, rect, corners,
//                width/height setters); UiSpace (screen <-> world <-> rectangle space for
//                overlay, camera and world canvases); Rect
//   Canvases     Canvas (CanvasRenderMode, worldCamera, sortingOrder, scaleFactor; named by its
//                object), CanvasGroup (alpha, interactable, blocksRaycasts, ignoreParentGroups;
//                nested groups multiply)
//   Layout       RowLayout and ColumnLayout (LinearLayout), GridLayout, FitToContent (content-
//                size fitting), Layout::RebuildNow (forced immediate rebuild); every frame's
//                layout pass runs after LateUpdate
//   Graphics     Graphic (base: colour, alpha, material, raycastTarget), Image (Sprite, fill,
//                native size, hitAlphaThreshold), RawImage (Texture, uvRect), Text (kept verbatim,
//                rich-text tags included), PolyLine; AlphaMask (a picture's alpha); SpriteRenderer
//                for world objects (not a UI graphic)
//   Widgets      Selectable (base: interactable), Button (onClick), Toggle and ToggleGroup,
//                Slider, InputField, ScrollRect, EventTrigger (entries per PointerEventType)
//   Masks        RectMask (clips ray casts below it to its rectangle: a scroll view's viewport)
//   Views        RecyclingListView and RecyclingGridView (RecyclingView: item provider, window
//                margin, item count with or without keeping the position, refresh all or one,
//                scroll to start/end/index, per-template pools by name, onContentSizeChanged);
//                SnapScrollView (pages, go to next, re-initialise, onPageSettled)
//   Events       UiEvent<Args...> (bound listeners with per-index switches, runtime listeners);
//                PointerEvent, PointerEventType, PointerReceiver; UiEventSystem (the Input-phase
//                system: ray casts, Down/Up/Click/BeginDrag/Drag/EndDrag/Enter/Exit);
//                PointerInput (pressed/held/released this frame, position, back key)
//   Ray casts    UiRaycaster per canvas (hits top first, UiHit with object and tag);
//                UiEventSystem::RaycastAll and FindRaycaster(canvas name)
//   World        Camera (orthographic size, viewport rect, aspect, screen <-> world, Main);
//                Screen (size, safe area, vsync, sleep time-out); Letterbox; BoxCollider2D,
//                CircleCollider2D, PolygonCollider2D (Collider2D) and Colliders2D point queries
//   Tweens       UiTweens (the tween shortcuts over engine/tween: canvas-group and graphic fades,
//                graphic colour, anchored moves, size delta, width/height, orthographic size)
//
// Conventions
// - Plain configuration is public data members in camelCase (`raycastTarget`, `interactable`,
//   `templates`), so the object-template loader can bind fields by name. State whose change
//   has effects has PascalCase accessors: Get/Set pairs for what tweens animate
//   (CanvasGroup::Alpha/SetAlpha, Graphic::Alpha/SetAlpha and GetColor/SetColor,
//   RectTransform::AnchoredPosition/SetAnchoredPosition, SizeDelta/SetSizeDelta,
//   SetWidth/SetHeight, ScrollRect normalised positions), and value setters that notify
//   (Toggle::SetIsOn, Slider::SetValue, InputField::SetText) beside WithoutNotify forms.
// - Every component type has a stable `kComponentName` (its class name) for the component
//   registry, and derives from engine::Copyable so object templates can be instantiated; Refs
//   into the copied tree are remapped.
// - Per-engine state (screen, cameras, canvases, ray casters, layouts, pointers) lives in an
//   EngineModule made on first use; a fresh engine is a fresh UI.
// - Animation inside the toolkit (the snap view settling) advances in the component's Update on
//   a ClockType of its own; only UiTweens uses the tween library.
// - Colours are engine::Color from the engine core.
#pragma once

#include "engine/ui/AlphaMask.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircleCollider2D.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Colliders2D.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PolyLine.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiTweens.h"
