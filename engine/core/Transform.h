// engine::Transform: the placement of a GameObject (local position, rotation, scale) and the
// world values derived from its parents.
#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

/// Part of every GameObject (GameObject::GetTransform). Positions are in world units, rotations
/// are euler angles in degrees. The engine is 2D: world placement composes position, the z
/// rotation and scale of every parent; x and y rotations are kept and summed but do not move
/// children. Every read computes from the parent chain; nothing is cached.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    /// The parent's transform, or nullptr for a root object.
    Transform* Parent() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    /// World position.
    Vector3 Position() const;
    /// Sets the local position so that the world position becomes `position` (a degenerate
    /// parent scale leaves the affected axes unchanged).
    void SetPosition(Vector3 position);
    /// World rotation: the sum of the local euler angles up the chain, z kept in [0, 360).
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    /// World scale: the product of the local scales up the chain (approximate under rotation).
    Vector3 LossyScale() const;

    /// Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    /// Moves by a world-space offset.
    void Translate(Vector3 offset) { SetPosition(Position() + offset); }

private:
    struct Affine;
    Affine WorldMatrix() const;
    /// The point `w` maps onto `p`; axes that `w` collapses keep `fallback`'s value.
    static Vector3 Unapply(const Affine& w, Vector3 p, Vector3 fallback);

    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
