#pragma once
// The runtime behind the World interface: object ownership, the lifecycle, the frame
// order, the two clocks, routines and scheduled calls, scene loads and failure isolation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/kit_events.hpp"
#include "platform/world.hpp"

namespace qf {

class Runtime;
struct RoutineEntry;
class StageList;
class PhysicsWorld;
class Input;
class Files;
class Clock;

/// The services a runtime is made with. The runtime does not own them.
struct RuntimeServices {
    SettingsStore* store = nullptr;
    Analytics* analytics = nullptr;
    AppServices* app = nullptr;
    AudioSystem* audio = nullptr;
    Input* input = nullptr;  ///< none: every axis, button and key reads at rest
    Files* files = nullptr;  ///< none: no data directory and no resources
    const Clock* clock = nullptr;  ///< none: the machine's local clock
};

/// Where scenes come from: build indices, names, and a builder that makes a scene's objects.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Build index of the scene with that name, if any.
    virtual std::optional<int> indexOf(const std::string& name) const = 0;
    /// Name of the scene with that build index (empty if none).
    virtual std::string nameOf(int buildIndex) const = 0;
    /// True when the scene of that number is in the build order (not one loaded by name only).
    virtual bool inBuildOrder(int buildIndex) const { return !nameOf(buildIndex).empty(); }
    /// Makes the scene's objects in `runtime` with Runtime::createDormant and friends and
    /// returns the new roots; false (with the error logged) if the scene cannot be built.
    virtual bool build(Runtime& runtime, int buildIndex, std::vector<GameObject*>& roots) = 0;
};

/// Where the last frame's wall-clock time went (seconds), for benchmarks and the desktop's
/// frame display. The game's share is the total less physics and render.
/// The split of a frame's wall-clock time, in seconds. `components` and `rays` are measured
/// only with Runtime::setDetailedProfile (timing each callback costs time of its own).
struct FrameProfile {
    double total = 0.0;
    double physics = 0.0;     ///< physics steps and moved-trigger contacts (their handlers too)
    double render = 0.0;      ///< the render hook
    double components = 0.0;  ///< inside the components' callbacks and routines, their rays included
    double rays = 0.0;        ///< inside ray casts, wherever in the frame they were asked for
    /// The runtime's own share: the frame less the components, physics and rendering.
    double bookkeeping() const { return total - components - physics - render; }
};

/// Hooks of the hosts and of later subsystems into the frame.
struct FrameHooks {
    std::function<void(Runtime&)> input;          ///< first stage of a frame
    std::function<void(Runtime&)> render;         ///< before end-of-frame routines
};

class Camera;

