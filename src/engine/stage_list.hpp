#pragma once
// The components one frame stage visits (waiting to start, or with an update of one kind),
// in attach order, so that a frame walks only live work instead of every component.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace qf {

class Component;

/// An ordered set of components keyed by their attach order. A visit sees the entries in
/// that order as they stand when their turn comes: one added during the visit after the
/// entry being visited is visited too, one removed before its turn is skipped, one added
/// behind waits for the next visit. That is what walking every component in attach order
/// and testing each as it comes gives, at the cost of the entries alone.
class StageList {
public:
    /// Adds `component` (not in the list) under its attach order `order`.
    void add(Component* component, unsigned long long order) {
        for (std::vector<Entry>* list : {&main_, &pending_}) {
            auto at = find(*list, order);
            if (at == list->end()) continue;
            at->component = component;  // its hole from an earlier removal: fill it again
            --holes_;
            return;
        }
        if (pending_.empty() || pending_.back().order < order) {
            pending_.push_back({order, component});  // the usual case: a subtree comes in attach order
        } else {
            pending_.insert(lowerBound(pending_, order), {order, component});
        }
    }
    /// Removes the entry of attach order `order` (in the list).
    void remove(unsigned long long order) {
        // A hole, in either part: positions hold while a visit may be under way, and a scene
        // destroyed before its entries were ever visited does not shift the rest each time.
        for (std::vector<Entry>* list : {&main_, &pending_}) {
            auto at = find(*list, order);
            if (at == list->end()) continue;
            at->component = nullptr;
            ++holes_;
            return;
        }
    }
    /// Calls `fn(Component&)` for each entry in order whose attach order is below `limit`.
    /// `fn` may add and remove entries of this list; it must not throw.
    template <class Fn>
    void visit(unsigned long long limit, Fn&& fn) {
        if (!visiting_) merge();
        visiting_ = true;
        unsigned long long last = 0;  // attach orders start at 1
        std::size_t next = 0;
        for (;;) {
            while (next < main_.size() && main_[next].component == nullptr) ++next;
            const auto pending = std::upper_bound(pending_.begin(), pending_.end(), last,
                                                  [](unsigned long long o, const Entry& e) { return o < e.order; });
            const Entry* chosen = next < main_.size() ? &main_[next] : nullptr;
            const bool fromPending = pending != pending_.end() && (chosen == nullptr || pending->order < chosen->order);
            if (fromPending) chosen = &*pending;
            if (chosen == nullptr || chosen->order >= limit) break;
            if (!fromPending) ++next;
            last = chosen->order;
            if (chosen->component == nullptr) continue;  // a hole among the entries added
            fn(*chosen->component);  // may grow pending_: `chosen` is not read after this
        }
        visiting_ = false;
    }
    /// The number of entries.
    std::size_t size() const { return main_.size() + pending_.size() - holes_; }

private:
    struct Entry {
        unsigned long long order;
        Component* component;  // nullptr: a hole
    };
    static typename std::vector<Entry>::iterator lowerBound(std::vector<Entry>& list, unsigned long long order) {
        return std::lower_bound(list.begin(), list.end(), order,
                                [](const Entry& e, unsigned long long o) { return e.order < o; });
    }
    static typename std::vector<Entry>::iterator find(std::vector<Entry>& list, unsigned long long order) {
        auto at = lowerBound(list, order);
        return at != list.end() && at->order == order ? at : list.end();
    }
    // Folds the entries added since the last visit into the main list and drops its holes.
    void merge() {
        if (pending_.empty() && holes_ == 0) return;
        std::vector<Entry> merged;
        merged.reserve(main_.size() + pending_.size() - holes_);
        std::size_t p = 0;
        const auto takePending = [&](const Entry& e) {
            if (e.component != nullptr) merged.push_back(e);
        };
        for (const Entry& e : main_) {
            if (e.component == nullptr) continue;
            while (p < pending_.size() && pending_[p].order < e.order) takePending(pending_[p++]);
            merged.push_back(e);
        }
        for (; p < pending_.size(); ++p) takePending(pending_[p]);
        main_.swap(merged);
        pending_.clear();
        holes_ = 0;
    }

    std::vector<Entry> main_;     // by attach order; holes stay until the next visit begins
    std::vector<Entry> pending_;  // by attach order, added since the last visit began; holes too
    std::size_t holes_ = 0;       // in both
    bool visiting_ = false;
};

}  // namespace qf
