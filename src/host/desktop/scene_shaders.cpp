// The scene shader bodies. Light is worked out per vertex (the parts are flat-faced boxes
// and smooth round shapes, where that looks the same and saves the software rasteriser
// most of its fragment work); fog is per fragment on big parts, as big floor triangles
// need, and per vertex on small ones and outlines.
#include "host/desktop/scene_shaders.hpp"

#include <string>

namespace qf {

namespace {

// Goes first in each vertex stage, since the bodies after it use these inputs, uniforms and the
// rotation helper. Locations 0 and 1 come from the mesh, and 2 to 6 must match
// instance_attributes. rotateByQuat expects a unit quaternion: (0, 0, 0.707, 0.707), a quarter
// turn about z, takes (1, 0, 0) to t = (0, 1.414, 0) and so to (0, 1, 0).
const char* const kInstance = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec3 iScale;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iSurface;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;

vec3 rotateByQuat(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
)";

// Needs kFog and SMALL_PART_BELOW ahead of it. A face turned from the light has its diffuse
// clamped to 0 and keeps only the ambient share. The rim grows as a face turns edge-on: a small
// part with facing 0.5 gains 0.45 * 0.25 = 0.11 of kRimColor. Pattern coordinates come from world
// space, so a pattern runs on across neighbouring parts; a wall with normal (1, 0, 0) has along =
// (0, 1) and is measured by world z and height. The 1e-4 floor avoids dividing by zero when the
// normal is vertical.
const char* const kVertex = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec4 vColor;
out vec3 vWorld;
out float vFloor;  // 1 on the upward faces of big parts (floors, platforms), else 0
out vec2 vPatternAt;  // metres on the face for its pattern: along it and up it; x and z if it faces up

// Small parts (see kSmallPartBelow) get the rim light that sets them off from the level
// behind them.
const vec3 kRimColor = vec3(1.0, 0.95, 0.85);

void main() {
    vec3 world = iPosition + rotateByQuat(iRotation, iScale * aPosition);
    // Normals scale by the inverse of the part's scale (the renderer keeps it non-zero).
    vec3 normal = normalize(rotateByQuat(iRotation, aNormal / iScale));
    float diffuse = max(dot(normal, uToLight), 0.0);
    float large = step(SMALL_PART_BELOW, max(iScale.x, max(iScale.y, iScale.z)));
    // A rim on the silhouette of small parts: dark enemies on a dark level still stand out.
    float facing = max(dot(normal, normalize(uCameraPosition - world)), 0.0);
    float rim = (1.0 - large) * 0.45 * pow(1.0 - facing, 2.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse) + kRimColor * rim, iColor.a);
    vWorld = world;
    vFloor = large * step(0.7, normal.y);
    vec2 along = vec2(-normal.z, normal.x);
    along /= max(length(along), 1e-4);
    vPatternAt = abs(normal.y) > 0.7 ? world.xz : vec2(dot(world.xz, along), world.y);
#ifdef VERTEX_FOG
    // A small part spans too little distance for the fog to bend across it.
    vColor.rgb = fogged(vColor.rgb, length(world - uCameraPosition));
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The outline shell: the part grown by a constant number of pixels on every side, drawn
// with its front faces culled, so only the rim around the part's silhouette shows.
const char* const kOutlineVertex = R"(
uniform float uOutlinePerMetre;  // outline width in metres per metre of distance

out vec4 vColor;
out vec3 vWorld;

uniform vec3 uOutlineColor;

// Fog thins the outline only halfway, so an enemy far into the fog keeps its silhouette;
// worked out per vertex, as a shell is small beside its distance.
void main() {
    float grow = 2.0 * uOutlinePerMetre * length(iPosition - uCameraPosition);
    vec3 world = iPosition + rotateByQuat(iRotation, (abs(iScale) + vec3(grow)) * sign(iScale) * aPosition);
    vColor = vec4(mix(fogged(uOutlineColor, length(world - uCameraPosition)), uOutlineColor, 0.5), 1.0);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Linear fog, for either stage (the vertex stage declares uCameraPosition itself).
const char* const kFog = R"(
uniform vec3 uFogColor;
uniform float uFogEnd;
uniform float uFogScale;

vec3 fogged(vec3 colour, float distance) {
    float keep = clamp((uFogEnd - distance) * uFogScale, 0.0, 1.0);
    return mix(uFogColor, colour, keep);
}
)";

// Head of the fragment stages that fog per pixel. The distance is taken from the interpolated
// position because interpolated distances go wrong on big triangles: with the camera 2 m above the
// middle of a 40 m edge, both ends are about 20 m away, and blending those would give 20 m in the
// middle too.
const char* const kFogPart = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

uniform vec3 uCameraPosition;

float viewDistance() { return length(vWorld - uCameraPosition); }
)";

// SURFACE picks the shading: 0 plain (a faint checker on the upward faces of big parts), else
// the pattern numbered as SceneFrame::Instance::surface. A program per pattern: the software
// rasteriser runs both sides of a branch wherever the pixels of a block disagree, and the
// pattern's sizes fold into constants.
const char* const kLitMain = R"(
in float vFloor;
in vec2 vPatternAt;

#if SURFACE == 0
// Unpatterned floors get a faint 2 m checker in world space, so the ground shows distance
// and slope instead of one flat colour.
float checker(vec3 p) {
    vec3 cell = floor(p * 0.5 + 0.001);
    return mod(cell.x + cell.y + cell.z, 2.0);
}
#else
// Cells are (width, height) metres, rows shifted by kShift of a cell; joints are fractions
// of a cell (a negative one: none); they fade out from kFade metres on.
#if SURFACE == 1  // tiles
const vec2 kCellSize = vec2(2.0, 2.0);
const vec2 kJoint = vec2(0.025, 0.025);
const float kShift = 0.0;
const float kFade = 45.0;
#elif SURFACE == 2  // bricks
const vec2 kCellSize = vec2(0.9, 0.45);
const vec2 kJoint = vec2(0.05, 0.1);
const float kShift = 0.5;
const float kFade = 22.0;
#elif SURFACE == 3  // planks
const vec2 kCellSize = vec2(2.4, 0.3);
const vec2 kJoint = vec2(0.015, 0.12);
const float kShift = 0.37;
const float kFade = 18.0;
#else  // ribs
const vec2 kCellSize = vec2(0.3, 1000.0);
const vec2 kJoint = vec2(0.25, -1.0);
const float kShift = 0.0;
const float kFade = 25.0;
#endif

// 0..1, scattered from cell to cell: a few multiplies and fract()s, no sine, which costs
// the software rasteriser a long polynomial per pixel.
float cellTone(vec2 cell) {
    vec3 p = fract(vec3(cell.xyx) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// The pattern's shade at p (see vPatternAt), `far` metres from the camera: a tone per cell
// around 1 and darker joints, which fade out with distance before they shrink under a
// pixel and shimmer.
float patternShade(vec2 p, float far) {
    vec2 q = p / kCellSize;
    q.x += kShift * floor(q.y);
    vec2 cell = floor(q);
    vec2 f = q - cell;
    float inJoint = max(step(f.x, kJoint.x), step(f.y, kJoint.y)) * clamp(2.0 - far / kFade, 0.0, 1.0);
    return mix(0.92 + 0.16 * cellTone(cell), 0.72, inJoint);
}
#endif

void main() {
    float far = viewDistance();
#if SURFACE == 0
    float shade = mix(1.0, 0.9 + 0.1 * checker(vWorld), vFloor);
#else
    float shade = patternShade(vPatternAt, far);
#endif
    fragColor = vec4(fogged(vColor.rgb * shade, far), vColor.a);
}
)";

// The noise is sampled in the object's own frame, in cells of 0.25 m, so the holes stay put on it
// as it moves and turns. Its weights add up to 1, keeping value within 0..1, so a power of 1
// discards nothing. With power 0.6 and edge 0.1, a value of 0.7 is discarded, 0.55 shows the
// emission, unfogged, and 0.4 the fogged colour. The hash needs full 32-bit integers, hence highp,
// as GLSL ES fragment stages default to mediump. Cells pass through ivec3 because converting a
// negative float straight to uint is undefined. The 24-bit mask fits a float exactly.
const char* const kDissolveMain = R"(
precision highp int;

uniform vec3 uObjectOrigin;
uniform vec4 uObjectInverseRotation;
uniform vec2 uDissolveOffset;
uniform float uDissolvePower;
uniform float uDissolveEdge;
uniform vec3 uDissolveEmission;

const float kCellsPerMetre = 4.0;

float cellHash(vec3 cell) {
    uvec3 q = uvec3(ivec3(cell));
    uint h = (q.x * 73856093u) ^ (q.y * 19349663u) ^ (q.z * 83492791u);
    h = (h ^ (h >> 13u)) * 1274126177u;
    h = h ^ (h >> 16u);
    return float(h & 16777215u) / 16777215.0;
}

float valueNoise(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = p - cell;
    vec3 w = f * f * (3.0 - 2.0 * f);
    float x00 = mix(cellHash(cell), cellHash(cell + vec3(1, 0, 0)), w.x);
    float x10 = mix(cellHash(cell + vec3(0, 1, 0)), cellHash(cell + vec3(1, 1, 0)), w.x);
    float x01 = mix(cellHash(cell + vec3(0, 0, 1)), cellHash(cell + vec3(1, 0, 1)), w.x);
    float x11 = mix(cellHash(cell + vec3(0, 1, 1)), cellHash(cell + vec3(1, 1, 1)), w.x);
    return mix(mix(x00, x10, w.y), mix(x01, x11, w.y), w.z);
}

vec3 rotateByQuat(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}

void main() {
    vec3 local = rotateByQuat(uObjectInverseRotation, vWorld - uObjectOrigin);
    vec3 p = local * kCellsPerMetre + vec3(uDissolveOffset, 0.0);
    float value = 0.65 * valueNoise(p) + 0.35 * valueNoise(p * 2.7 + vec3(17.0));
    if (value > uDissolvePower) discard;
    float edge = (uDissolveEdge > 0.0 && value >= uDissolvePower - uDissolveEdge) ? 1.0 : 0.0;
    fragColor = vec4(mix(fogged(vColor.rgb, viewDistance()), uDissolveEmission, edge), vColor.a);
}
)";

// For programs whose vertex stage has already finished the colour; any light or fog must be in
// vColor by then.
const char* const kUnlitFragment = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

void main() {
    fragColor = vColor;
}
)";

