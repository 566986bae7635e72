// engine::BoneFollower: keeps an object on one bone of a scene skeleton, copying what it is told
// to copy (position, depth, rotation, scale, the skeleton's flip).
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"

namespace engine {

/// Follows in LateUpdate, after the skeleton has advanced. The bone's skeleton-space position is
/// placed through the skeleton object's transform; with the skeleton flipped in x the position is
/// mirrored and the rotation negated. An unknown bone or no skeleton leaves the object where it
/// is. Main thread only.
class BoneFollower final : public Copyable<BoneFollower> {
public:
    Ref<SkeletonRenderer> skeletonRenderer;
    std::string boneName;
    bool followBoneRotation = true;
    bool followXYPosition = true;
    bool followZPosition = true;
    bool followLocalScale = false;
    bool followSkeletonFlip = true;

    /// Forgets the skeleton and the bone.
    void Reset();
    /// Whether a skeleton is set and it knows the bone.
    bool Valid() const;
    /// Sets the bone; false when the skeleton has no such bone.
    bool SetBone(const std::string& name);
    /// Places the object on the bone now.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace engine
