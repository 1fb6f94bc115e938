// Drawing the scene: the frame is gathered once per call; then each camera culls, sorts
// and draws.
#include "host/desktop/scene_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "host/desktop/scene_shaders.hpp"
#include "platform/camera.hpp"
#include "platform/object.hpp"
#include "platform/render.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// Turns a gathered SceneFrame into instanced GL draws. For each camera, drawCamera builds the
// view-projection matrix, gatherDraws fills and sorts draws_, uploadInstances copies the
// placements in that same order, and issueDraws walks runs of matching neighbours, so an index
// into draws_ is also an index into the instance buffer. boundPass_, boundProgram_ and boundMesh_
// mirror the GL state and must change together with it. init has to succeed before either render
// call draws, and both calls put the viewport back and reset shared state on their way out.
const std::string kDissolvePower = "_DissolvePower";
const std::string kDissolveTexture = "_DissolveTex";
const std::string kDissolveEmissionColor = "_DissolveEmissionColor";
const std::string kDissolveEmissionThickness = "_DissolveEmissionThickness";

constexpr float kDefaultDissolvePower = 1.0f;       // unset: nothing burnt away
constexpr float kDefaultEmissionThickness = 0.05f;  // unset: a thin glowing rim
constexpr Vec3 kDefaultEmission{1.0f, 0.45f, 0.1f};  // unset: embers
// A shape whose bounding sphere covers fewer pixels of radius than this takes coarse parts.
constexpr float kCoarseBelowPixels = 24.0f;
// Enemies' outlines: this share of the view's height wide (2.4 px at 720 rows) but never
// under 1.5 px, in a red that stands off the day's greys, the dusk's browns and the night's
// blues alike.
constexpr float kOutlineShareOfHeight = 1.0f / 300.0f;
constexpr float kOutlineLeastPixels = 1.5f;
constexpr Vec3 kOutlineColor{1.0f, 0.22f, 0.16f};
constexpr int kPatternCount = static_cast<int>(std::size(surfaces::kAll));

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

bool hasTarget(const Camera& camera) { return camera.targetImage.id() != HandleId{}; }

// The view-volume planes (x, y, z, w with inside: dot(n, p) + w >= 0), normalised.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm stores columns first, so m[column][row] is read across to get the rows. A clip
    // coordinate is a row dotted with the point, and -w <= x <= w becomes the two planes r3 + r0
    // and r3 - r0; y and z follow alike.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With a unit normal, dot(n, p) + w is a distance in metres, which sphereInside compares with
    // a radius. The floor avoids dividing by zero for a degenerate matrix.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return planes;
}

