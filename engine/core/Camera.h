// Cameras and the light: plain scene data the renderer reads each frame.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <memory>

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.55f, 0.78f, 0.93f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Cameras draw in increasing depth order.
    float depth = 0;
    /// Layers this camera draws (bit per layer).
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled camera tagged "MainCamera" in the loaded scenes.
    static Camera* main();

    /// Point on screen (pixels, origin bottom-left) for a world point; z is the distance in front.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Ray origin and direction through a screen point (pixels, origin bottom-left).
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;
    Matrix4x4 projectionMatrix(float aspect) const { return projectionMatrix(aspect, farClipPlane); }
    /// The projection with its far plane moved to `farPlane` (a slice of the view, as the shadows reach).
    Matrix4x4 projectionMatrix(float aspect, float farPlane) const;
    Matrix4x4 worldToCameraMatrix() const;
};

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    /// Light that reaches every surface, whatever its facing.
    inline static Color ambient{0.45f, 0.47f, 0.55f, 1};
    bool shadows = true;
};

/// Size of the drawing surface in pixels and its density.
class Screen {
public:
    inline static int width = 540;
    inline static int height = 960;
    /// Dots per inch; density = dpi / 160.
    inline static float dpi = 160;
    static float density() { return dpi / 160.0f; }
};
