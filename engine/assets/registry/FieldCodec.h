// engine::FieldCodec<V>: how a component field of C++ type V is written in template and scene
// files, read from them and set on a built component.
//
// Supported field types and their file forms:
//   bool                      true / false
//   std::int32_t, int64_t     a whole number within range
//   float                     a number
//   std::string               a text (null reads as empty)
//   an enumeration            its number
//   Vector2, Vector3          [x, y] / [x, y, z]
//   Color                     [r, g, b] or [r, g, b, a], channels 0 to 1
//   Ref<GameObject>           null or { "object": "Root/Panel" }: an object of the same file
//   Ref<T> (T a component     null or { "object": "Root/Panel", "component": "Spinner" }: a
//     type or interface)        component of that object, "component" naming its registered type
//                               (may be left out: the object's first component that is a T)
//   either Ref, of a scene    { "scene": "Canvas/Panel" } (with "component" for a Ref<T>): an
//                               object of the loaded scenes, looked up each time the file is built
//                               (inactive ones too; the first name any object, the rest its
//                               children); none, with a warning, when no loaded scene has it
//   std::shared_ptr<A>        null or { "asset": "GUI/Icons/Gold_1.png" }: an asset of type A,
//     (A a loadable type)       loaded with the file and kept with it
//   std::function<void()>     { "object": "Root/Panel", "component": "Panel", "operation":
//                               "Close", "argument": 1 }: a registered operation of a component
//                               of the same file, with its fixed argument if it takes one
//   BoundCall                 the same, with its name "Panel.Close" (for UI events' Bind)
//   std::vector<V>            a list of V's form (null reads as empty)
// Objects are named by path: names from the file's root object down, "/" between them.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/registry/ComponentType.h"
#include "engine/assets/registry/TemplateContext.h"
#include "engine/assets/registry/detail/JsonFields.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StrictJson.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// Specialised for every supported field type (see the table above); an unsupported type does
/// not compile. Each has: `Stored` (what the read file keeps), `TypeName()`, `Read(value,
/// context)`, `Resolve(stored, build)` and `Describe(value)` (a value in file form).
template <class V>
struct FieldCodec;

namespace detail {

// Reads a reference record's members, refusing others.
std::string ReadReferencePath(const nlohmann::json& value, bool allowComponent);
std::string ReadOptionalText(const nlohmann::json& value, const char* member);
// A scene reference's path ("scene"), or empty for a reference to the file's own object.
std::string ReadScenePath(const nlohmann::json& value, bool allowComponent);
// The registered type a scene reference names, checked to be a `wanted`; none when it names none.
const ComponentType* ReadSceneComponentType(const nlohmann::json& value,
                                            const std::function<bool(const ComponentType&)>& accepts,
                                            const std::string& wanted);
// The object of the loaded scenes at a scene reference's path; none (warned) when there is none.
GameObject* FindSceneObject(const std::string& path);
// Of `object`'s components, the first of `type` (when given) that `accepts`; none (warned) else.
Component* FindSceneComponent(GameObject& object, const std::string& path, const ComponentType* type,
                              const std::function<bool(Component&)>& accepts);

template <class V>
struct PlainCodec {
    using Stored = V;
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) {
        V out{};
        strict_json::Read(value, out);
        return out;
    }
    static V Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const V& value) {
        if constexpr (std::is_enum_v<V>) {
            return static_cast<std::underlying_type_t<V>>(value);
        } else {
            return value;
        }
    }
};

}  // namespace detail

