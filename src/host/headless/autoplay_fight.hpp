#pragma once
// How the autoplay bot fights a level: only through the touch input, as a player's thumbs
// would. It reads the world (the player's pose, the live enemies, lines of sight) and sets
// the next frame's look axes, movement axes, "Fire1" and the reload key. It never deals
// damage itself and never writes a stored key.
#include <string>

#include "platform/math.hpp"
#include "host/headless/autoplay_walk_grid.hpp"
#include "platform/shooter_kit.hpp"

namespace qf {

class GameObject;
class Runtime;
class TouchInput;

/// What the bot saw of the player in the last frame it steered.
struct FightView {
    bool player = false;      ///< a shown, living player was found
    float health = 0.0f;      ///< the player's hit points
    int liveEnemies = 0;      ///< live enemies on shown objects
    bool targetVisible = false;
    bool onTarget = false;    ///< a round fired now would hit the target
    bool reloading = false;   ///< the weapon in hand is reloading
    float maxHealth = 0.0f;   ///< the player's maximum hit points
    float targetDistance = 0.0f;  ///< metres to the target in sight (0 without one)
};

class AutoplayFighter {
public:
    /// Degrees the bot turns at most per frame (a quick thumb, not a snap).
    static constexpr float kMaxTurnPerFrame = 15.0f;

    /// Sets the next frame's input from what the world shows now.
    FightView steer(Runtime& runtime, TouchInput& input);
    /// Lets go of every axis, button and key, and forgets the last target.
    void release(TouchInput& input);
    /// Whether steer fires through the "Fire1" button (the chapters) or leaves firing to the
    /// caller, who presses the HUD's fire button when the view is on target (the missions).
    void setFireByInput(bool byInput) { fireByInput_ = byInput; }
    /// Aims at heads first (a mission grades head shots), bodies first otherwise.
    void setHeadsFirst(bool headsFirst) { headsFirst_ = headsFirst; }
    /// A new level run: forgets the map of the last one.
    void newLevel() { grid_.clear(); }
    /// The path of each live enemy with its position, for a report on a level the bot cannot finish.
    static std::string describeLiveEnemies(const Runtime& runtime);

private:
    void aimAt(TouchInput& input, float yawError, float pitchError, float sensitivity);
    /// Walks toward `goal` along the map's shortest path (mapping the level first).
    void walkTo(Runtime& runtime, TouchInput& input, const GameObject& player, Vec3 goal);
    /// Walks along `toward`, going round what is in the way.
    void walkAlong(Runtime& runtime, TouchInput& input, const GameObject& player, Vec3 toward);
    void mapLevel(Runtime& runtime, const GameObject& player);
    void pulseReload(TouchInput& input, bool wanted);

    WalkGrid grid_;
    Ref<EnemyDamageReceiver> target_;
    bool reloadHeld_ = false;
    bool fireByInput_ = true;
    bool headsFirst_ = false;
    float side_ = 1.0f;            // which way the bot goes round an obstacle
    Vec3 lastCheckPosition_{0.0f};  // where the player was at the last progress check
    long long lastCheckFrame_ = 0;
};

}  // namespace qf
