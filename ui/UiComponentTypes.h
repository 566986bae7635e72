// The game UI's component types as template and scene files hold them, and the field helpers the
// game's other registrations share (panels, eases, curves, fixed arrays of references).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Registers the game UI's components (ui/) with the component registry under their class names,
/// with the fields the screens' files set and the operations their controls bind: the panel base
/// and its panels, the buttons and their behaviours, the goods icons and the reward popups, the
/// character figures and illustrations, the animated widgets, the screen helpers, the sound
/// components and the developer checks of the loading overlay and the asset loader. The
/// process-wide managers (message box, tooltip, sound channels, overlay, default materials) are
/// made by code and are not among them. Registers the engine's media components first. Call
/// before files holding them are read; calling it again does nothing.
void RegisterUiComponentTypes();

/// An ease code of a file (0 to 35, the tween layer's list); any other code gives Linear.
engine::Ease EaseFromCode(std::int32_t code);

/// The panel base's fields ("closewithdeactivate", "cg", "audioclip_Open", "audioclip_Close",
/// "disablebackbutton") and its four operations ("Open", "Close", "ImmediateltyOpen",
/// "ImmediateltyClose"), for a type derived from CanvasGroupControl.
template <class T>
engine::ComponentTypeBuilder<T>& PanelFields(engine::ComponentTypeBuilder<T>& type) {
    return type.Field("closewithdeactivate", &CanvasGroupControl::closewithdeactivate)
        .Field("cg", &CanvasGroupControl::cg)
        .Field("audioclip_Open", &CanvasGroupControl::audioclip_Open, std::string("PopOutOpen"))
        .Field("audioclip_Close", &CanvasGroupControl::audioclip_Close, std::string("PopOutClose"))
        .Field("disablebackbutton", &CanvasGroupControl::disablebackbutton)
        .Operation("Open", static_cast<void (T::*)()>(&CanvasGroupControl::Open))
        .Operation("Close", static_cast<void (T::*)()>(&CanvasGroupControl::Close))
        .Operation("ImmediateltyOpen", static_cast<void (T::*)()>(&CanvasGroupControl::ImmediateltyOpen))
        .Operation("ImmediateltyClose", static_cast<void (T::*)()>(&CanvasGroupControl::ImmediateltyClose));
}

/// An ease field written as its code (see EaseFromCode), `fallback` when a file leaves it out.
template <class T, class Owner>
engine::ComponentTypeBuilder<T>& EaseField(engine::ComponentTypeBuilder<T>& type, std::string name,
                                           engine::Ease Owner::*member, engine::Ease fallback) {
    return type.template Setter<std::int32_t>(
        std::move(name), [member](T& component, std::int32_t code) { component.*member = EaseFromCode(code); },
        static_cast<std::int32_t>(fallback));
}

/// A curve field written as a curve asset ({"asset": "GUI/Curves/PopupScale.asset"}); none, or
/// left out, gives an empty curve.
template <class T, class Owner>
engine::ComponentTypeBuilder<T>& CurveField(engine::ComponentTypeBuilder<T>& type, std::string name,
                                            engine::Curve Owner::*member) {
    return type.template Setter<std::shared_ptr<const engine::Curve>>(
        std::move(name), [member](T& component, std::shared_ptr<const engine::Curve> curve) {
            component.*member = curve ? *curve : engine::Curve();
        });
}

/// A fixed array written as a list: entries past the list keep their initial values, entries past
/// the array are left out.
template <class T, class Owner, class V, std::size_t N>
engine::ComponentTypeBuilder<T>& ArrayField(engine::ComponentTypeBuilder<T>& type, std::string name,
                                            std::array<V, N> Owner::*member) {
    return type.template Setter<std::vector<V>>(std::move(name), [member](T& component, const std::vector<V>& list) {
        auto& slots = component.*member;
        for (std::size_t i = 0; i < N && i < list.size(); ++i) slots[i] = list[i];
    });
}

}  // namespace plumvale
