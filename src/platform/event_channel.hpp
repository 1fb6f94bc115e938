#pragma once
// Channels: events that a world owns and any component may listen to. A listener connects
// with itself and a function and keeps the returned Connection as a member; the connection
// disconnects when it is destroyed, so a listener goes away together with its component.
//
// Order: listeners are called in the order they connected. A listener connected while the
// channel is raising is first called at the next raise; one disconnected while it raises is
// not called again, even later in the same raise. A listener whose component is gone (its
// handle reads empty) is skipped. Each call runs inside the world's failure guard, logged
// under the channel's name: a listener that throws stops, the others and the raiser go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/world.hpp"

namespace qf {

namespace channel_detail {
/// What a connection needs of its channel: a way to drop its listener.
class Slots {
public:
    virtual ~Slots() = default;
    virtual void remove(std::uint64_t id) = 0;
};
}  // namespace channel_detail

/// A listener's hold on a channel; disconnects on destruction. Move-only. Outliving the
/// channel is harmless: it then holds nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<channel_detail::Slots> slots, std::uint64_t id) : slots_(std::move(slots)), id_(id) {}
    Connection(Connection&& other) noexcept : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            slots_ = std::move(other.slots_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    /// Stops the calls to this listener (nothing if already disconnected).
    void disconnect() {
        if (auto slots = slots_.lock(); slots && id_ != 0) slots->remove(id_);
        slots_.reset();
        id_ = 0;
    }
    /// True while connected to a channel that still exists.
    bool connected() const { return id_ != 0 && !slots_.expired(); }

private:
    std::weak_ptr<channel_detail::Slots> slots_;
    std::uint64_t id_ = 0;
};

namespace channel_detail {
/// The listeners of one channel, in connection order. Entries are stable while a raise
/// walks them; removal during a raise only marks, and the outermost raise sweeps.
template <class R, class... Args>
class Table final : public Slots {
public:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> listener;
        std::function<R(Args...)> call;
        bool live = true;
    };

    std::uint64_t add(Component& listener, std::function<R(Args...)> call) {
        entries.push_back(std::make_unique<Entry>(Entry{++lastId, Ref<Component>(&listener), std::move(call), true}));
        return lastId;
    }
    void remove(std::uint64_t id) override {
        for (auto& entry : entries) {
            if (entry->id == id) entry->live = false;
        }
        if (raising == 0) sweep();
    }
    void sweep() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
    }
    std::size_t liveCount() const {
        std::size_t n = 0;
        for (const auto& e : entries) n += e->live ? 1 : 0;
        return n;
    }

    /// Calls `visit(listener, call)` for each live listener present when the walk began,
    /// until `visit` returns true; returns whether one did.
    template <class Visit>
    bool walk(Visit&& visit) {
        ++raising;
        const std::size_t count = entries.size();  // listeners connected meanwhile wait
        bool stopped = false;
        for (std::size_t i = 0; i < count && !stopped; ++i) {
            Entry* entry = entries[i].get();
            Component* listener = entry->listener.get();
            if (!entry->live || listener == nullptr) continue;
            stopped = visit(*listener, entry->call);
        }
        if (--raising == 0) sweep();
        return stopped;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t lastId = 0;
    int raising = 0;
};

/// What channels and claim chains share: the listener table, connect and the count.
template <class R, class... Args>
class Listeners {
public:
    /// `name` names the event in the log when a listener throws.
    explicit Listeners(const char* name) : name_(name) {}
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Connects `listener`'s `call`; keep the connection as a member of `listener`.
    [[nodiscard]] Connection connect(Component& listener, std::function<R(Args...)> call) {
        const std::uint64_t id = table_->add(listener, std::move(call));
        return Connection(table_, id);
    }
    /// Number of connected listeners (tests and logs).
    std::size_t listenerCount() const { return table_->liveCount(); }

protected:
    /// Calls each live listener inside the failure guard until one returns true (a
    /// listener that throws counts as false); returns whether one did.
    template <class Call>
    bool callInOrder(Call&& call) {
        // Locals, not members: a listener may end the channel itself (its world going).
        const auto table = table_;
        const char* name = name_;
        return table->walk([&](Component& listener, const std::function<R(Args...)>& fn) {
            bool stop = false;
            listener.world().guarded(listener, name, [&] { stop = call(fn); });
            return stop;
        });
    }

private:
    const char* name_;
    std::shared_ptr<Table<R, Args...>> table_ = std::make_shared<Table<R, Args...>>();
};
}  // namespace channel_detail

/// An event raised to every listener, in connection order.
template <class... Args>
class Channel : public channel_detail::Listeners<void, Args...> {
public:
    using channel_detail::Listeners<void, Args...>::Listeners;
    /// Calls every live listener in order, each inside the failure guard.
    void raise(Args... args) {
        this->callInOrder([&](const std::function<void(Args...)>& fn) {
            fn(args...);
            return false;
        });
    }
};

/// An ordered chain: listeners are asked in connection order until one claims the event by
/// returning true; the ones after it are not asked. A listener that throws claims nothing.
template <class... Args>
class ClaimChain : public channel_detail::Listeners<bool, Args...> {
public:
    using channel_detail::Listeners<bool, Args...>::Listeners;
    /// Asks the listeners in order; true when one claimed the event.
    bool raise(Args... args) {
        return this->callInOrder([&](const std::function<bool(Args...)>& fn) { return fn(args...); });
    }
};

}  // namespace qf
