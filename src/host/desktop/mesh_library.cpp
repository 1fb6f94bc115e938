// Building the unit part meshes and placing the parts of each shape.
#include "host/desktop/mesh_library.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qf {

namespace {

// How finely round parts are cut. The software rasteriser's cost follows the triangle
// count, so shapes small on the screen take the coarse cut.
struct Detail {
    int segments;         // around the Y axis
    int sphereRings;      // pole to pole
    int hemisphereRings;  // pole to rim
};
// With 20 segments and 12 rings a fine sphere has 440 triangles; the coarse one, with 12 and 6,
// has 120.
constexpr Detail kFine{20, 12, 6};
// With 12 segments, segment 3 lies at exactly a quarter turn, so the mesh touches +Z as well as
// +X. The even ring count of the spheres puts a ring on the equator, where the radius is full.
constexpr Detail kCoarse{12, 6, 3};  // segments a multiple of 4: the cut still reaches the unit extents
// A capsule shorter than this beyond its caps is drawn as a sphere alone.
constexpr float kMinimumBodyHeight = 1e-4f;

struct ShapeName {
    std::string_view name;
    Shape shape;
};
// Names match exactly, case included.
constexpr ShapeName kShapeNames[] = {
    {"box", Shape::Box}, {"sphere", Shape::Sphere}, {"capsule", Shape::Capsule},
    {"cylinder", Shape::Cylinder}, {"plane", Shape::Plane},
};

// A box face: its outward normal and two edge directions with cross(u, v) == normal.
struct Face {
    // The order of u and v sets the winding: swapping them would turn the face inside out while
    // its normal stayed the same.
    Vec3 normal, u, v;
};
constexpr Face kBoxFaces[] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};
constexpr Face kPlaneFace = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

// Appends to a MeshData it does not own. The pieces of one mesh can be added one after another,
// since each piece numbers its triangles from the vertices already there.
class MeshBuilder {
public:
    MeshBuilder(MeshData& out, int segments) : out_(out), segments_(segments) {}

    std::uint16_t vertex(Vec3 position, Vec3 normal) {
        // Six floats make a vertex, so the float count before the insert gives the new index.
        // Indices are 16-bit, which limits a mesh to 65536 vertices; the fine sphere uses 273.
        const auto index = static_cast<std::uint16_t>(out_.vertices.size() / 6);
        out_.vertices.insert(out_.vertices.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z});
        return index;
    }
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }

    // A unit square of the face, `lift` along its normal from the centre.
    void face(const Face& f, float lift) {
        // A lift of 0.5 puts the square on the side of the unit cube, 0 through its centre.
        const Vec3 centre = f.normal * lift;
        const std::uint16_t a = vertex(centre - 0.5f * f.u - 0.5f * f.v, f.normal);
        const std::uint16_t b = vertex(centre + 0.5f * f.u - 0.5f * f.v, f.normal);
        const std::uint16_t c = vertex(centre + 0.5f * f.u + 0.5f * f.v, f.normal);
        const std::uint16_t d = vertex(centre - 0.5f * f.u + 0.5f * f.v, f.normal);
        // b - a is u and c - a is u + v, so their cross product is cross(u, v), the outward
        // normal.
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Rings from the top pole down to polar angle `lastTheta` (pi: the whole sphere).
    void sphereCap(int rings, float lastTheta) {
        const auto first = static_cast<std::uint16_t>(out_.vertices.size() / 6);
        // Writes rings + 1 rows of segments + 1 vertices. The last vertex of a row repeats the
        // position of the first, so the triangle loop needs no wrap-around at the seam.
        for (int i = 0; i <= rings; ++i) {
            const float theta = lastTheta * static_cast<float>(i) / static_cast<float>(rings);
            for (int j = 0; j <= segments_; ++j) {
                const Vec3 n = onRing(theta, j);
                // On a sphere about the origin the direction is also the normal; the factor 0.5
                // gives it a diameter of 1.
                vertex(0.5f * n, n);
            }
        }
        // Tells pi from the hemisphere's pi / 2 without comparing floats for equality.
        const bool reachesBottom = lastTheta > 3.0f;
        for (int i = 0; i < rings; ++i) {
            for (int j = 0; j < segments_; ++j) {
                // a is on the upper row and b straight below it. With 20 segments a row is 21
                // vertices long, so i = 1, j = 2 gives a = first + 23 and b = first + 44.
                const auto a = static_cast<std::uint16_t>(first + i * (segments_ + 1) + j);
                const auto b = static_cast<std::uint16_t>(a + segments_ + 1);
                // The pole rows shrink to a point: leave out their empty triangles.
                if (i + 1 < rings || !reachesBottom) triangle(a, static_cast<std::uint16_t>(b + 1), b);
                // On row 0, a and a + 1 are both the pole, so this triangle would be empty. A
                // hemisphere's last row is its rim, not a pole, and keeps both triangles.
                if (i > 0) triangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
            }
        }
    }

    void cylinderSide() {
        const auto first = static_cast<std::uint16_t>(out_.vertices.size() / 6);
        for (int j = 0; j <= segments_; ++j) {
            // At polar angle pi / 2 the direction is horizontal. The side has its own rim
            // vertices, apart from those of the discs, because the normals differ there and the
            // edge must stay sharp.
            const Vec3 n = onRing(std::numbers::pi_v<float> * 0.5f, j);
            vertex(Vec3(0.5f * n.x, -0.5f, 0.5f * n.z), n);
            vertex(Vec3(0.5f * n.x, 0.5f, 0.5f * n.z), n);
        }
        for (int j = 0; j < segments_; ++j) {
            const auto a = static_cast<std::uint16_t>(first + 2 * j);  // bottom; a + 1 above it
            // Vertices come in bottom and top pairs, so a + 2 and a + 3 are the next segment's
            // bottom and top.
            triangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 3));
            triangle(a, static_cast<std::uint16_t>(a + 3), static_cast<std::uint16_t>(a + 2));
        }
    }

    // A flat round end at height y (0.5 the top, facing up; -0.5 the bottom, facing down).
    void disc(float y) {
        const Vec3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const std::uint16_t centre = vertex(Vec3(0.0f, y, 0.0f), normal);
        for (int j = 0; j <= segments_; ++j) {
            const Vec3 n = onRing(std::numbers::pi_v<float> * 0.5f, j);
            vertex(Vec3(0.5f * n.x, y, 0.5f * n.z), normal);
        }
        for (int j = 0; j < segments_; ++j) {
            const auto rim = static_cast<std::uint16_t>(centre + 1 + j);
            const auto next = static_cast<std::uint16_t>(rim + 1);
            // Seen from above and from below the rim runs opposite ways, so the two ends need
            // opposite orders to face outward.
            if (y > 0.0f) triangle(centre, next, rim);
            else triangle(centre, rim, next);
        }
    }