// The lit vertex stage, its small-part size from the renderer's own constant.
std::string litVertex() {
    // std::to_string writes the limit as 1.200000, with a decimal point, so GLSL reads a float;
    // GLSL ES would not convert an integer for step().
    return std::string(kInstance) + kFog + "#define SMALL_PART_BELOW " + std::to_string(kSmallPartBelow) + "\n" +
           kVertex;
}

}  // namespace

// 0 is plain and 1 to 3 are tiles, bricks and planks; any other number falls through to the ribs.
SceneShaderSource litShaderSource(int surface) {
    const std::string define = "#define SURFACE " + std::to_string(surface) + "\n";
    // SURFACE has to be defined before kLitMain, whose #if lines pick the constants and functions
    // to compile. kLitMain also calls viewDistance() and fogged(), so kFogPart and kFog precede
    // it. The vertex stage is the same for each surface.
    return {"scene lit", litVertex(), define + kFogPart + kFog + kLitMain};
}

SceneShaderSource litVertexFogShaderSource() {
    // The define must precede the vertex body, which tests it at the end of main(). Dropping the
    // fragment checker changes nothing for parts under the limit: their vFloor is 0, which makes
    // the checker's shade 1.
    return {"scene lit small", "#define VERTEX_FOG 1\n" + litVertex(), kUnlitFragment};
}

SceneShaderSource dissolveShaderSource() {
    // Shares the lit vertex stage, but its fragment stage reads neither vFloor nor vPatternAt, so
    // a dissolving part shows no checker or surface pattern. kDissolveMain has its own
    // rotateByQuat because the two stages compile separately.
    return {"scene dissolve", litVertex(), std::string(kFogPart) + kFog + kDissolveMain};
}

SceneShaderSource unlitShaderSource() {
    // VERTEX_FOG stays undefined and the fragment stage adds no fog, so the fog uniforms have no
    // effect here.
    return {"scene unlit", litVertex(), kUnlitFragment};
}

SceneShaderSource outlineShaderSource() {
    // Growth scales with distance to keep the rim's width on screen steady. At 0.002 per metre and
    // 10 m away, grow is 2 * 0.002 * 10 = 0.04, so a 1 m box becomes 1.04 m, 0.02 m more on each
    // side. Growing abs(iScale) and then restoring the sign makes mirrored parts swell outwards
    // too.
    return {"scene outline", std::string(kInstance) + kFog + kOutlineVertex, kUnlitFragment};
}

}  // namespace qf
