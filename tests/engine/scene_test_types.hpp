#pragma once
// Small component types for the scene-data tests, registered into the process registry.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf::scene_test {

/// The target of component references and bindings; remembers what its operations did.
class SceneMarker : public Component {
public:
    int level = 0;
    int levelAtAwake = -1;  // the level its fields held when it was created
    int pings = 0;
    float volume = 0.0f;
    bool muted = false;
    std::string title;
    void awake() override { levelAtAwake = level; }
    void ping() { ++pings; }
    void setLevel(int value) { level = value; }
    void setVolume(float value) { volume = value; }
    void setMuted(bool value) { muted = value; }
    void setTitle(const std::string& value) { title = value; }
    void setBoth(int value, const std::string& text) {
        level = value;
        title = text;
    }
    static void reflect(TypeBuilder<SceneMarker>& t) {
        t.field("level", &SceneMarker::level)
            .op("Ping", &SceneMarker::ping)
            .op("SetLevel", &SceneMarker::setLevel)
            .op("SetVolume", &SceneMarker::setVolume)
            .op("SetMuted", &SceneMarker::setMuted)
            .op("SetTitle", &SceneMarker::setTitle)
            .op("SetBoth", &SceneMarker::setBoth);
    }
};

/// Derives from SceneMarker, so it fits SceneMarker references and bindings.
class SceneMarkerChild : public SceneMarker {
public:
    int depth = 0;
    static void reflect(TypeBuilder<SceneMarkerChild>& t) { t.field("depth", &SceneMarkerChild::depth); }
};

/// Fits no SceneMarker reference.
class SceneOther : public Component {
public:
    static void reflect(TypeBuilder<SceneOther>&) {}
};

/// One field of every kind.
class SceneProbe : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Ref<GameObject> target;
    Ref<SceneMarker> marker;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> names;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<SceneMarker>> markers;
    std::vector<Binding> onClick;
    AnimationCurve ease;
    std::vector<AnimationCurve> curves;
    static void reflect(TypeBuilder<SceneProbe>& t) {
        t.field("count", &SceneProbe::count)
            .field("speed", &SceneProbe::speed)
            .field("flag", &SceneProbe::flag)
            .field("label", &SceneProbe::label)
            .field("size", &SceneProbe::size)
            .field("offset", &SceneProbe::offset)
            .field("target", &SceneProbe::target)
            .field("marker", &SceneProbe::marker)
            .field("ints", &SceneProbe::ints)
            .field("floats", &SceneProbe::floats)
            .field("names", &SceneProbe::names)
            .field("objects", &SceneProbe::objects)
            .field("markers", &SceneProbe::markers)
            .field("onClick", &SceneProbe::onClick)
            .field("ease", &SceneProbe::ease)
            .field("curves", &SceneProbe::curves);
    }
};

/// A list read by index: scene data must give at least three slots.
class SceneSlots : public Component {
public:
    std::vector<Ref<GameObject>> slots;
    static void reflect(TypeBuilder<SceneSlots>& t) { t.field("slots", &SceneSlots::slots).minCount(3); }
};

/// Registers the types above (registering again keeps the first registration).
inline const TypeRegistry& registerSceneTestTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    registry.add<SceneMarker>("SceneMarker");
    registry.add<SceneMarkerChild, SceneMarker>("SceneMarkerChild");
    registry.add<SceneOther>("SceneOther");
    registry.add<SceneProbe>("SceneProbe");
    registry.add<SceneSlots>("SceneSlots");
    return registry;
}

}  // namespace qf::scene_test
