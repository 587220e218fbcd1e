// Camera projection helpers; the engine's view space looks down +z with y up (left-handed).
#include "engine/core/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

Camera* Camera::main() {
    Camera* found = nullptr;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            auto* cam = dynamic_cast<Camera*>(c);
            if (cam && cam->enabled() && cam->gameObject()->CompareTag("MainCamera")) found = cam;
            // Gives false once a match is held, so a later tagged camera cannot replace the first.
            return found == nullptr;
        },
        false);
    return found;
}

Matrix4x4 Camera::projectionMatrix(float aspect, float farPlane) const {
    if (orthographic) {
        // orthographicSize is half the view height: 5 at aspect 0.5 gives a box 10 high and 5
        // wide.
        float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect, nearClipPlane, farPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Rigid inverse of the camera's pose; scale is ignored.
    Matrix4x4 pose = glm::mat4_cast(transform()->rotation());
    // glm matrices are column-major, so index 3 is the translation column.
    pose[3] = Vector4(transform()->position(), 1);
    return glm::inverse(pose);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = projectionMatrix(w / h) * view;
    // In perspective clip.w equals view.z, so a point in the camera's own plane would divide by
    // zero. Points behind the camera pass and come out mirrored, with negative z.
    if (std::abs(clip.w) < 1e-8f) return {0, 0, view.z};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Matrix4x4 inv = glm::inverse(projectionMatrix(w / h) * worldToCameraMatrix());
    // Undoes the mapping in WorldToScreenPoint: x = 135 on a width of 540 gives -0.5.
    Vector2 ndc(screen.x / w * 2 - 1, screen.y / h * 2 - 1);
    // Depths -1 and 1 are the near and far planes only while projectionMatrix uses the NO
    // variants.
    Vector4 nearP = inv * Vector4(ndc, -1, 1);
    Vector4 farP = inv * Vector4(ndc, 1, 1);
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    // The ray starts on the near plane, not at the camera's position.
    origin = a;
    direction = Vec3::Normalized(b - a);
}
