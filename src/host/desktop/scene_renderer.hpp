#pragma once
// Draws the 3D scene (see SceneFrame for what is gathered): every shown MeshRenderer as seen
// by the world's cameras, lit by the first shown Light, with the first shown RenderSettings'
// sky, ambient light and fog, and a muzzle flash at each weapon that has just fired. Live
// enemies get an outline in the view; map cameras show them as dots, and the player as a
// marker pointing where they look.
//
// Parts of one mesh are drawn together, instanced: each camera uploads one buffer of part
// placements and issues one draw per run of the same mesh, so a level costs a handful of
// draw calls rather than one per object.
#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/camera_picture.hpp"
#include "host/desktop/debug_line_renderer.hpp"
#include "host/desktop/gl_program.hpp"
#include "host/desktop/mesh_library.hpp"
#include "host/desktop/scene_frame.hpp"
#include "host/desktop/ui_layout.hpp"

namespace qf {

class Camera;
class Image;
class World;

class SceneRenderer {
public:
    /// What the last renderCameras drew, with the renderCameraInto calls since added.
    struct Stats {
        int cameras = 0;       ///< cameras drawn
        int drawCalls = 0;     ///< GL draw calls
        int meshesDrawn = 0;   ///< mesh renderers drawn, summed over cameras
        int meshesCulled = 0;  ///< mesh renderers left out by mask, distance or view, summed over cameras
    };

    SceneRenderer() = default;
    /// Frees the GL objects: destroy while the context of init() is current.
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the meshes in the current GL context; false with
    /// `error` set when a shader does not compile.
    bool init(std::string& error);
    /// Every shown, enabled Camera without a targetImage, in depth order (lower first, ties in
    /// scene order), into the whole framebuffer of `framebuffer` pixels: the first clears
    /// colour and depth to the sky colour, later ones clear depth only. With no camera the
    /// framebuffer is cleared to the sky colour.
    void renderCameras(const World& world, Vec2 framebuffer);
    /// Draws `camera` into `rect` (pixels, origin bottom left) only, clearing it first. The
    /// scene as this frame's renderCameras gathered it serves when that met the camera (the
    /// UI asks right after it); otherwise the scene is gathered anew.
    /// The picture is kept for showLastPicture.
    void renderCameraInto(const World& world, const Camera& camera, const PixelRect& rect);
    /// Shows `camera`'s picture as the last renderCameraInto drew it, again, in `rect`; false
    /// (nothing drawn) when that was another camera's or of another size.
    bool showLastPicture(const Camera& camera, const PixelRect& rect) const;
    /// The camera that draws into `image`, from the scene the last render call gathered (no
    /// walk: the UI asks once for every image it draws), or nullptr.
    const Camera* gatheredCameraFor(const Image& image) const {
        const SceneFrame::CameraView* view = frame_.viewTargeting(image);
        return view != nullptr ? view->camera : nullptr;
    }
    /// The shown, enabled camera whose targetImage is `image`, or nullptr (walks the world).
    static const Camera* cameraFor(const World& world, const Image& image) {
        return SceneFrame::cameraFor(world, image);
    }
    const Stats& lastStats() const { return stats_; }

    // Both render calls leave depth test, face culling, blending and scissor off, depth
    // writes on, no program or vertex array bound, and the viewport they found.

private:
    // Outline: enemies' shells, after the opaque parts so the depth test drops what they hide.
    // Map: the minimap's symbols, last, over everything.
    enum class Pass : std::uint8_t { Opaque, Outline, OpaqueDissolve, Transparent, Flash, Map };
    // Lit parts take a program by their surface (LitPlain + SceneFrame::Instance::surface);
    // small plain ones, LitSmall.
    enum class ProgramKind : std::uint8_t {
        LitSmall, LitPlain, LitTiles, LitBricks, LitPlanks, LitRibs, Dissolve, Unlit, Outline
    };
    static constexpr std::size_t kProgramKinds = 9;
    struct Draw {
        std::uint32_t part;
        std::uint32_t item;  // kNoItem for flashes
        float distance;
        Pass pass;
        ProgramKind program;
        MeshPart mesh;
    };
    struct ProgramSlots {
        GlProgram program;
        GLint viewProjection = -1, cameraPosition = -1, toLight = -1, lightColor = -1, ambient = -1;
        GLint fogColor = -1, fogEnd = -1, fogScale = -1;
        GLint objectOrigin = -1, objectInverseRotation = -1, dissolveOffset = -1;
        GLint dissolvePower = -1, dissolveEdge = -1, dissolveEmission = -1;
        GLint outlinePerMetre = -1, outlineColor = -1;
    };
    static constexpr std::uint32_t kNoItem = 0xFFFFFFFFu;
    struct PixelBox {
        GLint x, y;
        GLsizei w, h;
    };
    static PixelBox pixelBoxOf(const PixelRect& rect);

    static void findUniforms(ProgramSlots& slots);
    static ProgramKind litProgramOf(const SceneFrame::Instance& instance);

    // Drawing one camera.
    void drawCamera(const Camera& camera, Vec3 position, Quat rotation, Vec2 viewport);
    void gatherDraws(const Camera& camera, Vec3 position, const glm::mat4& viewProjection, float pixelScale);
    void uploadInstances();
    void setCameraUniforms(const Camera& camera, const glm::mat4& viewProjection, Vec3 position, float viewportHeight);
    void issueDraws();
    void usePass(Pass pass);
    void setDissolveUniforms(const SceneFrame::Item& item);
    void drawRun(MeshPart mesh, std::size_t first, std::size_t count);
    void clearTo(bool colour, const Camera* camera);  // colour: the camera's background, else the sky
    static void restoreState();

    ProgramSlots& programOf(ProgramKind kind) { return programs_[static_cast<std::size_t>(kind)]; }

    MeshLibrary meshes_;
    DebugLineRenderer lines_;
    CameraPicture picture_;  // the last picture of a camera with a target image
    const World* world_ = nullptr;  // the world of the render call in progress (its debug lines)
    ProgramSlots programs_[kProgramKinds];
    GLuint instanceBuffer_ = 0;
    bool ready_ = false;

    // This frame, kept between frames so drawing allocates nothing once warmed up.
    SceneFrame frame_;
    std::vector<Draw> draws_;
    std::vector<SceneFrame::Instance> uploads_;

    // Per draw-run state, so unchanged state is not set again.
    Pass boundPass_ = Pass::Opaque;
    int boundProgram_ = -1;
    int boundMesh_ = -1;

    Stats stats_;
};

}  // namespace qf