bool sphereInside(const std::array<glm::vec4, 6>& planes, Vec3 centre, float radius) {
    for (const glm::vec4& p : planes) {
        // Out only when the whole sphere lies behind one plane: with radius 1.5 a signed distance
        // of -2 rejects it and -1 keeps it. A sphere just outside a corner of the view can still
        // pass, which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

// Looks along +Z with +X right and +Y up; the left-handed projections keep +X on the right.
glm::mat4 viewProjectionOf(const Camera& camera, Vec3 position, Quat rotation, float aspect) {
    // A perspective projection breaks down at a near plane of zero or less, so it is held at 0.01;
    // an orthographic one has no such limit. The far plane then stays beyond the near one, or the
    // depth range would be divided by zero.
    const float nearPlane = camera.orthographic ? camera.nearClipPlane : std::max(camera.nearClipPlane, 0.01f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 0.01f);
    glm::mat4 projection;
    if (camera.orthographic) {
        // orthographicSize is half the height of the view: size 5 at aspect 2 shows 10 metres by
        // 20.
        const float h = camera.orthographicSize;
        projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, nearPlane, farPlane);
    }
    // The inverse of the camera's placement: move the camera to the origin first, then undo its
    // rotation. The conjugate is the inverse only for a unit quaternion.
    const glm::mat4 view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return projection * view;
}

// Pixels on the screen per metre of radius: at one metre's distance for a perspective
// camera (divide by the distance), everywhere for an orthographic one.
float pixelScaleOf(const Camera& camera, float viewportHeight) {
    const float half = viewportHeight * 0.5f;
    if (camera.orthographic) return half / std::max(camera.orthographicSize, 1e-3f);
    // For a 60 degree view 720 pixels high this is 360 / tan(30°), about 624. A sphere of radius
    // 0.5 then covers about 31 pixels at 10 metres and about 16 at 20 metres, where it falls below
    // kCoarseBelowPixels.
    return half / std::max(std::tan(glm::radians(camera.fieldOfView) * 0.5f), 1e-3f);
}

bool layerDrawn(const Camera& camera, int layer) {
    // The mask is shifted as unsigned so that a mask of -1 means all 32 layers. The layer must be
    // 0 to 31, as a wider shift is undefined.
    return (static_cast<std::uint32_t>(camera.cullingMask) >> static_cast<std::uint32_t>(layer) & 1u) != 0;
}

// The distance beyond which the camera leaves out objects of `layer` (0: no limit but the view).
float layerLimit(const Camera& camera, int layer) {
    // A negative layer turns into a huge index here, so it fails the size test and gets no limit.
    const auto index = static_cast<std::size_t>(layer);
    return index < camera.layerCullDistances.size() ? camera.layerCullDistances[index] : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------- setting up

// A program without some uniform gets -1 for it, which glUniform* ignores.
void SceneRenderer::findUniforms(ProgramSlots& slots) {
    const GlProgram& p = slots.program;
    slots.viewProjection = p.uniform("uViewProjection");
    slots.cameraPosition = p.uniform("uCameraPosition");
    slots.toLight = p.uniform("uToLight");
    slots.lightColor = p.uniform("uLightColor");
    slots.ambient = p.uniform("uAmbient");
    slots.fogColor = p.uniform("uFogColor");
    slots.fogEnd = p.uniform("uFogEnd");
    slots.fogScale = p.uniform("uFogScale");
    slots.objectOrigin = p.uniform("uObjectOrigin");
    slots.objectInverseRotation = p.uniform("uObjectInverseRotation");
    slots.dissolveOffset = p.uniform("uDissolveOffset");
    slots.dissolvePower = p.uniform("uDissolvePower");
    slots.dissolveEdge = p.uniform("uDissolveEdge");
    slots.dissolveEmission = p.uniform("uDissolveEmission");
    slots.outlinePerMetre = p.uniform("uOutlinePerMetre");
    slots.outlineColor = p.uniform("uOutlineColor");
}

SceneRenderer::~SceneRenderer() {
    // The buffer stays 0 until init gets past the shaders, so a renderer that was never set up
    // makes no GL call of its own here.
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::init(std::string& error) {
    // In ProgramKind's order.
    const SceneShaderSource sources[kProgramKinds] = {
        litVertexFogShaderSource(), litShaderSource(0), litShaderSource(1), litShaderSource(2), litShaderSource(3),
        litShaderSource(4),         dissolveShaderSource(), unlitShaderSource(), outlineShaderSource()};
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        ProgramSlots& slots = programs_[i];
        if (!slots.program.build(sources[i].name, sources[i].vertex, sources[i].fragment, error)) return false;
        findUniforms(slots);
    }
    // The unlit program shares the lit vertex stage: full ambient and no light pass the colour through.
    const ProgramSlots& unlit = programOf(ProgramKind::Unlit);
    unlit.program.use();
    glUniform3f(unlit.ambient, 1.0f, 1.0f, 1.0f);
    glUniform3f(unlit.lightColor, 0.0f, 0.0f, 0.0f);
    glUniform3f(unlit.toLight, 0.0f, 1.0f, 0.0f);
    const ProgramSlots& outline = programOf(ProgramKind::Outline);
    outline.program.use();
    glUniform3f(outline.outlineColor, kOutlineColor.x, kOutlineColor.y, kOutlineColor.z);

    if (!lines_.init(error)) return false;
    meshes_.build();
    if (instanceBuffer_ == 0) glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < kMeshPartCount; ++i) {
        glBindVertexArray(meshes_.mesh(static_cast<MeshPart>(i)).vertexArray);
        for (GLuint location : {instance_attributes::kPosition, instance_attributes::kScale,
                                instance_attributes::kRotation, instance_attributes::kColor,
                                instance_attributes::kSurface}) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    restoreState();
    ready_ = true;
    return true;
}

SceneRenderer::ProgramKind SceneRenderer::litProgramOf(const SceneFrame::Instance& instance) {
    static_assert(static_cast<int>(ProgramKind::LitRibs) - static_cast<int>(ProgramKind::LitPlain) == kPatternCount);
    const float* scale = instance.scale;
    const bool small = std::max({scale[0], scale[1], scale[2]}) < kSmallPartBelow;
    if (instance.surface < 0.5f) return small ? ProgramKind::LitSmall : ProgramKind::LitPlain;
    // As the shader read it: every number past the last pattern drew ribs.
    const int pattern = std::min(static_cast<int>(instance.surface + 0.5f), kPatternCount);
    return static_cast<ProgramKind>(static_cast<int>(ProgramKind::LitPlain) + pattern);
}

// ---------------------------------------------------------------------------- drawing

void SceneRenderer::renderCameras(const World& world, Vec2 framebuffer) {
    // Reset ahead of the ready test, so a renderer that cannot draw reports zeros instead of old
    // counts.
    stats_ = Stats{};
    if (!ready_) return;
    world_ = &world;
    frame_.gather(world);
    GLint found[4];
    glGetIntegerv(GL_VIEWPORT, found);
    glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
    // A scissor box left on by other drawing would cut off the clears as well as the meshes.
    glDisable(GL_SCISSOR_TEST);
    bool first = true;
    for (const SceneFrame::CameraView& entry : frame_.cameras()) {
        // A camera with a target (the minimap) draws only where the UI shows its image,
        // even once the image is gone.
        if (hasTarget(*entry.camera)) continue;
        // Only the first camera drawn clears colour; later ones clear depth alone, so they draw
        // over the earlier picture without being hidden by its depths.
        clearTo(first, entry.camera);
        first = false;
        drawCamera(*entry.camera, entry.position, entry.rotation, framebuffer);
    }
    // No camera was drawn, so nothing has cleared the framebuffer yet; without this the previous
    // contents would stay.
    if (first) clearTo(true, nullptr);
    glViewport(found[0], found[1], found[2], found[3]);
    restoreState();
}

void SceneRenderer::renderCameraInto(const World& world, const Camera& camera, const PixelRect& rect) {
    if (!ready_ || rect.w < 1.0f || rect.h < 1.0f) return;
    world_ = &world;
    const SceneFrame::CameraView* view = frame_.viewOf(camera);
    if (view == nullptr) {
        frame_.gather(world);
        view = frame_.viewOf(camera);
    }
    GLint found[4];
    glGetIntegerv(GL_VIEWPORT, found);
    const PixelBox box = pixelBoxOf(rect);
    // Drawn into the camera's own picture, then copied into place, so that the next frames
    // can show it again; straight into the rectangle when no picture can be made.
    const bool offscreen = picture_.begin(camera.handleId(), box.w, box.h);
    if (!offscreen) {
        glViewport(box.x, box.y, box.w, box.h);
        glScissor(box.x, box.y, box.w, box.h);
        glEnable(GL_SCISSOR_TEST);
    }
    clearTo(true, &camera);
    const GameObject& object = camera.gameObject();
    const Vec3 position = view != nullptr ? view->position : object.worldPosition();
    const Quat rotation = view != nullptr ? view->rotation : object.worldRotation();
    drawCamera(camera, position, rotation, Vec2(rect.w, rect.h));
    restoreState();
    if (offscreen) {
        picture_.end();
        picture_.show(camera.handleId(), box.x, box.y, box.w, box.h);
    }
    glViewport(found[0], found[1], found[2], found[3]);
}

bool SceneRenderer::showLastPicture(const Camera& camera, const PixelRect& rect) const {
    if (!ready_ || rect.w < 1.0f || rect.h < 1.0f) return false;
    const PixelBox box = pixelBoxOf(rect);
    return picture_.show(camera.handleId(), box.x, box.y, box.w, box.h);
}

SceneRenderer::PixelBox SceneRenderer::pixelBoxOf(const PixelRect& rect) {
    return {static_cast<GLint>(std::lround(rect.x)), static_cast<GLint>(std::lround(rect.y)),
            static_cast<GLsizei>(std::lround(rect.w)), static_cast<GLsizei>(std::lround(rect.h))};
}

void SceneRenderer::clearTo(bool colour, const Camera* camera) {
    glDepthMask(GL_TRUE);  // a transparent pass leaves depth writes off, which would stop the clear
    if (!colour) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    Vec3 sky = frame_.look().sky;
    if (camera != nullptr && !camera->backgroundColor.empty()) {
        // Text that does not parse leaves the sky colour in place. The background's own alpha is
        // not used: the clear writes alpha 1.
        if (const auto own = parseColor(camera->backgroundColor)) sky = Vec3(own->r, own->g, own->b);
    }
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::drawCamera(const Camera& camera, Vec3 position, Quat rotation, Vec2 viewport) {
    ++stats_.cameras;
    const float aspect = viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f;
    const glm::mat4 viewProjection = viewProjectionOf(camera, position, rotation, aspect);
    gatherDraws(camera, position, viewProjection, pixelScaleOf(camera, viewport.y));
    if (!draws_.empty()) {
        uploadInstances();
        setCameraUniforms(camera, viewProjection, position, viewport.y);
        issueDraws();
    }
    if (world_ != nullptr && !world_->debugLines().empty()) {
        lines_.draw(world_->debugLines(), viewProjection);
        boundProgram_ = -1;
        boundMesh_ = -1;
    }
}

// Culls the frame's items for this camera and orders their parts: opaque by mesh (one run
// each) and near to far, then burning ones, then see-through ones (particles among them) far
// to near, then flashes.
void SceneRenderer::gatherDraws(const Camera& camera, Vec3 position, const glm::mat4& viewProjection,
                                float pixelScale) {
    draws_.clear();
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProjection);
    const std::vector<SceneFrame::Item>& items = frame_.items();
    const std::vector<SceneFrame::Part>& parts = frame_.parts();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const SceneFrame::Item& item = items[i];
        const float distance = glm::length(item.centre - position);
        const float limit = layerLimit(camera, item.layer);
        if (!layerDrawn(camera, item.layer) || (limit > 0.0f && distance > limit) ||
            !sphereInside(planes, item.centre, item.radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        ++stats_.meshesDrawn;
        const Pass pass = item.transparent ? Pass::Transparent : item.dissolve ? Pass::OpaqueDissolve : Pass::Opaque;
        const float pixels = item.radius * pixelScale / (camera.orthographic ? 1.0f : std::max(distance, 1e-3f));
        const bool coarse = pixels < kCoarseBelowPixels;
        const bool outlined = item.outlined && !camera.orthographic && pass == Pass::Opaque;
        for (std::uint32_t p = item.firstPart; p < item.firstPart + item.partCount; ++p) {
            const MeshPart mesh = coarse ? coarseVersion(parts[p].mesh) : parts[p].mesh;
            const ProgramKind program = item.dissolve ? ProgramKind::Dissolve : litProgramOf(parts[p].instance);
            draws_.push_back({p, i, distance, pass, program, mesh});
            // A shell a pixel or two wide shows no facets: the coarse cut saves vertex work.
            if (outlined) draws_.push_back({p, i, distance, Pass::Outline, ProgramKind::Outline, coarseVersion(mesh)});
        }
    }
    for (const SceneFrame::Spray& spray : frame_.sprays()) {
        if (!layerDrawn(camera, spray.layer)) continue;
        for (std::uint32_t p = spray.firstPart; p < spray.firstPart + spray.partCount; ++p) {
            const float* at = parts[p].instance.position;
            const Vec3 centre(at[0], at[1], at[2]);
            if (!sphereInside(planes, centre, parts[p].instance.scale[0])) continue;
            draws_.push_back({p, kNoItem, glm::length(centre - position), Pass::Transparent, ProgramKind::Unlit,
                              parts[p].mesh});
        }
    }
    if (hasTarget(camera) && camera.orthographic) {
        // The player's marker over the enemies' dots.
        for (const std::uint32_t p : frame_.mapDots()) draws_.push_back({p, kNoItem, 0.0f, Pass::Map, ProgramKind::Unlit, parts[p].mesh});
        for (const std::uint32_t p : frame_.mapMarker()) draws_.push_back({p, kNoItem, 1.0f, Pass::Map, ProgramKind::Unlit, parts[p].mesh});
    }
    for (const SceneFrame::Flash& flash : frame_.flashes()) {
        if (flash.carrier != &camera) continue;
        for (std::uint32_t p = flash.firstPart; p < flash.firstPart + flash.partCount; ++p) {
            draws_.push_back({p, kNoItem, 0.0f, Pass::Flash, ProgramKind::Unlit, parts[p].mesh});
        }
    }
    std::sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == Pass::Opaque || a.pass == Pass::Outline) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.program != b.program) return a.program < b.program;
        }
        if (a.distance != b.distance) {
            return a.pass == Pass::Transparent ? a.distance > b.distance : a.distance < b.distance;
        }
        return a.part < b.part;
    });
}

