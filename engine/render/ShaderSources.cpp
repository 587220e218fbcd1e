// GLSL for meshes, shadows, blob shadows, billboards and the overlay. Written to compile unchanged as
// GLSL ES 3.00 once the version line is swapped: explicit precisions, no geometry stages, no fixed function.
#include "engine/render/ShaderSources.h"

namespace ShaderSources {

// Holds GLSL bodies in vertex and fragment pairs, where the outs of one must match the ins of the
// other by name and type. Defines placed before the mesh pair choose its path, while the blob,
// billboard and overlay pairs have one path each. Attribute locations are fixed in the text, so
// vertex layouts must use the same numbers. In the mesh outline, the push is multiplied by w to
// cancel the perspective divide: at w 10 a width of 0.004 adds 0.04, which divides back to 0.004.
// A normal facing straight along the view has no screen direction and is not pushed.
const std::string_view kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;

uniform mat4 uViewProj;
uniform vec4 uUvTransform;    // xy scale, zw offset
uniform vec2 uOutlineWidth;   // outline half-width in normalised device units, per axis

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Cofactor matrix: the inverse transpose up to scale, so non-uniform scale keeps normals right;
    // the determinant's sign undoes the flip a mirroring scale would give.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cross(m[1], m[2]));
    vec3 n = cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0);
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * world;
#ifdef OUTLINE
    // Inverted hull: push the back faces out along the screen-space normal by a fixed pixel width.
    vec4 clipNormal = uViewProj * vec4(n, 0.0);
    float len = length(clipNormal.xy);
    vec2 dir = len > 1e-6 ? clipNormal.xy / len : vec2(0.0);
    gl_Position.xy += dir * uOutlineWidth * gl_Position.w;
#endif
}
)";

// The cofactor matrix leaves normals at any length, so they are normalised before lighting and
// before the shadow offset, which is in world units. Back faces flip the normal first. Points
// outside the shadow map count as lit. Wrapped diffuse gives 0.3 / 1.3, about 0.23, at right
// angles to the light and reaches zero at a dot product of -0.3, so the step keeps highlights off
// faces turned away. The shoulder starts with slope 1, leaving no seam at 0.8, and maps 1.0 to
// about 0.93. Emission is added after it and so is not compressed.
const std::string_view kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;   // world to shadow-map coordinates (0..1 in x, y and depth)
uniform vec4 uShadowParams;   // x strength 0..1 (0 = none), y normal offset (world units),
                              // z, w distance from the camera where shadows start and finish fading
uniform vec2 uShadowTexel;    // one shadow-map texel in map coordinates
uniform vec3 uToLight;        // unit vector toward the light
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uOpaque;        // 1 forces alpha to 1

layout(location = 0) out vec4 oColor;

#ifdef LIT
float ShadowLight(vec3 n) {
    if (uShadowParams.x <= 0.0) return 1.0;
    vec4 s = uShadowMatrix * vec4(vWorldPos + n * uShadowParams.y, 1.0);
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Four bilinear compares: a soft 4x4-texel edge for the price of four samples.
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-0.75, -0.75) * uShadowTexel, s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.75, -0.75) * uShadowTexel, s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(-0.75, 0.75) * uShadowTexel, s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.75, 0.75) * uShadowTexel, s.z));
    lit *= 0.25;
    float dist = distance(vWorldPos, uCameraPos);
    float fade = clamp((dist - uShadowParams.z) / max(uShadowParams.w - uShadowParams.z, 1e-3), 0.0, 1.0);
    return 1.0 - uShadowParams.x * (1.0 - lit) * (1.0 - fade);
}
#endif

void main() {
#ifdef DEPTH_ONLY
    oColor = vec4(1.0);
#elif defined(OUTLINE)
    oColor = vec4(vColor.rgb, 1.0);
#else
    vec4 tex = texture(uTexture, vUv);
    vec4 base = vColor * tex;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    float ndl = dot(n, uToLight);
    // Wrapped diffuse: the terminator softens, as on a painted toy.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float shadow = ShadowLight(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base.rgb * (ambient + uLightColor * diffuse * shadow);
    vec3 halfway = normalize(uToLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.2 * shadow * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
    color += uLightColor * specular + mix(base.rgb, vec3(1.0), 0.5) * rim * (0.4 + 0.6 * shadow);
    // A soft shoulder above 0.8: bright sunlit colours saturate gently instead of clipping to white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    color += vEmission;
#else
    vec3 color = base.rgb + vEmission;
#endif
    oColor = vec4(color, mix(base.a, 1.0, uOpaque));
#endif
}
)";

