// Input at rest and absent files, for runtimes without a host.
#include "engine/runtime_fallbacks.hpp"

namespace qf {
namespace {

// Answers input and file queries with fixed resting values for a runtime that was given no such
// services. Two accessor functions at the end hand out one shared object of each kind, so the
// pointer's visible and locked flags, the only state here that changes, are common to every
// caller.
class RestingInput final : public Input {
public:
    float axis(const std::string&) const override { return 0.0f; }
    bool button(const std::string&) const override { return false; }
    bool buttonDown(const std::string&) const override { return false; }
    bool buttonUp(const std::string&) const override { return false; }
    bool key(const std::string&) const override { return false; }
    bool keyDown(const std::string&) const override { return false; }
    bool keyUp(const std::string&) const override { return false; }
    Vec2 pointerPosition() const override { return Vec2(0.0f); }
    bool pointerPressed() const override { return false; }
    bool pointerHeld() const override { return false; }
    bool pointerReleased() const override { return false; }
    // Stored although no pointer exists, so that code which hides the pointer reads back what it
    // set.
    void setPointerVisible(bool visible) override { visible_ = visible; }
    bool pointerVisible() const override { return visible_; }
    void setPointerLocked(bool locked) override { locked_ = locked; }
    bool pointerLocked() const override { return locked_; }
    // Kept above zero on both axes, so an aspect ratio still works out: 1280 / 720 is about 1.78.
    Vec2 screenSize() const override { return Vec2(1280.0f, 720.0f); }

private:
    bool visible_ = true;
    bool locked_ = false;
};

class NoFiles final : public Files {
public:
    std::filesystem::path persistentDataPath() const override { return {}; }
    std::string applicationIdentifier() const override { return "studio.quillfen.strike"; }
    bool isEditor() const override { return false; }
    bool isPlaying() const override { return true; }
    std::optional<std::filesystem::path> deviceRoot() const override { return std::nullopt; }
    std::optional<std::string> loadResourceText(const std::string&) const override { return std::nullopt; }
};

}  // namespace

// Built on the first call and kept until the program ends, so a runtime may hold the reference
// without owning it.
Input& restingInput() {
    static RestingInput input;
    return input;
}

Files& noFiles() {
    static NoFiles files;
    return files;
}

}  // namespace qf
