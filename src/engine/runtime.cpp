// The Runtime's frame: the order of stages, the two clocks, the fixed step, failure guards.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/physics_world.hpp"
#include "engine/profile_scope.hpp"
#include "engine/runtime_fallbacks.hpp"
#include "engine/runtime_impl.hpp"
#include "engine/system_clock.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/settings_store.hpp"

namespace qf {
namespace {
constexpr int kMaxFixedStepsPerFrame = 20;  // beyond this a slow frame drops simulated time
constexpr double kTimeEpsilon = 1e-9;       // summed frame times land a hair short of a whole second

// Seconds of wall-clock time since `start`.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// Members are built in the header's order, so registry_ and services_ are not set yet when
// PhysicsWorld receives *this; its constructor may only store the reference.
Runtime::Runtime(RuntimeServices services, const TypeRegistry& registry)
    : impl_(std::make_unique<Impl>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      registry_(registry),
      services_(services) {}

Runtime::~Runtime() {
    // Everything goes, kept-alive objects too; each component hears onDisable and onDestroy.
    std::vector<GameObject*> all = impl_->roots.items();
    all.insert(all.end(), impl_->buildingRoots.begin(), impl_->buildingRoots.end());
    for (const auto* list : {&impl_->templates, &impl_->buildingTemplates}) {
        for (const auto& [name, root] : *list) all.push_back(root);
    }
    for (GameObject* root : all) destroyNow(*root);
    for (auto& entry : impl_->routines) {
        if (entry->handle) entry->handle.destroy();
    }
}

void Runtime::setTimeScale(float scale) {
    if (!(scale >= 0.0f)) scale = 0.0f;  // also catches NaN
    // Infinity ends up at 100 as well. A scale of 0 stops deltaTime and time, but not the real
    // clock.
    time_.timeScale = std::min(scale, 100.0f);
}

SettingsStore& Runtime::store() { return *services_.store; }
Analytics& Runtime::analytics() { return *services_.analytics; }
AppServices& Runtime::app() { return *services_.app; }
AudioSystem& Runtime::audio() { return *services_.audio; }
Physics& Runtime::physics() { return *physics_; }
// Input, files and clock may be null and then use a fallback; the store, analytics, app and audio
// pointers are dereferenced as they are and must be set before use.
Input& Runtime::input() { return services_.input != nullptr ? *services_.input : restingInput(); }
Files& Runtime::files() { return services_.files != nullptr ? *services_.files : noFiles(); }
const Clock& Runtime::clock() const { return services_.clock != nullptr ? *services_.clock : systemClock(); }

float Runtime::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(impl_->random); }
void Runtime::setRandomSeed(unsigned seed) { impl_->random.seed(seed); }

void Runtime::drawLine(const DebugLine& line) { impl_->debugLines.push_back(line); }
const std::vector<DebugLine>& Runtime::debugLines() const { return impl_->debugLines; }

bool Runtime::guarded(Component& component, const char* callback, const std::function<void()>& call) {
    // Adds nothing when a timed scope is already open: a trigger handler run inside a physics step
    // counts as physics, not as components.
    const ProfileScope timed(profiling_, detailedProfile_, profile_.components);
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        log::error("{}: {}.{} failed: {}", component.gameObject().path(), component.typeName(), callback, e.what());
    } catch (...) {
        log::error("{}: {}.{} failed with an unknown exception", component.gameObject().path(), component.typeName(),
                   callback);
    }
    return false;
}

void Runtime::advanceClocks(double realDelta) {
    if (!(realDelta >= 0.0)) realDelta = 0.0;
    ++time_.frameCount;
    // Only the clamped delta feeds game time; realtimeSinceStartup takes the full one. With a
    // maximum of 0.1 and a time scale of 2, a frame of 0.5 s gives deltaTime 0.2 and adds 0.5 to
    // the real clock.
    time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += realDelta;
}

void Runtime::setDetailedProfile(bool on) {
    detailedProfile_ = on;
    physics_->timeRays(on);
}

void Runtime::runFrame(double realDelta) {
    const auto frameStart = std::chrono::steady_clock::now();
    profile_ = FrameProfile{};
    physics_->takeRaySeconds();  // rays asked for between frames are not this frame's
    advanceClocks(realDelta);
    if (hooks_.input) hooks_.input(*this);
    deliverPointerEvents();
    impl_->stage = Stage::Start;
    runStarts();
    impl_->stage = Stage::Fixed;
    runFixedSteps();
    impl_->stage = Stage::Update;
    forEachIn(impl_->updates, [](Component& c) { c.update(); }, "update");
    impl_->stage = Stage::Routines;
    runDueCalls();
    resumeRoutines(false);
    impl_->stage = Stage::LateUpdate;
    forEachIn(impl_->lateUpdates, [](Component& c) { c.lateUpdate(); }, "lateUpdate");
    {
        const ProfileScope timed(profiling_, true, profile_.physics);
        physics_->resolveMovedTriggers();
    }
    impl_->stage = Stage::Render;
    if (hooks_.render) {
        const ProfileScope timed(profiling_, true, profile_.render);
        hooks_.render(*this);
    }
    impl_->debugLines.clear();  // shown once; lines of the end-of-frame stage wait for the next render
    impl_->stage = Stage::EndOfFrame;
    resumeRoutines(true);
    impl_->stage = Stage::Destroys;
    runDestroys();
    compactLive();
    // Commits after the destroys, so what components store in their last callbacks is part of this
    // frame's commit.
    if (services_.store != nullptr) services_.store->commit();
    impl_->stage = Stage::Outside;
    if (impl_->pendingLoad) {
        // The index is copied and the request cleared before loading, so a load requested while
        // performLoad runs is kept for the next frame instead of being wiped.
        const int index = *impl_->pendingLoad;
        impl_->pendingLoad.reset();
        performLoad(index);
    }
    profile_.rays = physics_->takeRaySeconds();
    profile_.total = secondsSince(frameStart);
}

void Runtime::runStarts() {
    // Components added during the stage wait for the next frame.
    impl_->starting.visit(impl_->nextAttachOrder, [this](Component& c) {
        // Marked as started and moved to its update lists before start() runs, so a start that
        // throws is logged once and not repeated, and the component still gets its updates.
        c.started_ = true;
        refreshStages(c);
        guarded(c, "start", [&c] { c.start(); });
    });
}

void Runtime::runFixedSteps() {
    const double saved = time_.deltaTime;
    impl_->fixedAccumulator += time_.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and a deltaTime of 0.05, two steps run and 0.01 stays for the next
    // frame. The epsilon lets a sum that is a hair short still count, which can leave the
    // accumulator slightly below zero.
    while (impl_->fixedAccumulator + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        impl_->fixedAccumulator -= time_.fixedDeltaTime;
        ++steps;
        time_.deltaTime = time_.fixedDeltaTime;  // inside a fixed step, the frame time is the step
        forEachIn(impl_->fixedUpdates, [](Component& c) { c.fixedUpdate(); }, "fixedUpdate");
        // Opened only after fixedUpdate, or the outermost scope would book the components' time as
        // physics.
        const ProfileScope timed(profiling_, true, profile_.physics);
        physics_->step(time_.fixedDeltaTime);
    }
    // At the cap the whole remainder is dropped, so a backlog cannot force the maximum number of
    // steps on frame after frame.
    if (steps == kMaxFixedStepsPerFrame) impl_->fixedAccumulator = 0.0;
    time_.deltaTime = saved;
}

void Runtime::forEachIn(StageList& stage, void (*call)(Component&), const char* callback) {
    // Components added during the stage wait for the next frame (they need their start first).
    stage.visit(impl_->nextAttachOrder, [this, call, callback](Component& c) {
        const ProfileScope timed(profiling_, detailedProfile_, profile_.components);
        try {
            call(c);
        } catch (...) {
            // Callbacks are called directly, and only a failure goes through guarded: the lambda
            // rethrows the exception being handled, so guarded's own handlers log it. The time is
            // not counted twice, since the scope above is still open.
            guarded(c, callback, [] { throw; });
        }
    });
}

namespace {
// Bits of Component::stages_, one per stage list.
constexpr unsigned kStarting = 1u << 0;
constexpr unsigned kFixedUpdates = 1u << 1;
constexpr unsigned kUpdates = 1u << 2;
constexpr unsigned kLateUpdates = 1u << 3;

// The stage lists a component belongs in as it stands now.
unsigned wantedStages(const Component& c, bool started) {
    if (!c.activeAndEnabled()) return 0;
    // Until it has started, a component is in the starting list alone, so no update stage can
    // reach it before its start.
    if (!started) return kStarting;
    const unsigned has = c.type().frameCallbacks;
    unsigned want = 0;
    if ((has & frame_callbacks::kFixedUpdate) != 0) want |= kFixedUpdates;
    if ((has & frame_callbacks::kUpdate) != 0) want |= kUpdates;
    if ((has & frame_callbacks::kLateUpdate) != 0) want |= kLateUpdates;
    return want;
}
}  // namespace

void Runtime::refreshStages(Component& c) { setStages(c, wantedStages(c, c.started_)); }

// A component being destroyed may still read as shown and enabled during its onDestroy.
void Runtime::leaveStages(Component& c) { setStages(c, 0); }

void Runtime::setStages(Component& c, unsigned want) {
    const unsigned have = c.stages_;
    if (want == have) return;
    const std::pair<unsigned, StageList*> lists[] = {{kStarting, &impl_->starting},
                                                     {kFixedUpdates, &impl_->fixedUpdates},
                                                     {kUpdates, &impl_->updates},
                                                     {kLateUpdates, &impl_->lateUpdates}};
    // Only lists whose bit differs are touched. A component with update and lateUpdate goes from 1
    // to 12 when it starts: it leaves starting and joins updates and lateUpdates, keyed by
    // attachOrder_ in each.
    for (const auto& [bit, list] : lists) {
        if ((want & bit) != 0 && (have & bit) == 0) list->add(&c, c.attachOrder_);
        if ((want & bit) == 0 && (have & bit) != 0) list->remove(c.attachOrder_);
    }
    // The stored mask must match the lists, as the next call works out its changes from it. The
    // four bits fit an unsigned char.
    c.stages_ = static_cast<unsigned char>(want);
}

void Runtime::compactLive() { impl_->live.compact(); }

std::size_t Runtime::componentCount() const {
    return impl_->live.size();
}

void Runtime::setFocus(bool focused) {
    focused_ = focused;
    // The slot count is taken before the loop, so slots added by a handler are not visited; empty
    // slots come back as null and are skipped.
    const std::size_t count = impl_->live.slots();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = impl_->live.at(i);
        if (c == nullptr || !c->activeAndEnabled()) continue;
        guarded(*c, "onApplicationFocus", [c, focused] { c->onApplicationFocus(focused); });
    }
    // Commits after the handlers, so what they save on losing the focus is included.
    if (!focused && services_.store != nullptr) services_.store->commit();
}

void Runtime::shutdownStore() {
    if (services_.store == nullptr) return;
    // The commit comes first so that the checkpoint covers the values just written.
    services_.store->commit();
    services_.store->checkpoint();
}

}  // namespace qf
