// The scene shader bodies. Light is worked out per vertex (the parts are flat-faced boxes
// and smooth round shapes, where that looks the same and saves the software rasteriser
// most of its fragment work); fog is per fragment, as big floor triangles need.
#include "host/desktop/scene_shaders.hpp"

namespace qf {

namespace {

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

const char* const kVertex = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec4 vColor;
out vec3 vWorld;
out float vFloor;  // 1 on the upward faces of big parts (floors, platforms), else 0
out vec2 vPatternAt;  // metres on the face for its pattern: along it and up it; x and z if it faces up
out float vPattern;   // iSurface

// Parts no bigger than this in any axis (metres) are a character's, a weapon's or a prop's:
// they get the rim light that sets them off from the level behind them.
const float kSmallPart = 1.2;
const vec3 kRimColor = vec3(1.0, 0.95, 0.85);

void main() {
    vec3 world = iPosition + rotateByQuat(iRotation, iScale * aPosition);
    // Normals scale by the inverse of the part's scale (the renderer keeps it non-zero).
    vec3 normal = normalize(rotateByQuat(iRotation, aNormal / iScale));
    float diffuse = max(dot(normal, uToLight), 0.0);
    float large = step(kSmallPart, max(iScale.x, max(iScale.y, iScale.z)));
    // A rim on the silhouette of small parts: dark enemies on a dark level still stand out.
    float facing = max(dot(normal, normalize(uCameraPosition - world)), 0.0);
    float rim = (1.0 - large) * 0.45 * pow(1.0 - facing, 2.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse) + kRimColor * rim, iColor.a);
    vWorld = world;
    vFloor = large * step(0.7, normal.y);
    vec2 along = vec2(-normal.z, normal.x);
    along /= max(length(along), 1e-4);
    vPatternAt = abs(normal.y) > 0.7 ? world.xz : vec2(dot(world.xz, along), world.y);
    vPattern = iSurface;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The outline shell: the part grown by a constant number of pixels on every side, drawn
// with its front faces culled, so only the rim around the part's silhouette shows.
const char* const kOutlineVertex = R"(
uniform float uOutlinePerMetre;  // outline width in metres per metre of distance

out vec4 vColor;
out vec3 vWorld;

void main() {
    float grow = 2.0 * uOutlinePerMetre * length(iPosition - uCameraPosition);
    vec3 world = iPosition + rotateByQuat(iRotation, (abs(iScale) + vec3(grow)) * sign(iScale) * aPosition);
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kFogPart = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogEnd;
uniform float uFogScale;

float viewDistance() { return length(vWorld - uCameraPosition); }

vec3 fogged(vec3 colour, float distance) {
    float keep = clamp((uFogEnd - distance) * uFogScale, 0.0, 1.0);
    return mix(uFogColor, colour, keep);
}
)";

const char* const kLitMain = R"(
in float vFloor;
in vec2 vPatternAt;
in float vPattern;

// Unpatterned floors get a faint 2 m checker in world space, so the ground shows distance
// and slope instead of one flat colour.
float checker(vec3 p) {
    vec3 cell = floor(p * 0.5 + 0.001);
    return mod(cell.x + cell.y + cell.z, 2.0);
}

// 0..1, scattered from cell to cell: a few multiplies and fract()s, no sine, which costs
// the software rasteriser a long polynomial per pixel.
float cellTone(vec2 cell) {
    vec3 p = fract(vec3(cell.xyx) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// A surface pattern's shade at p (see vPatternAt), `far` metres from the camera: a tone per
// cell around 1 and darker joints, which fade out with distance before they shrink under a
// pixel and shimmer. Cells are (width, height) metres, rows shifted by `shift` of a cell;
// joints are fractions of a cell (a negative one: none).
float patternShade(float kind, vec2 p, float far) {
    vec2 cellSize = vec2(2.0, 2.0);  // tiles
    vec2 joint = vec2(0.025, 0.025);
    float shift = 0.0;
    float fade = 45.0;
    if (kind > 1.5) {  // bricks
        cellSize = vec2(0.9, 0.45); joint = vec2(0.05, 0.1); shift = 0.5; fade = 22.0;
    }
    if (kind > 2.5) {  // planks
        cellSize = vec2(2.4, 0.3); joint = vec2(0.015, 0.12); shift = 0.37; fade = 18.0;
    }
    if (kind > 3.5) {  // ribs
        cellSize = vec2(0.3, 1000.0); joint = vec2(0.25, -1.0); shift = 0.0; fade = 25.0;
    }
    vec2 q = p / cellSize;
    q.x += shift * floor(q.y);
    vec2 cell = floor(q);
    vec2 f = q - cell;
    float inJoint = max(step(f.x, joint.x), step(f.y, joint.y)) * clamp(2.0 - far / fade, 0.0, 1.0);
    return mix(0.92 + 0.16 * cellTone(cell), 0.72, inJoint);
}

void main() {
    float far = viewDistance();
    // A real branch, not a select: the software rasteriser skips the side no pixel of a block takes.
    float shade;
    if (vPattern > 0.5) {
        shade = patternShade(vPattern, vPatternAt, far);
    } else {
        shade = mix(1.0, 0.9 + 0.1 * checker(vWorld), vFloor);
    }
    fragColor = vec4(fogged(vColor.rgb * shade, far), vColor.a);
}
)";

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

// Fog thins the outline only halfway, so an enemy far into the fog keeps its silhouette.
const char* const kOutlineMain = R"(
uniform vec3 uOutlineColor;

void main() {
    fragColor = vec4(mix(fogged(uOutlineColor, viewDistance()), uOutlineColor, 0.5), 1.0);
}
)";

const char* const kUnlitFragment = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

void main() {
    fragColor = vColor;
}
)";

}  // namespace

SceneShaderSource litShaderSource() {
    return {"scene lit", std::string(kInstance) + kVertex, std::string(kFogPart) + kLitMain};
}

SceneShaderSource dissolveShaderSource() {
    return {"scene dissolve", std::string(kInstance) + kVertex, std::string(kFogPart) + kDissolveMain};
}

SceneShaderSource unlitShaderSource() { return {"scene unlit", std::string(kInstance) + kVertex, kUnlitFragment}; }

SceneShaderSource outlineShaderSource() {
    return {"scene outline", std::string(kInstance) + kOutlineVertex, std::string(kFogPart) + kOutlineMain};
}

}  // namespace qf