void SceneRenderer::uploadInstances() {
    uploads_.clear();
    // Copied in sorted order, so each run in draws_ is one unbroken stretch of the buffer.
    for (const Draw& draw : draws_) uploads_.push_back(frame_.parts()[draw.part].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(uploads_.size() * sizeof(SceneFrame::Instance));
    // Giving the buffer new storage for each camera lets the driver keep the old data for draws
    // still under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, bytes, uploads_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::setCameraUniforms(const Camera& camera, const glm::mat4& viewProjection, Vec3 position,
                                      float viewportHeight) {
    const SceneFrame::Look& look = frame_.look();
    for (std::size_t kind = 0; kind < kProgramKinds; ++kind) {
        if (static_cast<ProgramKind>(kind) == ProgramKind::Unlit) continue;  // set below: no light or fog
        const ProgramSlots& s = programs_[kind];
        s.program.use();
        glUniformMatrix4fv(s.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3f(s.cameraPosition, position.x, position.y, position.z);
        glUniform3f(s.toLight, look.toLight.x, look.toLight.y, look.toLight.z);
        glUniform3f(s.lightColor, look.light.x, look.light.y, look.light.z);
        glUniform3f(s.ambient, look.ambient.x, look.ambient.y, look.ambient.z);
        glUniform3f(s.fogColor, look.fogColor.x, look.fogColor.y, look.fogColor.z);
        glUniform1f(s.fogEnd, look.fogEnd);
        glUniform1f(s.fogScale, look.fogScale);
    }
    // A metre at one metre's distance spans the view's height / (2 tan(fov / 2)) pixels.
    const float pixels = std::max(kOutlineLeastPixels, viewportHeight * kOutlineShareOfHeight);
    const float perMetre = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) * pixels / std::max(viewportHeight, 1.0f);
    glUniform1f(programOf(ProgramKind::Outline).outlinePerMetre, perMetre);
    const ProgramSlots& unlit = programOf(ProgramKind::Unlit);
    unlit.program.use();
    glUniformMatrix4fv(unlit.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    boundProgram_ = static_cast<int>(ProgramKind::Unlit);
}

void SceneRenderer::issueDraws() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see mesh_library.hpp: outward faces run clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The state set above is exactly the opaque pass. usePass returns early for a pass it believes
    // is set, so this has to agree with GL.
    boundPass_ = Pass::Opaque;
    boundMesh_ = -1;
    for (std::size_t first = 0; first < draws_.size();) {
        const Draw& lead = draws_[first];
        std::size_t end = first + 1;
        // A burning part has its own pattern uniforms, so it is drawn alone.
        const bool alone = lead.program == ProgramKind::Dissolve;
        // Neighbours join while pass, program and mesh all match: five draws of one mesh followed
        // by two of another give the runs (0, 5) and (5, 2), as first and count.
        while (!alone && end < draws_.size() && draws_[end].pass == lead.pass && draws_[end].program == lead.program &&
               draws_[end].mesh == lead.mesh) {
            ++end;
        }
        usePass(lead.pass);
        if (boundProgram_ != static_cast<int>(lead.program)) {
            programOf(lead.program).program.use();
            boundProgram_ = static_cast<int>(lead.program);
        }
        // Only draws made from items use the dissolve program; particles, dots and flashes are
        // unlit, so kNoItem never serves as an index here.
        if (alone) setDissolveUniforms(frame_.items()[lead.item]);
        drawRun(lead.mesh, first, end - first);
        first = end;
    }
}

void SceneRenderer::usePass(Pass pass) {
    if (pass == boundPass_) return;
    // The opaque parts handed on: a software renderer's threads fill their pixels while this
    // thread shades the outline shells' vertices. Not after every run: on many threads each
    // hand-over costs more than it overlaps.
    if (pass == Pass::Outline) glFlush();
    if ((pass == Pass::Outline) != (boundPass_ == Pass::Outline)) glCullFace(pass == Pass::Outline ? GL_FRONT : GL_BACK);
    if ((pass == Pass::Map) != (boundPass_ == Pass::Map)) {
        if (pass == Pass::Map) glDisable(GL_DEPTH_TEST);
        else glEnable(GL_DEPTH_TEST);
    }
    boundPass_ = pass;
    const bool blended = pass == Pass::Transparent || pass == Pass::Flash;
    if (blended) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    // The framebuffer's own alpha is left as the clear made it.
    if (pass == Pass::Transparent) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (pass == Pass::Flash) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
}

void SceneRenderer::setDissolveUniforms(const SceneFrame::Item& item) {
    const ProgramSlots& s = programOf(ProgramKind::Dissolve);
    const Material& material = item.renderer->material();
    const float power = material.hasFloat(kDissolvePower) ? material.getFloat(kDissolvePower) : kDefaultDissolvePower;
    // The rim's width is the thickness's size: the dissolve components set it to -0.05.
    float edge = material.hasFloat(kDissolveEmissionThickness) ? std::abs(material.getFloat(kDissolveEmissionThickness))
                                                               : kDefaultEmissionThickness;
    if (power >= 1.0f) edge = 0.0f;  // whole: no glowing rim yet
    const Color emission = material.getColor(kDissolveEmissionColor);
    // A colour with all four channels zero counts as unset and gets the ember glow; black with any
    // alpha above zero is kept as black.
    const Vec3 glow = emission == Color{0.0f, 0.0f, 0.0f, 0.0f} ? kDefaultEmission : rgb(emission);
    const Vec2 offset = material.getTextureOffset(kDissolveTexture);
    // Takes world positions back into the object's own space, so the burn pattern turns and moves
    // with the object instead of sliding over it.
    const Quat inverse = glm::conjugate(item.rotation);
    glUniform3f(s.objectOrigin, item.origin.x, item.origin.y, item.origin.z);
    glUniform4f(s.objectInverseRotation, inverse.x, inverse.y, inverse.z, inverse.w);
    glUniform2f(s.dissolveOffset, offset.x, offset.y);
    glUniform1f(s.dissolvePower, power);
    glUniform1f(s.dissolveEdge, edge);
    glUniform3f(s.dissolveEmission, glow.x, glow.y, glow.z);
}

void SceneRenderer::drawRun(MeshPart mesh, std::size_t first, std::size_t count) {
    const GpuMesh& gpu = meshes_.mesh(mesh);
    if (boundMesh_ != static_cast<int>(mesh)) {
        glBindVertexArray(gpu.vertexArray);
        boundMesh_ = static_cast<int>(mesh);
    }
    // No base-instance draw in GL 3.3 / ES 3.0: the run's instances are found by moving
    // the attribute offsets to its first one.
    using Instance = SceneFrame::Instance;
    const std::size_t base = first * sizeof(Instance);
    const auto point = [base](GLuint location, GLint size, std::size_t field) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Instance)),
                              reinterpret_cast<const void*>(base + field));
    };
    point(instance_attributes::kPosition, 3, offsetof(Instance, position));
    point(instance_attributes::kScale, 3, offsetof(Instance, scale));
    point(instance_attributes::kRotation, 4, offsetof(Instance, rotation));
    point(instance_attributes::kColor, 4, offsetof(Instance, color));
    point(instance_attributes::kSurface, 1, offsetof(Instance, surface));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

void SceneRenderer::restoreState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace qf
