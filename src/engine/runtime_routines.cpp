// The routine scheduler and scheduled calls.
#include <algorithm>

#include "engine/runtime_impl.hpp"
#include "platform/contract.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {
// Runs the coroutines and timed calls that components own. startRoutine takes over a coroutine and
// runs it to its first wait; resumeRoutines later picks the entries whose wait is over, and
// resumeOne records the next wait. Stopping only marks an entry dead, and compactRoutines frees it
// once it is not running. Scheduled calls live in a list of their own and follow scaled time. The
// tolerance here absorbs rounding when times are compared.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

RoutineId Runtime::startRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (!owner.gameObject().shown()) {
        log::warning("{}: {} cannot start a routine while its object is hidden", owner.gameObject().path(),
                     owner.typeName());
        // release() gave up ownership, so a refused coroutine must be destroyed here or its frame
        // would leak.
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = impl_->nextRoutineId++;
    entry->owner = Ref<Component>(&owner);
    entry->handle = handle;
    handle.promise().owner = owner.handleId();
    // Refers to the heap entry, not the vector slot, so it survives the list growing when this
    // routine starts others.
    RoutineEntry& ref = *entry;
    impl_->routines.push_back(std::move(entry));
    // A routine runs at once up to its first wait, like a plain call.
    resumeOne(ref);
    return RoutineId{ref.id};
}

void Runtime::resumeOne(RoutineEntry& entry) {
    Component* owner = entry.owner.get();
    if (owner == nullptr || entry.dead) {
        entry.dead = true;
        return;
    }
    QF_EXPECTS(!entry.handle.done(), "a routine that has ended is never resumed");
    // Keeps compactRoutines from destroying a coroutine frame that is still executing.
    entry.running = true;
    guarded(*owner, "routine", [&entry] {
        entry.handle.resume();
        // An exception kept in the promise is rethrown inside guarded, so it is handled there like
        // one from another callback.
        if (auto error = entry.handle.promise().error) {
            entry.handle.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    });
    entry.running = false;
    if (entry.handle.done()) {
        entry.dead = true;
        return;
    }
    entry.wait = entry.handle.promise().wait;
    entry.startScaled = time_.time;
    entry.startReal = time_.realtimeSinceStartup;
    // A wait for the end of the frame that begins during Update of frame 7 may end in frame 7.
    // Begun in the end-of-frame stage itself it becomes eligible in frame 8, as do all other waits
    // begun in frame 7.
    const bool endOfThisFrame = entry.wait.kind == WaitKind::EndOfFrame && impl_->stage != Stage::EndOfFrame &&
                                impl_->stage != Stage::Destroys && impl_->stage != Stage::Outside;
    entry.eligibleFrame = endOfThisFrame ? time_.frameCount : time_.frameCount + 1;
}

namespace {
bool waitIsOver(const RoutineEntry& e, const FrameTime& t) {
    // Tested first, so even a wait of zero seconds lasts until the next frame.
    if (t.frameCount < e.eligibleFrame) return false;
    switch (e.wait.kind) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame: return true;
        case WaitKind::ScaledSeconds:
            return e.wait.seconds <= 0.0 || t.time + kTimeEpsilon >= e.startScaled + e.wait.seconds;
        case WaitKind::RealSeconds:
            return e.wait.seconds <= 0.0 || t.realtimeSinceStartup + kTimeEpsilon >= e.startReal + e.wait.seconds;
    }
    return false;
}
}  // namespace

void Runtime::resumeRoutines(bool endOfFrame) {
    // Routines started while resuming wait for a later pass; they ran up to their first wait already.
    const std::size_t count = impl_->routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed, because a resumed routine may start others and make the vector reallocate.
        RoutineEntry& e = *impl_->routines[i];
        if (e.dead || e.running) continue;
        // Each pass takes one kind: the end-of-frame pass only EndOfFrame waits, the other pass
        // the rest.
        if ((e.wait.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
        if (!e.owner) {
            e.dead = true;
            continue;
        }
        if (waitIsOver(e, time_)) resumeOne(e);
    }
    compactRoutines();
}

void Runtime::compactRoutines() {
    auto& list = impl_->routines;
    for (auto& e : list) {
        if (e->dead && !e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->dead && !e->running; }),
               list.end());
}

void Runtime::stopRoutine(Component& owner, RoutineId id) {
    for (auto& e : impl_->routines) {
        // Both must match, so a component cannot stop a routine of another by its id.
        if (e->id == id.value && e->owner.id() == owner.handleId()) e->dead = true;
    }
}

void Runtime::stopAllRoutines(Component& owner) {
    // Only marked here: the routine may be the one running now, and its frame must live until it suspends.
    for (auto& e : impl_->routines) {
        if (e->owner.id() == owner.handleId()) e->dead = true;
    }
}

void Runtime::schedule(Component& owner, std::function<void()> call, double delay, double period) {
    auto entry = std::make_unique<ScheduledCall>();
    entry->owner = Ref<Component>(&owner);
    entry->call = std::move(call);
    entry->due = time_.time + std::max(delay, 0.0);
    entry->period = period;
    impl_->scheduled.push_back(std::move(entry));
}

void Runtime::cancelScheduled(Component& owner) {
    for (auto& s : impl_->scheduled) {
        if (s->owner.id() == owner.handleId()) s->dead = true;
    }
}

void Runtime::runDueCalls() {
    // Calls added during this pass wait for the next one, even with no delay.
    const std::size_t count = impl_->scheduled.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScheduledCall& s = *impl_->scheduled[i];
        Component* owner = s.owner.get();
        if (owner == nullptr) s.dead = true;
        if (s.dead || time_.time + kTimeEpsilon < s.due) continue;
        if (s.period > 0.0) {
            s.due += s.period;
            // With period 1 and due 5, running at 5.3 sets the next call to 6. Running at 8.2 also
            // gives 6, which has passed, so it becomes 9.2.
            if (s.due < time_.time) s.due = time_.time + s.period;  // never a burst of catch-up calls
        } else {
            s.dead = true;
        }
        std::function<void()> call = s.call;  // the call may schedule more and grow the list
        guarded(*owner, "scheduled call", call);
    }
    auto& list = impl_->scheduled;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->dead; }), list.end());
}

}  // namespace qf
