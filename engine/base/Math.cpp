// Vector and rotation maths.
#include "engine/base/Math.h"

#include <glm/gtx/quaternion.hpp>

// Provides colour conversion, scalar easing, vector geometry and quaternion rotations on top of
// glm. The functions hold no state; SmoothDamp carries its speed between calls in the caller's
// velocity argument. Callers give and get angles in degrees, and radians appear only around the
// trigonometry. Euler and EulerAngles rely on the same rotation order, so they must change
// together.
Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // The two lengths are "#RRGGBB" and "#RRGGBBAA"; checking them first keeps the pairwise reads
    // below in bounds.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so the short form is opaque.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue wraps around, so -0.25 becomes 0.75.
    h = h - std::floor(h);
    const float x = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, making x 6; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(x) % 6;
    const float f = x - std::floor(x);
    // p is the lowest channel, q falls across a sector and t rises. Hue 0.5 gives sector 3 with f
    // = 0, so q equals v and the colour is {p, v, v}.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 the difference of 340 becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::Round(float v) {
    return std::nearbyint(v);
}  // default rounding mode: half to even
int Mathf::RoundToInt(float v) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Must be computed before velocity is overwritten, since the new velocity and the output both
    // use it.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Vector3 Vec3::MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = glm::length(d);
    // Stops exactly on the target instead of stepping past it. The zero test guards the division
    // when maxDelta is negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just outside [-1, 1], where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    Vector3 c = Cross(from, to);
    // The sign is positive when the turn from one vector to the other is counter-clockwise about
    // axis by the right-hand rule; a zero cross product leaves it positive.
    return Dot(axis, c) < 0.0f ? -a : a;
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = Dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (Dot(v, normal) / sq);
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Quaternion Quat::Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first: roll about z, then x, then y.
    return qy * qx * qz;
}

namespace {
float Normalize360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 until the next line makes it 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Round tiny negative noise (e.g. -1e-6 -> 359.999999) back to 0.
    if (360.0f - r < 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 Quat::EulerAngles(const Quaternion& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float m12 = m[2][1];
    // In this rotation order, that matrix element is minus the sine of x.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 the y and z turns share one axis and cannot be told apart. The other
    // branch sets z to 0 and gives y the whole turn: (90, 30, 10) comes back as (90, 20, 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Normalize360(x * Mathf::Rad2Deg), Normalize360(y * Mathf::Rad2Deg),
            Normalize360(z * Mathf::Rad2Deg)};
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vec3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (f == Vec3::zero) return identity;
    Vector3 r = Vec3::Cross(Vec3::Normalized(up), f);
    if (Vec3::SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = Vec3::Cross(std::abs(f.y) < 0.99f ? Vec3::up : Vec3::right, f);
    }
    r = Vec3::Normalized(r);
    // up is only a hint; recomputing it from f and r makes the three axes perpendicular.
    Vector3 u = Vec3::Cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation, so flipping the sign blends along the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                     a.z + (bb.z - a.z) * t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle. Close to 1 acos loses precision, so angles
    // below about 0.16 degrees count as 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the goal once Angle reports no difference.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, the fraction is one third.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = Vec3::Normalized(from), t = Vec3::Normalized(to);
    if (f == Vec3::zero || t == Vec3::zero) return identity;
    return glm::rotation(f, t);
}

float Quat::WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // The result lies in (-180, 180]: -190 gives 170, 190 gives -170, and -180 gives 180.
    if (r <= -180.0f) r += 360.0f;
    if (r > 180.0f) r -= 360.0f;
    return r;
}
