// The engine's own component types: UI, audio source and camera, with their reflection.
#include <algorithm>
#include <cmath>

#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace qf {

// Declared here rather than in a header and called at the end of registerPlatformTypes, so a
// change of signature must be made in both places.
void registerPhysicsTypes(TypeRegistry& registry);  // physics_components.cpp
void registerRenderTypes(TypeRegistry& registry);   // render_components.cpp

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchor", &RectTransform::anchor).field("offset", &RectTransform::offset).field("size", &RectTransform::size)
        .field("stretch", &RectTransform::stretch);
}

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("autoSize", &Text::autoSize)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize);
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fillAmount);
}

// False means the click was refused and no binding ran: the button is hidden, disabled or not
// interactable. True means the bindings were run, even if the list is empty.
bool Button::click() {
    if (!activeAndEnabled() || !interactable) return false;
    world().runBindings(onClick);  // runBindings copies the list: a binding may rewire this button
    return true;
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick).field("interactable", &Button::interactable);
}

namespace {
// The value clamped to the slider's range (a reversed range is read the right way round).
float clampToRange(float value, float minValue, float maxValue) {
    // std::clamp is undefined when its low bound is above its high one, so the two ends are put in
    // order first. With minValue 10, maxValue 0 and value 12 this is clamp(12, 0, 10), which gives
    // 10.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}
}  // namespace

// Stores the clamped value and runs the bindings, but only on a real change. The comparison comes
// after the clamp: with a range of 0 to 1 and the value at 1, setting 5 clamps to 1 and notifies
// nobody.
void Slider::setValue(float newValue) {
    // NaN has to be stopped here: clamp would let it through, and as it equals nothing, not even
    // itself, it would pass the equality test below and be stored.
    if (std::isnan(newValue)) {
        log::warning("{}: slider value set to a value that is not a number; it stays {}", gameObject().path(), value);
        return;
    }
    const float clamped = clampToRange(newValue, minValue, maxValue);
    if (clamped == value) return;
    // Stored before the bindings run, so a binding that reads the slider sees the new value, and
    // one that sets the same value again ends at the equality test instead of recursing.
    value = clamped;
    world().runBindings(onValueChanged, value);
}

// The same clamp as setValue without running the bindings. NaN leaves the value as it was, here
// without a warning.
void Slider::setValueWithoutNotify(float newValue) {
    if (std::isnan(newValue)) return;
    value = clampToRange(newValue, minValue, maxValue);
}

void Slider::reflect(TypeBuilder<Slider>& t) {
    // The value is bound as a plain member, so a write through that pointer neither clamps nor
    // notifies; the setValue operation does both.
    t.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
}

void KeyShortcut::reflect(TypeBuilder<KeyShortcut>& t) { t.field("key", &KeyShortcut::key); }

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder).field("renderMode", &Canvas::renderMode);
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Runs at each enabling, not just the first: as onDisable stops the source, hiding and showing it
// again calls play once more when playOnAwake is set.
void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::playOneShot(const std::string& clipName) {
    // An empty argument stands for the source's own clip, so the name is empty below only when
    // both are.
    const std::string& name = clipName.empty() ? clip : clipName;
    if (name.empty()) {
        log::warning("{}: one-shot asked of an audio source without a clip", gameObject().path());
        return;
    }
    // Checked after the name, so a hidden source that also has no clip reports the missing clip.
    if (!activeAndEnabled()) {
        log::warning("{}: cannot play \"{}\" on a hidden or disabled audio source", gameObject().path(), name);
        return;
    }
    // A muted source still plays, silently, so that what was played stays countable.
    world().audio().playOneShot({name, gameObject().path(), mute ? 0.0f : volume});
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("playOneShot", &AudioSource::playOneShot);
}

// Takes the first enabled camera in the order in which the world lists the tagged objects. A
// tagged object with no camera, or a disabled one, is passed over and the search goes on. Callers
// must be ready for null.
Camera* Camera::main(const World& world) {
    for (GameObject* object : world.findAllWithTag("MainCamera")) {
        Camera* camera = object->getComponent<Camera>();
        if (camera != nullptr && camera->enabled()) return camera;
    }
    return nullptr;
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("cullingMask", &Camera::cullingMask)
        .field("layerCullDistances", &Camera::layerCullDistances)
        .field("depth", &Camera::depth)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("targetImage", &Camera::targetImage)
        .field("backgroundColor", &Camera::backgroundColor);
}

void registerPlatformTypes(TypeRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<KeyShortcut>("KeyShortcut");
    registry.add<AudioSource>("AudioSource");
    registry.add<Camera>("Camera");
    registry.add<Animator>("Animator");
    // The physics and render types join the same registry from here, so one call to this function
    // covers all three groups.
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
}

}  // namespace qf