private:
    // The unit direction at polar angle theta (from +Y) and segment j around Y.
    Vec3 onRing(float theta, int j) const {
        // Angles run from +X toward +Z; the winding of the sphere, side and discs depends on this
        // direction.
        const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments_);
        return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    }

    MeshData& out_;
    int segments_;
};

// A capsule's diameter and height in metres, measured like its collider.
ShapeParts capsuleParts(Vec3 size, Vec3 scale) {
    // size.z is not used. For size (1, 2, 1) at scale 1 the diameter is 1, the height 2 and the
    // body 1, with the caps at y = 0.5 and -0.5; each cap adds a radius of 0.5, reaching 1 and -1.
    const float diameter = std::abs(size.x) * std::max(std::abs(scale.x), std::abs(scale.z));
    // Raising the height to the diameter keeps the body from going negative. At scale (3, 1, 1)
    // the same capsule has diameter 3 and height 3, and becomes a sphere.
    const float height = std::max(std::abs(size.y * scale.y), diameter);
    const float body = height - diameter;
    const Vec3 cap(diameter);
    ShapeParts out;
    out.extents = Vec3(diameter, height, diameter);
    if (body < kMinimumBodyHeight) {
        out.parts[0] = {MeshPart::Sphere, Vec3(0.0f), cap, false};
        out.count = 1;
        return out;
    }
    out.parts[0] = {MeshPart::Cylinder, Vec3(0.0f), Vec3(diameter, body, diameter), false};
    // The hemisphere's rim lies at its own y = 0, so an offset of half the body sets it on the end
    // of the cylinder.
    out.parts[1] = {MeshPart::Hemisphere, Vec3(0.0f, body * 0.5f, 0.0f), cap, false};
    out.parts[2] = {MeshPart::Hemisphere, Vec3(0.0f, -body * 0.5f, 0.0f), cap, true};
    out.count = 3;
    return out;
}

// The part keeps the sign of a mirrored scale, while the extents are sizes and are made positive.
ShapeParts singlePart(MeshPart part, Vec3 partScale, Vec3 extents) {
    ShapeParts out;
    out.parts[0] = {part, Vec3(0.0f), partScale, false};
    out.count = 1;
    out.extents = glm::abs(extents);
    return out;
}

}  // namespace