template <>
struct FieldCodec<bool> : detail::PlainCodec<bool> {
    static std::string TypeName() { return "bool"; }
};
template <>
struct FieldCodec<std::int32_t> : detail::PlainCodec<std::int32_t> {
    static std::string TypeName() { return "int"; }
};
template <>
struct FieldCodec<std::int64_t> : detail::PlainCodec<std::int64_t> {
    static std::string TypeName() { return "int64"; }
};
template <>
struct FieldCodec<float> : detail::PlainCodec<float> {
    static std::string TypeName() { return "float"; }
};
template <>
struct FieldCodec<std::string> : detail::PlainCodec<std::string> {
    static std::string TypeName() { return "text"; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : detail::PlainCodec<E> {
    static std::string TypeName() { return "enum " + engine::TypeName<E>(); }
};

template <>
struct FieldCodec<Vector2> {
    using Stored = Vector2;
    static std::string TypeName() { return "Vector2"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) { return detail::ReadVector2(value); }
    static Vector2 Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    using Stored = Vector3;
    static std::string TypeName() { return "Vector3"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) { return detail::ReadVector3(value); }
    static Vector3 Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
    using Stored = Color;
    static std::string TypeName() { return "Color"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) { return detail::ReadColor(value); }
    static Color Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    struct Stored {
        /// The object's index in the file; -1 for none or a scene's object.
        int node = -1;
        std::string scenePath;
    };
    static std::string TypeName() { return "Ref<GameObject>"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        if (value.is_null()) return {};
        if (std::string scene = detail::ReadScenePath(value, false); !scene.empty()) return {-1, std::move(scene)};
        return {context.ObjectAt(detail::ReadReferencePath(value, false)), {}};
    }
    static Ref<GameObject> Resolve(const Stored& stored, const TemplateBuildContext& build) {
        if (!stored.scenePath.empty()) {
            GameObject* object = detail::FindSceneObject(stored.scenePath);
            return object != nullptr ? Ref<GameObject>(*object) : Ref<GameObject>();
        }
        return stored.node < 0 ? Ref<GameObject>() : Ref<GameObject>(build.ObjectAt(stored.node));
    }
    static nlohmann::json Describe(const Ref<GameObject>&) { return nullptr; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    using Stored = ComponentSlot;
    static std::string TypeName() { return "Ref<" + engine::TypeName<T>() + ">"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        if (value.is_null()) return {};
        auto accepts = [](const ComponentType& type) { return type.IsA<T>(); };
        if (std::string scene = detail::ReadScenePath(value, true); !scene.empty()) {
            Stored stored;
            stored.scenePath = std::move(scene);
            stored.sceneType = detail::ReadSceneComponentType(value, accepts, engine::TypeName<T>());
            return stored;
        }
        std::string path = detail::ReadReferencePath(value, true);
        return context.ComponentAt(path, detail::ReadOptionalText(value, "component"), accepts, engine::TypeName<T>());
    }
    static Ref<T> Resolve(const Stored& stored, const TemplateBuildContext& build) {
        if (!stored.scenePath.empty()) {
            GameObject* object = detail::FindSceneObject(stored.scenePath);
            Component* component =
                object == nullptr
                    ? nullptr
                    : detail::FindSceneComponent(*object, stored.scenePath, stored.sceneType,
                                                 [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
            return component != nullptr ? Ref<T>::FromObject(*component, dynamic_cast<T*>(component)) : Ref<T>();
        }
        if (stored.node < 0) return {};
        Component* component = build.ComponentAt(stored);
        return Ref<T>::FromObject(*component, dynamic_cast<T*>(component));
    }
    static nlohmann::json Describe(const Ref<T>&) { return nullptr; }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    using Asset = std::remove_cv_t<A>;
    static_assert(!std::is_void_v<Asset>, "an asset field names its asset type");
    using Stored = std::shared_ptr<A>;
    static std::string TypeName() { return "asset " + engine::TypeName<Asset>(); }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        if (value.is_null()) return nullptr;
        detail::CheckKnownMembers(value, {"asset"});
        std::string address;
        strict_json::ReadField(value, "asset", address);
        std::shared_ptr<void> object = context.AssetAt(address, std::type_index(typeid(Asset)));
        return std::static_pointer_cast<A>(std::static_pointer_cast<Asset>(object));
    }
    static std::shared_ptr<A> Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const std::shared_ptr<A>&) { return nullptr; }
};

namespace detail {
struct StoredCall {
    ComponentSlot slot;
    const OperationBinding* operation = nullptr;
    std::any argument;
    /// "<registered type>.<operation>".
    std::string name;
};
StoredCall ReadCall(const nlohmann::json& value, TemplateReadContext& context);
}  // namespace detail

template <>
struct FieldCodec<std::function<void()>> {
    using Stored = detail::StoredCall;
    static std::string TypeName() { return "call"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        return detail::ReadCall(value, context);
    }
    /// A call that does nothing once its component is gone.
    static std::function<void()> Resolve(const Stored& stored, const TemplateBuildContext& build) {
        Component* component = build.ComponentAt(stored.slot);
        Ref<Component> target(component);
        const detail::OperationBinding* operation = stored.operation;
        std::any argument = stored.argument;
        return [target, operation, argument] {
            if (Component* live = target.Get()) operation->invoke(*live, argument);
        };
    }
    static nlohmann::json Describe(const std::function<void()>&) { return nullptr; }
};

/// A call bound by a file, with its name ("Panel.Close"): what UI events take (UiEvent::Bind).
struct BoundCall {
    std::string name;
    std::function<void()> call;
};

template <>
struct FieldCodec<BoundCall> {
    using Stored = detail::StoredCall;
    static std::string TypeName() { return "named call"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        return detail::ReadCall(value, context);
    }
    static BoundCall Resolve(const Stored& stored, const TemplateBuildContext& build) {
        return BoundCall{stored.name, FieldCodec<std::function<void()>>::Resolve(stored, build)};
    }
    static nlohmann::json Describe(const BoundCall&) { return nullptr; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Item = FieldCodec<V>;
    using Stored = std::vector<typename Item::Stored>;
    static std::string TypeName() { return "list<" + Item::TypeName() + ">"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        Stored out;
        if (value.is_null()) return out;
        if (!value.is_array()) strict_json::Fail(value, "a list");
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                out.push_back(Item::Read(value[i], context));
            } catch (const nlohmann::json::exception& e) {
                strict_json::Rethrow("[" + std::to_string(i) + "]", e);
            }
        }
        return out;
    }
    static std::vector<V> Resolve(const Stored& stored, const TemplateBuildContext& build) {
        std::vector<V> out;
        out.reserve(stored.size());
        for (const auto& item : stored) out.push_back(Item::Resolve(item, build));
        return out;
    }
    static nlohmann::json Describe(const std::vector<V>& values) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& value : values) out.push_back(Item::Describe(value));
        return out;
    }
};

}  // namespace engine
