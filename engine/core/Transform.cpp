// World placement of transforms: 2D affine composition up the parent chain.
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Computes world placement on demand by walking the parent chain. WorldMatrix turns the local
// position, z rotation and scale into an Affine and multiplies it onto the parent's; Position and
// TransformPoint push points through the result, while SetPosition and InverseTransformPoint go
// backwards through Unapply. In an Affine, x and y map to (a*x + b*y + tx, c*x + d*y + ty), and z
// has its own scale and offset. EulerAngles and LossyScale skip the matrix and fold the local
// values up the chain.
struct Transform::Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;
    double sz = 1.0, tz = 0.0;
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Exact for multiples of 90 degrees so that quarter turns place children exactly.
void SinCos(double degrees, double& s, double& c) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270,
    // where the exact quarter-turn case catches it.
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    if (turns == 0.0) {
        s = 0.0;
        c = 1.0;
        return;
    }
    if (turns == 90.0) {
        s = 1.0;
        c = 0.0;
        return;
    }
    if (turns == 180.0) {
        s = 0.0;
        c = -1.0;
        return;
    }
    if (turns == 270.0) {
        s = -1.0;
        c = 0.0;
        return;
    }
    double r = degrees * kPi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

float Normalize360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

}  // namespace

Vector3 Transform::Unapply(const Affine& w, Vector3 p, Vector3 fallback) {
    Vector3 out = fallback;
    double det = w.a * w.d - w.b * w.c;
    double dx = p.x - w.tx;
    double dy = p.y - w.ty;
    // A zero x or y scale makes the determinant zero, so x and y then both keep the fallback; z is
    // decided separately below.
    if (std::fabs(det) > 1e-12) {
        out.x = static_cast<float>((w.d * dx - w.b * dy) / det);
        out.y = static_cast<float>((-w.c * dx + w.a * dy) / det);
    }
    if (std::fabs(w.sz) > 1e-12) out.z = static_cast<float>((p.z - w.tz) / w.sz);
    return out;
}

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform::Affine Transform::WorldMatrix() const {
    double s = 0.0, c = 1.0;
    SinCos(localEuler_.z, s, c);
    Affine local;
    local.a = c * localScale_.x;
    local.b = -s * localScale_.y;
    local.c = s * localScale_.x;
    local.d = c * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.sz = localScale_.z;
    local.tz = localPosition_.z;
    Transform* parent = Parent();
    if (parent == nullptr) return local;
    // Recursion ends at the root. With a parent at (10, 0) turned 90 degrees, a child at local (1,
    // 0) lands at (10, 1).
    Affine p = parent->WorldMatrix();
    Affine w;
    w.a = p.a * local.a + p.b * local.c;
    w.b = p.a * local.b + p.b * local.d;
    w.c = p.c * local.a + p.d * local.c;
    w.d = p.c * local.b + p.d * local.d;
    w.tx = p.a * local.tx + p.b * local.ty + p.tx;
    w.ty = p.c * local.tx + p.d * local.ty + p.ty;
    w.sz = p.sz * local.sz;
    w.tz = p.sz * local.tz + p.tz;
    return w;
}

Vector3 Transform::Position() const {
    Affine w = WorldMatrix();
    return {static_cast<float>(w.tx), static_cast<float>(w.ty), static_cast<float>(w.tz)};
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Affine w = WorldMatrix();
    return {static_cast<float>(w.a * p.x + w.b * p.y + w.tx), static_cast<float>(w.c * p.x + w.d * p.y + w.ty),
            static_cast<float>(w.sz * p.z + w.tz)};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Unapply(WorldMatrix(), p, Vector3{}); }

void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    if (parent == nullptr) {
        localPosition_ = position;
        return;
    }
    // The local position is expressed in the parent's space, so the parent's matrix is inverted,
    // not this transform's own.
    localPosition_ = Unapply(parent->WorldMatrix(), position, localPosition_);
}

Vector3 Transform::EulerAngles() const {
    Vector3 sum = localEuler_;
    for (Transform* t = Parent(); t != nullptr; t = t->Parent()) sum += t->localEuler_;
    return {Normalize360(sum.x), Normalize360(sum.y), Normalize360(sum.z)};
}

void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* parent = Parent();
    // The difference is stored without wrapping: under a parent at 350, setting z to 10 stores
    // -340, and EulerAngles reads back 10.
    localEuler_ = parent == nullptr ? degrees : degrees - parent->EulerAngles();
}

Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (Transform* t = Parent(); t != nullptr; t = t->Parent()) scale = Vector3::Scale(scale, t->localScale_);
    return scale;
}

}  // namespace engine
