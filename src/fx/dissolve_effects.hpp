#pragma once
// The dissolve family: components that burn a surface away by lowering the dissolve level
// of its renderers' materials (see dissolve_material.hpp). They differ in what starts the
// burn and whose look they burn.
#include <string>

#include "fx/dissolve_material.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Fields every triggered dissolve shares: what it switches the look to and how fast it burns.
class DissolveBase : public Component {
public:
    std::string dissolveShader = "Dissolve";       ///< the shader switched to
    std::string dissolvePattern = "noise";         ///< the "_DissolveTex" pattern
    std::string dissolveEmissionColor = "#FF7319";  ///< the glowing edge, "#RRGGBB[AA]"
    float dissolveSpeed = 0.1f;                    ///< slice lost per second of scaled time

    void start() override;

protected:
    /// Switches `target` to the look; with `randomOffset`, a new pattern offset too.
    void arm(GameObject& target, bool randomOffset);
    /// Runs one dissolve step on `target` while dissolving; clears `dissolve` below `stopBelow`.
    void burn(GameObject& target, float stopBelow);
    /// Registers the shared fields on a derived type.
    template <class C>
    static void reflectLook(TypeBuilder<C>& t) {
        t.template fieldAt<std::string>("dissolveShader", [](auto& c) -> auto& { return c.dissolveShader; })
            .template fieldAt<std::string>("dissolvePattern", [](auto& c) -> auto& { return c.dissolvePattern; })
            .template fieldAt<std::string>("dissolveEmissionColor",
                                           [](auto& c) -> auto& { return c.dissolveEmissionColor; })
            .template fieldAt<float>("dissolveSpeed", [](auto& c) -> auto& { return c.dissolveSpeed; })
            .template fieldAt<float>("sliceAmount", [](auto& c) -> auto& { return c.sliceAmount; })
            .template fieldAt<bool>("dissolve", [](auto& c) -> auto& { return c.dissolve; });
    }

    float sliceAmount = 0.0f;  ///< falls by dissolveSpeed a second; never reset
    bool dissolve = false;     ///< burning this frame

private:
    dissolve::Look look_;
};

/// Counts `timeToDissolve` down, then burns its own look from each pointer release on.
class DissolveAfterSeconds : public DissolveBase {
public:
    static constexpr float kStopBelow = 0.2f;
    float timeToDissolve = 0.0f;  ///< seconds of scaled time before releases count

    void update() override;
    static void reflect(TypeBuilder<DissolveAfterSeconds>& t);

private:
    void countDown();
    bool timerOver = false;
    int loggedSecond_ = -1;  // the whole second last written to the log
};

/// Burns its own look from a pointer release while the pointer is over its collision shape.
class DissolveOnClick : public DissolveBase {
public:
    static constexpr float kStopBelow = 0.2f;
    void onPointerEnter() override { mouseOver = true; }
    void onPointerExit() override { mouseOver = false; }
    void update() override;
    static void reflect(TypeBuilder<DissolveOnClick>& t);

private:
    bool mouseOver = false;
};

/// A trigger volume that burns the look of what enters it; once that is burnt away it
/// switches off the entering object's collision shape and removes its own object.
class DissolveOnContact : public DissolveBase {
public:
    static constexpr float kDoneBelow = -0.1f;
    bool checkForTag = false;  ///< only an entering object tagged objectTag counts
    std::string objectTag;

    void onTriggerEnter(Collider& other) override;
    void update() override;
    static void reflect(TypeBuilder<DissolveOnContact>& t);

private:
    Ref<GameObject> collidedObject;
    bool collided = false;
};

/// Burns its own look from the start, without switching the shader (the renderers carry
/// the "Dissolve" shader already), down to a level of -0.5.
class DissolveOnSceneLoad : public Component {
public:
    static constexpr float kStopBelow = -0.5f;
    float dissolveSpeed = 0.1f;  ///< slice lost per second of scaled time

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<DissolveOnSceneLoad>& t);

private:
    float sliceAmount = 0.0f;
    bool dissolve = false;
};

/// Gives its own look a random pattern offset when its object is made.
class DissolveRandomPattern : public Component {
public:
    void awake() override;
    static void reflect(TypeBuilder<DissolveRandomPattern>& t);
};

}  // namespace qf
