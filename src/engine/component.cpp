// Component: enabling, and routines and scheduled calls handed to the Runtime.
#include "engine/runtime.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {
namespace {
// Unchecked cast: it holds only while the world of each component is a `Runtime`.
Runtime& runtimeOf(const Component& c) { return static_cast<Runtime&>(c.world()); }
}  // namespace

Component::~Component() { handles::release(handle_); }

World& Component::world() const { return gameObject().world(); }

const std::string& Component::typeName() const { return type().name; }

void Component::setEnabled(bool enabled) {
    // An unchanged value ends here, so the Runtime hears of real changes only, after the flag
    // holds the new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    runtimeOf(*this).onEnabledChanged(*this);
}

// A component without an object counts as inactive; the null test must come before `shown`.
bool Component::activeAndEnabled() const { return enabled_ && object_ != nullptr && object_->shown(); }

RoutineId Component::startRoutine(Routine routine) { return runtimeOf(*this).startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineId id) { runtimeOf(*this).stopRoutine(*this, id); }

void Component::stopAllRoutines() { runtimeOf(*this).stopAllRoutines(*this); }

void Component::invoke(std::function<void()> call, double delay) {
    runtimeOf(*this).schedule(*this, std::move(call), delay, 0.0);
}

void Component::invokeRepeating(std::function<void()> call, double delay, double period) {
    // A zero, negative or NaN period is passed as 0.0, the same value `invoke` passes, so it
    // becomes a plain delayed call.
    runtimeOf(*this).schedule(*this, std::move(call), delay, period > 0.0 ? period : 0.0);
}

void Component::cancelInvokes() { runtimeOf(*this).cancelScheduled(*this); }

}  // namespace qf
