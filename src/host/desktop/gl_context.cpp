// Opening the SDL window and its OpenGL context.
#include "host/desktop/gl_context.hpp"

#include "host/desktop/gl_api.hpp"

namespace qf {

namespace {
// Asks for a context of this profile and version; SDL keeps the attributes for the next
// context it makes.
void requestContext(int profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL unloads the GL library with the last GL window, and the driver's lasting
    // allocations lose their owner (sanitizer builds report them as leaks; a later window
    // loads the driver again). One extra load keeps the driver for the life of the process.
    static const bool driverKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverKept;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // No high-density backing store unless asked: window coordinates of events are then
    // drawable pixels (the input scales points to pixels either way).
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::unique_ptr<GlWindow> made(new GlWindow());
    requestContext(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    made->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (made->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (made->context_ == nullptr) {
        // Phones and some drivers only offer OpenGL ES 3.0; the shaders run there too.
        requestContext(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
        made->context_ = SDL_GL_CreateContext(made->window_);
    }
    if (made->context_ == nullptr) {
        error = std::string("cannot make an OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    return made;
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

Vec2 GlWindow::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlWindow::windowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool GlWindow::setSwapInterval(int count) { return SDL_GL_SetSwapInterval(count > 0 ? 1 : 0) == 0; }

void GlWindow::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace qf
