#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by the world's
// scheduler. A routine stops when its owner's object is hidden or destroyed.
#if __has_include(<coroutine>)
#include <coroutine>
namespace qf::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace qf::coro
#else
// The browser build's C++ library (emscripten 3.1) still has them under their early name.
#include <experimental/coroutine>
namespace qf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace qf::coro
#endif
#include <exception>
#include <utility>

#include "platform/contract.hpp"
#include "platform/handle.hpp"

namespace qf {

/// What a suspended routine waits for.
enum class WaitKind {
    NextFrame,      ///< the routine stage of the next frame
    ScaledSeconds,  ///< seconds of scaled time (frozen while the time scale is 0)
    RealSeconds,    ///< seconds of real time (runs on while the time scale is 0)
    EndOfFrame,     ///< the end-of-frame stage (this frame's, if not yet passed)
};

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;  ///< for the two second waits; zero or less ends at the next frame
};

/// The return type of every routine: `Routine fly() { co_await waitSeconds(2); ... }`.
class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        HandleId owner;  ///< the owning component, set by the scheduler when the routine starts
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        // Routines start suspended; the scheduler runs them at once up to their first wait.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        /// False once the owner the scheduler gave this routine has been destroyed.
        bool ownerLives() const { return owner.index == 0 || handles::resolve(owner) != nullptr; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine frame to the scheduler, which destroys it when the routine ends.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// The awaitable behind the four waits.
struct WaitAwaiter {
    WaitRequest request;
    const Routine::promise_type* waiting = nullptr;  // set on suspension, checked on resumption
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        handle.promise().wait = request;
        waiting = &handle.promise();
    }
    // The routine's body goes on to use its owner: resuming it once the owner is gone is a bug
    // of whoever resumed it (the scheduler drops such routines instead).
    void await_resume() const noexcept {
        QF_EXPECTS(waiting == nullptr || waiting->ownerLives(), "a routine is resumed only while its owner lives");
    }
};

/// Waits `seconds` of scaled time.
inline WaitAwaiter waitSeconds(double seconds) { return {{WaitKind::ScaledSeconds, seconds}}; }
/// Waits `seconds` of real time, also while the time scale is 0.
inline WaitAwaiter waitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds}}; }
/// Waits for the next frame.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0.0}}; }
/// Waits for the end of the current frame (after rendering).
inline WaitAwaiter endOfFrame() { return {{WaitKind::EndOfFrame, 0.0}}; }

/// Identifies a started routine, to stop it early.
struct RoutineId {
    unsigned long long value = 0;
    bool operator==(const RoutineId&) const = default;
};

}  // namespace qf