// The corner's y moves along world z and height stays at the centre's, so the disc is level
// whatever the ground does. With centre (2, 0, 3) and radius 0.5, corner (1, -1) lands at (2.5, 0,
// 2.5). The unscaled corner is passed on so that length 1 is the rim for any radius.
const std::string_view kBlobVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;   // -1..1 on the ground plane
layout(location = 1) in vec4 iDisc;     // centre xyz, radius
layout(location = 2) in vec4 iShade;    // x opacity
uniform mat4 uViewProj;
out vec2 vLocal;
out float vOpacity;
void main() {
    vLocal = aCorner;
    vOpacity = iShade.x;
    gl_Position = uViewProj * vec4(iDisc.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iDisc.w, 1.0);
}
)";

const std::string_view kBlobFragment = R"(
precision highp float;
in vec2 vLocal;
in float vOpacity;
layout(location = 0) out vec4 oColor;
void main() {
    float r = length(vLocal);
    float a = 1.0 - smoothstep(0.2, 1.0, r);
    oColor = vec4(0.06, 0.06, 0.14, a * a * vOpacity);
}
)";

// Size is applied before roll; the other order would skew a quad that is not square. A 2 by 1 quad
// has its upper right corner at (1, 0.5), and a quarter turn takes it to (-0.5, 1). The camera
// axes must be unit length or they would rescale the quad. Texture coordinates come from the
// unturned corner, so the image rolls with the quad.
const std::string_view kBillboardVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;       // -0.5..0.5
layout(location = 1) in vec4 iCenterRoll;   // centre xyz, roll in radians
layout(location = 2) in vec4 iSize;         // width, height
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 c = aCorner * iSize.xy;
    float s = sin(iCenterRoll.w), k = cos(iCenterRoll.w);
    vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
    vec3 world = iCenterRoll.xyz + uCameraRight * r.x + uCameraUp * r.y;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The texture is sampled even when uRound is 1, so a white one must be bound for the dot to show
// the plain vertex colour. The dot is solid to 0.55 of the half-size, at half alpha by 0.775 and
// gone at the edge. Distance is measured in texture coordinates, so a quad that is not square
// gives an ellipse.
const std::string_view kBillboardFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uRound;   // 1 without a texture: a soft round dot
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float r = length(vUv * 2.0 - 1.0);
    c.a *= mix(1.0, 1.0 - smoothstep(0.55, 1.0, r), uRound);
    oColor = c;
}
)";

// Pixels map to -1..1: on a 960-pixel-high screen, y 240 becomes -0.5. All quads get the same
// depth, so draw order has to decide which is on top. Flat outputs take their value from one
// vertex of a triangle, so all the vertices of a quad must carry the same clip rectangle and mode.
const std::string_view kOverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;   // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;       // min x, min y, max x, max y in pixels
layout(location = 4) in float aMode;      // 0 flat, 1 textured, 2 alpha coverage
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
flat out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts from the framebuffer's bottom left, so the clip test matches the vertex
// positions only when the viewport starts there and has uScreenSize. The maximum is exclusive: a
// clip from 10 to 20 keeps pixel centres 10.5 to 19.5, ten pixels, and adjoining rectangles share
// none. Modes are compared at midpoints because they arrive as floats. Mode 2 takes only alpha
// from the texture, leaving the colour to the vertex.
const std::string_view kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
flat in float vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x >= vClip.z || p.y >= vClip.w) discard;
    vec4 c = vColor;
    if (vMode > 1.5) {
        c.a *= texture(uTexture, vUv).a;
    } else if (vMode > 0.5) {
        c *= texture(uTexture, vUv);
    }
    oColor = c;
}
)";

}  // namespace ShaderSources