std::optional<Shape> shapeNamed(std::string_view name) {
    for (const ShapeName& entry : kShapeNames) {
        if (entry.name == name) return entry.shape;
    }
    return std::nullopt;
}

// Except for the capsule, scale applies per axis: a sphere of size.x 2 at scale (1, 3, 1) is drawn
// as an ellipsoid of 2 by 6 by 2.
ShapeParts placeParts(Shape shape, Vec3 size, Vec3 scale) {
    switch (shape) {
        case Shape::Box: return singlePart(MeshPart::Box, scale * size, scale * size);
        case Shape::Sphere: return singlePart(MeshPart::Sphere, scale * size.x, scale * size.x);
        case Shape::Capsule: return capsuleParts(size, scale);
        case Shape::Cylinder: {
            // size.x is the diameter on both X and Z; size.z is ignored.
            const Vec3 sized = scale * Vec3(size.x, size.y, size.x);
            return singlePart(MeshPart::Cylinder, sized, sized);
        }
        case Shape::Plane: {
            // size.y is ignored. The 1 leaves the object's own Y scale on the flat mesh, whose
            // vertices all have y = 0, and the extents report no thickness.
            const Vec3 sized = scale * Vec3(size.x, 1.0f, size.z);
            return singlePart(MeshPart::Plane, sized, Vec3(sized.x, 0.0f, sized.z));
        }
    }
    // Reached only by a value outside the enum; the count of 0 means nothing to draw.
    return {};
}

// Makes no GL calls, so it works without a context.
MeshData makePartMesh(MeshPart part) {
    MeshData out;
    const Detail& detail = isCoarse(part) ? kCoarse : kFine;
    MeshBuilder build(out, detail.segments);
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (part) {
        case MeshPart::Box:
            // Faces share no vertices, so each keeps its flat normal: 24 vertices and 36 indices
            // in all.
            for (const Face& face : kBoxFaces) build.face(face, 0.5f);
            break;
        case MeshPart::Sphere:
        case MeshPart::SphereCoarse: build.sphereCap(detail.sphereRings, kPi); break;
        // Open at the rim: a capsule's body or its other cap closes it.
        case MeshPart::Hemisphere:
        case MeshPart::HemisphereCoarse: build.sphereCap(detail.hemisphereRings, kPi * 0.5f); break;
        case MeshPart::Cylinder:
        case MeshPart::CylinderCoarse:
            build.cylinderSide();
            build.disc(0.5f);
            build.disc(-0.5f);
            break;
        // One side only, facing +Y.
        case MeshPart::Plane: build.face(kPlaneFace, 0.0f); break;
    }
    return out;
}

// A part that is already coarse falls to the default and comes back unchanged. A new coarse cut
// must be added both here and in isCoarse(), which picks the detail in makePartMesh().
MeshPart coarseVersion(MeshPart part) {
    switch (part) {
        case MeshPart::Sphere: return MeshPart::SphereCoarse;
        case MeshPart::Hemisphere: return MeshPart::HemisphereCoarse;
        case MeshPart::Cylinder: return MeshPart::CylinderCoarse;
        default: return part;
    }
}

bool isCoarse(MeshPart part) {
    return part == MeshPart::SphereCoarse || part == MeshPart::HemisphereCoarse || part == MeshPart::CylinderCoarse;
}

MeshLibrary::~MeshLibrary() { release(); }

void MeshLibrary::release() {
    for (GpuMesh& mesh : meshes_) {
        // A zero vertex array marks a mesh not built. Resetting the entry below lets release() run
        // again, from build() or the destructor, without deleting names twice.
        if (mesh.vertexArray == 0) continue;
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        mesh = GpuMesh{};
    }
}

void MeshLibrary::build() {
    release();
    // The loop casts 0 to 7 to MeshPart, so kMeshPartCount must match the enum, whose values must
    // stay contiguous from 0.
    for (int i = 0; i < kMeshPartCount; ++i) {
        const MeshData data = makePartMesh(static_cast<MeshPart>(i));
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        // The vertex array must be bound first: it records the index buffer binding and the
        // attribute layout set below.
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        constexpr GLsizei kStride = 6 * sizeof(float);
        glEnableVertexAttribArray(mesh_attributes::kPosition);
        // The pointer call ties the attribute to the buffer now bound to GL_ARRAY_BUFFER. A vertex
        // is 24 bytes, with the normal starting at byte 12.
        glVertexAttribPointer(mesh_attributes::kPosition, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glEnableVertexAttribArray(mesh_attributes::kNormal);
        glVertexAttribPointer(mesh_attributes::kNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    // Unbinding keeps a later index buffer binding from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace qf
