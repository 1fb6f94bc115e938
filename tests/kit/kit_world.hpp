#pragma once
// A small world for the kit's tests: a runtime over memory services with the scripted touch
// input wired into its input stage, the kit types registered, and a listener component that
// tests connect to the world's kit events (each world has its own, so nothing leaks).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kit/touch_input.hpp"
#include "platform/kit_events.hpp"
#include "platform/physics.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf::testing {

/// A test's listener of kit events: holds the connections for as long as it lives.
class KitListener : public Component {
public:
    std::vector<Connection> connections;
    static void reflect(TypeBuilder<KitListener>& /*t*/) {}
};

/// Memory services, a TouchInput and a runtime stepped on an exact binary frame time.
class KitWorld {
public:
    /// 1/16 s frames keep scaled clocks exact, so fire intervals land on known frames.
    static constexpr double kFrame = 1.0 / 16.0;

    explicit KitWorld(unsigned seed = 7)
        : app(AppConfig{"https://store.test/strike", "https://store.test/privacy", false}),
          runtime(RuntimeServices{&store, &stats, &app, &audio, &input}) {
        runtime.hooks().input = [this](Runtime&) { input.beginFrame(); };
        runtime.setRandomSeed(seed);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame(kFrame);
    }
    GameObject* object(const std::string& name, GameObject* parent = nullptr) {
        return runtime.createObject(name, parent);
    }
    /// The world's kit events.
    ShooterKitEvents& events() { return runtime.kitEvents(); }
    /// Connects `call` to `channel` through the world's test listener (made on first use).
    template <class Channel, class Call>
    void listen(Channel& channel, Call&& call) {
        if (listener_ == nullptr) listener_ = object("Kit Listener")->addComponent<KitListener>();
        listener_->connections.push_back(channel.connect(*listener_, std::forward<Call>(call)));
    }

    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app;
    RecordingAudioSystem audio;
    TouchInput input;
    Runtime runtime;

private:
    KitListener* listener_ = nullptr;
};

/// True once the physics world answers ray casts: a ray at a box one frame after it appears.
inline bool physicsRaysHit(KitWorld& world) {
    GameObject* probe = world.object("PhysicsProbe");
    probe->transform().localPosition = Vec3(0.0f, -500.0f, 10.0f);
    probe->addComponent<BoxCollider>();
    world.frames(1);
    const bool hit = world.runtime.physics().raycast(Vec3(0.0f, -500.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f).has_value();
    world.runtime.destroy(*probe);
    world.frames(1);
    return hit;
}

/// Base fixture: registered types.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        TypeRegistry::global().add<KitListener>("KitListener");
    }
};

}  // namespace qf::testing
