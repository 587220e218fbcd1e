// GLSL sources of the renderer's programs (bodies without the version line; see ShaderProgram).
#pragma once

#include <string_view>

namespace ShaderSources {
/// Meshes: with LIT, UNLIT, OUTLINE or DEPTH_ONLY defined; instanced (model matrix and colours per instance).
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
/// Soft shadow discs on the ground.
extern const std::string_view kBlobVertex;
extern const std::string_view kBlobFragment;
/// Camera-facing world quads.
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;
/// Screen-space quads in pixels with per-vertex clip rectangles.
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;
}  // namespace ShaderSources
