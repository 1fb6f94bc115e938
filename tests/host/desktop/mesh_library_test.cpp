// The unit part meshes (outward winding, normals, extents) and how shapes are made of parts,
// on the CPU: no GL context needed.
#include <gtest/gtest.h>

#include <cmath>

#include "host/desktop/mesh_library.hpp"

namespace qf {
namespace {

// A vertex is six floats in a row, position then normal, so vertex 2 has its position at 12 to 14
// and its normal at 15 to 17. The index is not checked and must be below vertices.size() / 6.
Vec3 positionAt(const MeshData& mesh, std::size_t vertex) {
    return {mesh.vertices[vertex * 6], mesh.vertices[vertex * 6 + 1], mesh.vertices[vertex * 6 + 2]};
}
Vec3 normalAt(const MeshData& mesh, std::size_t vertex) {
    return {mesh.vertices[vertex * 6 + 3], mesh.vertices[vertex * 6 + 4], mesh.vertices[vertex * 6 + 5]};
}

TEST(MeshLibrary, EveryPartWindsOutwardWithUnitNormalsInsideItsBounds) {
    // Face culling keeps the triangles whose winding faces the camera, so one part wound the
    // wrong way shows its inside (or nothing at all).
    struct Case {
        MeshPart part;
        // The exact corners of the part's bounding box, not just limits: a part that is too small
        // fails as well.
        Vec3 low, high;
        const char* reason;
    };
    const Case cases[] = {
        {MeshPart::Box, Vec3(-0.5f), Vec3(0.5f), "the unit cube"},
        {MeshPart::Sphere, Vec3(-0.5f), Vec3(0.5f), "unit diameter"},
        {MeshPart::Hemisphere, Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f), "the upper half, rim at the centre"},
        {MeshPart::Cylinder, Vec3(-0.5f), Vec3(0.5f), "unit diameter and height, closed ends"},
        {MeshPart::Plane, Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 0.0f, 0.5f), "flat on XZ"},
        {MeshPart::SphereCoarse, Vec3(-0.5f), Vec3(0.5f), "the coarse sphere, the same size"},
        {MeshPart::HemisphereCoarse, Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f), "the coarse cap"},
        {MeshPart::CylinderCoarse, Vec3(-0.5f), Vec3(0.5f), "the coarse cylinder"},
    };
    constexpr float kSlack = 1e-5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const MeshData mesh = makePartMesh(c.part);
        ASSERT_FALSE(mesh.indices.empty());
        // The triangle loop below reads three indices at a time, so a count that is not a multiple
        // of 3 would make it read past the end.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 low(1e9f), high(-1e9f);
        for (std::size_t v = 0; v < mesh.vertices.size() / 6; ++v) {
            low = glm::min(low, positionAt(mesh, v));
            high = glm::max(high, positionAt(mesh, v));
            EXPECT_NEAR(glm::length(normalAt(mesh, v)), 1.0f, 1e-4f);
        }
        EXPECT_LT(glm::length(low - c.low), 1e-4f);
        EXPECT_LT(glm::length(high - c.high), 1e-4f);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3 a = positionAt(mesh, mesh.indices[t]);
            const Vec3 b = positionAt(mesh, mesh.indices[t + 1]);
            const Vec3 cc = positionAt(mesh, mesh.indices[t + 2]);
            // The cross product points to the side from which a, b, c run anticlockwise: (0,0,0),
            // (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the triangle's area.
            const Vec3 facing = glm::cross(b - a, cc - a);
            // Checked before the direction, because a triangle without area gives a dot product of
            // 0 and would be reported as facing inward.
            ASSERT_GT(glm::length(facing), kSlack) << "an empty triangle at index " << t;
            // Normals on a round part differ from corner to corner, so all three are added. Only
            // the sign of the dot product is used, so the sum needs no scaling.
            const Vec3 normal = normalAt(mesh, mesh.indices[t]) + normalAt(mesh, mesh.indices[t + 1]) +
                                normalAt(mesh, mesh.indices[t + 2]);
            ASSERT_GT(glm::dot(facing, normal), 0.0f) << "the triangle at index " << t << " faces inward";
        }
    }
}

TEST(MeshLibrary, ShapesAreMadeOfPartsThatKeepCapsuleCapsRound) {
    struct Case {
        Shape shape;
        Vec3 size, scale;
        int parts;
        Vec3 extents;
        const char* reason;
    };
    // Size and scale are multiplied per axis first. The last capsule becomes 1 by 4 by 3, so its
    // diameter is 3 and the body between the caps is 4 - 3 = 1 long. A height no greater than the
    // diameter leaves no body, and a single sphere is expected.
    const Case cases[] = {
        {Shape::Box, Vec3(1, 2, 3), Vec3(2, 1, 1), 1, Vec3(2, 2, 3), "a box scales by size and scale"},
        {Shape::Sphere, Vec3(2, 9, 9), Vec3(1), 1, Vec3(2), "a sphere takes its diameter from size.x"},
        {Shape::Cylinder, Vec3(1, 3, 7), Vec3(1), 1, Vec3(1, 3, 1), "a cylinder: size.x diameter, size.y height"},
        {Shape::Plane, Vec3(4, 1, 2), Vec3(1), 1, Vec3(4, 0, 2), "a plane is flat"},
        {Shape::Capsule, Vec3(1, 3, 1), Vec3(1), 3, Vec3(1, 3, 1), "a body between two caps; caps inside the height"},
        {Shape::Capsule, Vec3(1, 1, 1), Vec3(1, 4, 1), 3, Vec3(1, 4, 1), "a tall object: a long body, round caps"},
        {Shape::Capsule, Vec3(1, 2, 1), Vec3(2, 1, 1), 1, Vec3(2), "a height within the diameter is a sphere"},
        {Shape::Capsule, Vec3(1, 4, 1), Vec3(1, 1, 3), 3, Vec3(3, 4, 3), "the diameter follows the wider of X and Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ShapeParts placed = placeParts(c.shape, c.size, c.scale);
        ASSERT_EQ(placed.count, c.parts);
        EXPECT_LT(glm::length(placed.extents - c.extents), 1e-5f);
        if (c.shape != Shape::Capsule) continue;
        // A capsule is as wide in X as in Z, so either extent gives the diameter.
        const float diameter = c.extents.x;
        for (int i = 0; i < placed.count; ++i) {
            const PartPlacement& p = placed.parts[static_cast<std::size_t>(i)];
            if (p.part == MeshPart::Cylinder) {
                // The caps take half a diameter at each end, so the body fills the rest: height 4
                // and diameter 1 leave 3.
                EXPECT_NEAR(p.scale.y, c.extents.y - diameter, 1e-5f);
                continue;
            }
            EXPECT_LT(glm::length(p.scale - Vec3(diameter)), 1e-5f) << "a cap (or the sphere) is round";
            // Each cap's outer pole touches the end of the height.
            const float pole = p.offset.y + (p.upsideDown ? -0.5f : 0.5f) * diameter;
            if (p.part == MeshPart::Hemisphere) {
                // For height 4 and diameter 1 the upper cap sits at 1.5 and its pole at 1.5 + 0.5
                // = 2, half the height. The upside-down cap mirrors this at -2, and the absolute
                // value lets one check serve both.
                EXPECT_NEAR(std::abs(pole), c.extents.y * 0.5f, 1e-5f);
            }
        }
    }
}

}  // namespace
}  // namespace qf
