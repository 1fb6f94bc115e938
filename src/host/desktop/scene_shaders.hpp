#pragma once
// The scene renderer's shader bodies, in the common subset of GLSL 3.30 and GLSL ES 3.00
// (GlProgram adds the version line). All share one instanced vertex input:
// per vertex a unit part's position and normal, per instance a placement and a colour.
#include <string>

#include "host/desktop/gl_api.hpp"

namespace qf {

/// Per-instance vertex attribute locations (after the mesh's own, see mesh_attributes).
namespace instance_attributes {
inline constexpr GLuint kPosition = 2;  ///< vec3: world position of the part's centre
inline constexpr GLuint kScale = 3;     ///< vec3: the part's size in metres
inline constexpr GLuint kRotation = 4;  ///< vec4: world rotation, quaternion x y z w
inline constexpr GLuint kColor = 5;     ///< vec4: material colour with alpha
inline constexpr GLuint kSurface = 6;   ///< float: the surface pattern, 0 plain (SceneFrame::Instance)
}  // namespace instance_attributes

/// A program's name and its two bodies.
struct SceneShaderSource {
    const char* name;
    std::string vertex;
    std::string fragment;
};

/// Parts no bigger than this in any axis (metres) are a character's, a weapon's or a prop's:
/// the lit shader rims them, and plain ones take litVertexFogShaderSource.
inline constexpr float kSmallPartBelow = 1.2f;

/// Lit by one directional light and ambient colour (per vertex), with linear fog per pixel,
/// for parts of one `surface` (SceneFrame::Instance::surface: 0 plain, where big parts get a
/// faint checker on their upward faces, else the pattern shading it per pixel).
/// Uniforms: uViewProjection, uCameraPosition, uToLight, uLightColor, uAmbient, uFogColor,
/// uFogEnd, uFogScale (1 / (end - start)).
SceneShaderSource litShaderSource(int surface);
/// The lit shader for small plain parts: the same picture with the fog worked out per vertex.
SceneShaderSource litVertexFogShaderSource();
/// The lit shader burning away: discards where a noise of the object-space position
/// (uObjectOrigin, uObjectInverseRotation; shifted by uDissolveOffset) is above
/// uDissolvePower, and shows uDissolveEmission within uDissolveEdge below that level.
SceneShaderSource dissolveShaderSource();
/// The instance colour as it is, without light or fog (effects such as the muzzle flash);
/// its light uniforms are set to pass the colour through (ambient 1, light 0).
SceneShaderSource unlitShaderSource();
/// The part grown by uOutlinePerMetre x its distance from uCameraPosition on every side, in
/// uOutlineColor half fogged (uFogColor, uFogEnd, uFogScale; per vertex): drawn with front faces culled
/// after the opaque parts, it rims the silhouette of what it shells.
SceneShaderSource outlineShaderSource();

}  // namespace qf
