#pragma once
// The world as components see it: time, scenes, objects, messages, events and services.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/reflect.hpp"
#include "platform/time.hpp"

namespace qf {

class SettingsStore;
class Analytics;
class AppServices;
class AudioSystem;
class Physics;
class Input;
class Files;
class Clock;
struct DebugLine;
struct ShooterKitEvents;

/// Build indices of the game's scenes.
namespace scenes {
inline constexpr int kBoot = 0;
inline constexpr int kMenu = 1;
inline constexpr int kLevel = 2;
}  // namespace scenes

class World {
public:
    virtual ~World() = default;

    // Time.
    virtual const FrameTime& time() const = 0;
    /// Sets the shared time scale (0 freezes scaled time; clamped to 0..100).
    virtual void setTimeScale(float scale) = 0;

    // Services.
    virtual SettingsStore& store() = 0;
    virtual Analytics& analytics() = 0;
    virtual AppServices& app() = 0;
    virtual AudioSystem& audio() = 0;
    virtual Physics& physics() = 0;
    /// The touch-input kit's state of this frame.
    virtual Input& input() = 0;
    virtual Files& files() = 0;
    /// The local date and time (the phone's clock; a scenario's own clock on scenario runs).
    virtual const Clock& clock() const = 0;
    /// A deterministic random stream of the world (seeded by the host), 0 <= x < 1.
    virtual float random01() = 0;

    // Scenes. A load takes effect at the end of the frame.
    virtual void loadScene(int buildIndex) = 0;
    virtual void loadScene(const std::string& name) = 0;
    virtual void reloadScene() = 0;
    /// Build index of the loaded scene (-1 before the first load).
    virtual int sceneIndex() const = 0;
    virtual std::string sceneName() const = 0;

    // Objects.
    /// Makes a new shown object (under `parent`, or a root of the loaded scene).
    virtual GameObject* createObject(const std::string& name, GameObject* parent = nullptr) = 0;
    /// Copies an object or template with its children and components; references inside the
    /// copied hierarchy point to the copy's own objects, references outside stay.
    virtual GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                    GameObject* parent = nullptr) = 0;
    /// Marks the object and its children for removal after `delay` seconds of scaled time
    /// (at the end of the frame when the delay is 0 or less).
    virtual void destroy(GameObject& object, double delay = 0.0) = 0;
    /// Keeps a root object (and its children) alive across scene loads.
    virtual void keepAlive(GameObject& object) = 0;
    /// The first shown object with that tag, in depth-first scene order, or nullptr.
    virtual GameObject* findWithTag(const std::string& tag) const = 0;
    /// Every shown object with that tag, in depth-first scene order.
    virtual std::vector<GameObject*> findAllWithTag(const std::string& tag) const = 0;
    /// The object at a slash path from the roots ("/Level/Canvas"), shown or not, or nullptr.
    virtual GameObject* find(const std::string& path) const = 0;
    /// The root objects of the loaded scenes (kept-alive ones included), in order.
    virtual std::vector<GameObject*> roots() const = 0;
    /// The template of that name made for the loaded scene (never shown, only copied), or nullptr.
    virtual GameObject* findTemplate(const std::string& name) const = 0;

    // Development aids.
    /// Adds a line the desktop host draws over the scene at the next render, once.
    virtual void drawLine(const DebugLine& line) = 0;
    /// The lines waiting for the next render (a line added after a render waits for the next one).
    virtual const std::vector<DebugLine>& debugLines() const = 0;

    // Messages and events.
    /// Calls the operation of that name on every shown, enabled component of `object` that has it.
    virtual void sendMessage(GameObject& object, const std::string& operation, const OpArg& arg = {}) = 0;
    /// Runs UI bindings, as a click or a value change does; `value` goes to passValue bindings.
    virtual void runBindings(const std::vector<Binding>& bindings, std::optional<float> value = {}) = 0;
    /// Runs `call` inside the failure guard, logging an exception as an error naming the
    /// object path, the component and `callback`. Returns false if it threw.
    virtual bool guarded(Component& component, const char* callback, const std::function<void()>& call) = 0;
    /// True while the application has the focus.
    virtual bool focused() const = 0;
    /// The shooter kit's events of this world (platform/kit_events.hpp).
    virtual ShooterKitEvents& kitEvents() = 0;

    /// Delivers an event to one object: calls `fn(I&)` synchronously, in component order, on
    /// every component of `object` that implements the interface I and is shown and enabled
    /// when its turn comes. The components are taken when the delivery begins: one added
    /// meanwhile waits for the next delivery, one removed, hidden or disabled meanwhile is
    /// skipped. Each call runs inside the failure guard (callback "event"), so a component
    /// that throws stops and the rest are still called.
    template <class I, class Fn>
    void deliver(GameObject& object, Fn&& fn) {
        std::vector<Ref<Component>> targets;
        for (const auto& c : object.components()) {
            if (dynamic_cast<I*>(c.get()) != nullptr) targets.emplace_back(c.get());
        }
        for (const auto& ref : targets) {
            Component* c = ref.get();
            if (c == nullptr || !c->activeAndEnabled()) continue;
            guarded(*c, "event", [&] { fn(*dynamic_cast<I*>(c)); });
        }
    }
};

}  // namespace qf
