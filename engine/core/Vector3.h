// A three-component float vector: positions, euler angles (degrees) and scales of transforms.
#pragma once

#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

// Three-component counterpart of Vector2, with the same value semantics and the same split between
// new results and in-place changes. A Vector2 widens implicitly, so it can be passed wherever a
// Vector3 is taken, while the way back must be spelled out. Transform uses it for positions, euler
// angles and scales alike, so nothing in the type tells these apart.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets two-argument braces such as {3, 4} build a point in the z = 0 plane.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    /// Widens a plane vector with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's own

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    /// Drops z.
    constexpr Vector2 XY() const { return {x, y}; }
    // Explicit because z is lost; an implicit conversion would let a Vector3 slip silently into
    // Vector2 parameters.
    constexpr explicit operator Vector2() const { return {x, y}; }

    // A Vector2 on the right widens first, so adding one leaves z as it was.
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Exact component equality; use Approximately for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // The length includes z, so (3, 4, 0) gives (0.6, 0.8, 0), but a nonzero z shortens the x
        // and y parts. Lengths up to 1e-5 give zero.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// Linear interpolation with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        // Components blend independently, with no wrapping for angles: halfway between 350 and 10
        // degrees is 180, not 0.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Multiplies axis by axis, which is how Transform::LossyScale accumulates the scales of its
    // parents.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-5f) {
        return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon;
    }
};

// Allows the scalar on the left, which a member operator cannot offer.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
