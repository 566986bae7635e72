// Following a skeleton bone.
#include "engine/media/BoneFollower.h"

#include "engine/core/GameObject.h"

namespace engine {

// Each Follow reads the bone's pose by name from the skeleton's state, carries it through the
// skeleton object's transform and writes the chosen parts to this object. Nothing is cached
// between calls, so a changed bone or skeleton counts from the next one.
void BoneFollower::Reset() {
    skeletonRenderer = nullptr;
    boneName.clear();
}

bool BoneFollower::Valid() const {
    const SkeletonRenderer* skeleton = skeletonRenderer.Get();
    return skeleton != nullptr && skeleton->State().BoneWorldPosition(boneName).has_value();
}

bool BoneFollower::SetBone(const std::string& name) {
    boneName = name;
    return Valid();
}

void BoneFollower::Follow() {
    SkeletonRenderer* skeleton = skeletonRenderer.Get();
    if (skeleton == nullptr) return;
    auto bone = skeleton->State().BoneWorldPosition(boneName);
    auto rotation = skeleton->State().BoneWorldRotation(boneName);
    // Both lookups must succeed before anything is written, so the object is never half placed.
    if (!bone || !rotation) return;
    const bool flip = followSkeletonFlip && skeleton->FlipX();
    const Transform& skeletonTransform = skeleton->GetTransform();
    Transform& own = GetTransform();
    const Vector3 onBone = skeletonTransform.TransformPoint(Vector3{flip ? -bone->x : bone->x, bone->y, 0.0f});
    Vector3 position = own.Position();
    if (followXYPosition) {
        position.x = onBone.x;
        position.y = onBone.y;
    }
    if (followZPosition) position.z = onBone.z;
    own.SetPosition(position);
    if (followBoneRotation) {
        Vector3 euler = own.EulerAngles();
        // Only z is replaced. With the skeleton at 10 degrees and the bone at 30, the result is
        // 40, or -20 when flipped.
        euler.z = skeletonTransform.EulerAngles().z + (flip ? -*rotation : *rotation);
        own.SetEulerAngles(euler);
    }
    if (followLocalScale) own.SetLocalScale(skeletonTransform.LocalScale());
}

}  // namespace engine