class Runtime final : public World {
public:
    explicit Runtime(RuntimeServices services, const TypeRegistry& registry = TypeRegistry::global());
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // World.
    const FrameTime& time() const override { return time_; }
    void setTimeScale(float scale) override;
    SettingsStore& store() override;
    Analytics& analytics() override;
    AppServices& app() override;
    AudioSystem& audio() override;
    Physics& physics() override;
    Input& input() override;
    Files& files() override;
    const Clock& clock() const override;
    float random01() override;
    /// Seeds the world's random stream (the same seed gives the same run).
    void setRandomSeed(unsigned seed);
    void loadScene(int buildIndex) override;
    void loadScene(const std::string& name) override;
    void reloadScene() override;
    int sceneIndex() const override { return sceneIndex_; }
    std::string sceneName() const override;
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr) override;
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr) override;
    void destroy(GameObject& object, double delay = 0.0) override;
    void keepAlive(GameObject& object) override;
    GameObject* findWithTag(const std::string& tag) const override;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const override;
    GameObject* find(const std::string& path) const override;
    std::vector<GameObject*> roots() const override;
    void sendMessage(GameObject& object, const std::string& operation, const OpArg& arg = {}) override;
    void runBindings(const std::vector<Binding>& bindings, std::optional<float> value = {}) override;
    bool guarded(Component& component, const char* callback, const std::function<void()>& call) override;
    bool focused() const override { return focused_; }
    ShooterKitEvents& kitEvents() override { return kitEvents_; }
    void drawLine(const DebugLine& line) override;
    const std::vector<DebugLine>& debugLines() const override;

    // Driving (hosts).
    /// Runs one frame whose real frame time is `realDelta` seconds.
    void runFrame(double realDelta);
    /// The application gained or lost the focus (delivered at once; a loss commits the store).
    void setFocus(bool focused);
    /// Commits and checkpoints the store, as on quit.
    void shutdownStore();
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    FrameHooks& hooks() { return hooks_; }
    /// The time split of the last frame run.
    const FrameProfile& lastFrameProfile() const { return profile_; }
    /// Times each component callback and ray cast too, filling FrameProfile's components and rays.
    void setDetailedProfile(bool on);
    const TypeRegistry& registry() const { return registry_; }
    /// Called after each scene load with the build index and name.
    std::function<void(int, const std::string&)> onSceneLoaded;
    /// Loads a scene at once, outside a frame (the first load of a host).
    void loadSceneNow(int buildIndex);
    /// Calls `fn` for every object of the loaded scenes, depth-first in scene order
    /// (kept-alive objects first); templates are not visited.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    /// The same for the shown objects only, in the same order; hidden subtrees are not walked.
    void forEachShownObject(const std::function<void(GameObject&)>& fn) const;
    /// Number of live components (templates included).
    std::size_t componentCount() const;

    // Building (scene loaders). Dormant objects get no lifecycle call until awaken().
    /// Makes an object that waits for awaken(); `parent` may be dormant too. `components` and
    /// `children`: room made for that many, as a scene loader knows them.
    GameObject* createDormant(const std::string& name, GameObject* parent, std::size_t components = 0,
                              std::size_t children = 0);
    /// Adds a component without any lifecycle call; nullptr if `type` cannot be made.
    Component* addDormantComponent(GameObject& object, const TypeInfo& type);
    /// Wakes built roots: every component is created (awake), then the shown ones enabled.
    void awaken(const std::vector<GameObject*>& roots);
    /// Turns a dormant root into a template: kept by name, never shown, only copied.
    void makeTemplate(GameObject& root);
    /// The template of that name made for the loaded scene, or nullptr.
    GameObject* findTemplate(const std::string& name) const override;

    // Used by GameObject and Component.
    void onAttached(Component& component);
    void onActiveChanged(GameObject& object, bool wasShown);
    void onEnabledChanged(Component& component);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(Component& owner, RoutineId id);
    void stopAllRoutines(Component& owner);
    void schedule(Component& owner, std::function<void()> call, double delay, double period);
    void cancelScheduled(Component& owner);
    void attachRoot(GameObject& object);
    void detachRoot(GameObject& object);

private:
    GameObject* makeObject(const std::string& name, GameObject* parent, bool dormant);
    void advanceClocks(double realDelta);
    void runStarts();
    void deliverPointerEvents();
    const Camera* pointerCamera();
    void runFixedSteps();
    void forEachIn(StageList& stage, void (*call)(Component&), const char* callback);
    /// Puts `component` in the stage lists its state asks for and takes it out of the others.
    void refreshStages(Component& component);
    /// Takes `component` out of every stage list (it is being destroyed).
    void leaveStages(Component& component);
    void setStages(Component& component, unsigned stages);
    void compactLive();
    void runDueCalls();
    void resumeRoutines(bool endOfFrame);
    void resumeOne(RoutineEntry& entry);
    void compactRoutines();
    void runDestroys();
    void destroyNow(GameObject& object);
    void disableSubtree(GameObject& object, const std::vector<GameObject*>& order);
    void stopWorkUnder(const GameObject& object);
    void performLoad(int buildIndex);
    GameObject* cloneTree(const GameObject& original, GameObject* parent,
                          std::unordered_map<std::uint32_t, HandleId>& remap,
                          std::vector<std::pair<const Component*, Component*>>& pairs);

    ShooterKitEvents kitEvents_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<PhysicsWorld> physics_;
    const TypeRegistry& registry_;
    RuntimeServices services_;
    FrameHooks hooks_;
    FrameProfile profile_;
    SceneSource* sceneSource_ = nullptr;
    FrameTime time_;
    int sceneIndex_ = -1;
    bool focused_ = true;
    bool detailedProfile_ = false;
    bool profiling_ = false;  // a timed share of the frame is open (see ProfileScope)
};

}  // namespace qf
