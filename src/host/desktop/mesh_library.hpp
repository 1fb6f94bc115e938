#pragma once
// The unit shapes the scene renderer draws (platform/render.hpp meshes::), as GPU meshes of
// positions and normals. A shape is drawn as one or more parts: a capsule is a cylinder
// between two hemispheres, each placed on its own, so its caps stay round however its
// diameter and height are scaled.
//
// Triangles wind so that cross(b - a, c - a) points out of the shape. The world is
// left-handed (+X right, +Y up, +Z forward), so on screen those front faces run clockwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/desktop/gl_api.hpp"

#include "platform/math.hpp"

namespace qf {

/// The shapes a MeshRenderer names.
enum class Shape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane };

/// The shape of a MeshRenderer::mesh name ("box", "sphere", ...), or nullopt.
std::optional<Shape> shapeNamed(std::string_view name);

/// The meshes on the GPU. Each fits the unit cube around its centre. Round parts come in
/// two cuts: the coarse one for shapes small on the screen.
enum class MeshPart : std::uint8_t {
    Box, Sphere, Hemisphere, Cylinder, Plane, SphereCoarse, HemisphereCoarse, CylinderCoarse
};
inline constexpr int kMeshPartCount = 8;

/// The coarse cut of a round part; other parts are their own.
MeshPart coarseVersion(MeshPart part);
/// True for the coarse cuts.
bool isCoarse(MeshPart part);

/// Vertex attribute locations of the part meshes (the scene shaders read the same).
namespace mesh_attributes {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
}  // namespace mesh_attributes

/// One part of a shape, placed in the object's rotated frame.
struct PartPlacement {
    MeshPart part = MeshPart::Box;
    Vec3 offset{0.0f};      ///< from the shape's centre, metres
    Vec3 scale{1.0f};       ///< of the unit part, metres
    bool upsideDown = false;  ///< turned half a turn about X (the lower cap of a capsule)
};

/// The parts drawing one shape.
struct ShapeParts {
    std::array<PartPlacement, 3> parts{};
    int count = 0;
    Vec3 extents{0.0f};  ///< the whole shape's full size, metres
};

/// The parts of `shape` of MeshRenderer::size `size` on an object of world scale `scale`.
/// A capsule takes its diameter from size.x times the larger of the X and Z scales and its
/// height (caps included, never below the diameter) from size.y times the Y scale.
ShapeParts placeParts(Shape shape, Vec3 size, Vec3 scale);

/// A part's triangles on the CPU: six floats a vertex (position, normal), 16-bit indices.
struct MeshData {
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
};

/// The triangles of one unit part.
MeshData makePartMesh(MeshPart part);

/// A part's vertex array with its buffers.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

/// Every part as a GPU mesh. Needs a current GL context while it builds and is destroyed.
class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    /// Uploads every part (again, if built before); the vertex arrays read positions and normals.
    void build();
    /// The mesh of `part` (empty before build()).
    const GpuMesh& mesh(MeshPart part) const { return meshes_[static_cast<std::size_t>(part)]; }

private:
    void release();
    std::array<GpuMesh, kMeshPartCount> meshes_{};
};

}  // namespace qf
