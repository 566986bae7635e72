// engine::Copyable<T, Base>: gives a component type the Clone that Instantiate needs, by copy
// construction.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

/// `class Spinner : public engine::Copyable<Spinner> { ... };` or, below another component base,
/// `class Panel : public engine::Copyable<Panel, CanvasGroupControl> { ... };`. The copy is made
/// with T's copy constructor: fields are copied as they stand, then the engine points every Ref
/// into the copied tree at its copy (see Ref).
template <class T, class Base = Component>
class Copyable : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace engine
