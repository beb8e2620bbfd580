// The collision phase. Pairs are found first on the world's grid of masks, filled afresh with
// the masks as they stand when the phase begins (cheaper than bringing the live index up to
// date when most things move), then dispatched in creation order of the instance that owns
// the handler; each pair is checked again just before its handler runs, so an instance that
// an earlier handler destroyed, deactivated, changed or moved away is passed over.

#include <algorithm>

#include "runtime/world/world_state.h"

namespace gm {

namespace {

struct Pair {
    size_t self_slot;
    size_t other_slot;
    int self_object;
    const CollisionHandler* handler;
};

class Grid {
public:
    void build(const std::vector<Box>& boxes, const std::vector<bool>& present) {
        entries_.clear();
        big_.clear();
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!present[i]) continue;
            CellRange c = cells_of(boxes[i]);
            if (!c.fits) { big_.push_back(i); continue; }
            for (long long cy = c.y0; cy <= c.y1; ++cy)
                for (long long cx = c.x0; cx <= c.x1; ++cx) entries_.push_back({cell_key(cx, cy), i});
        }
        std::sort(entries_.begin(), entries_.end());
    }

    // Slots whose cells touch the box, ascending and without repeats.
    void query(const Box& b, std::vector<size_t>& out) const {
        out.assign(big_.begin(), big_.end());
        CellRange c = cells_of(b);
        if (!c.fits) {
            for (const auto& e : entries_) out.push_back(e.second);
        } else {
            for (long long cy = c.y0; cy <= c.y1; ++cy)
                for (long long cx = c.x0; cx <= c.x1; ++cx) {
                    uint64_t key = cell_key(cx, cy);
                    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(key, size_t{0}));
                    for (; it != entries_.end() && it->first == key; ++it) out.push_back(it->second);
                }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    std::vector<std::pair<uint64_t, size_t>> entries_;
    std::vector<size_t> big_;
};

}  // namespace

void dispatch_collisions() {
    World& w = world();
    auto& instances = WorldAccess::instances(w);
    const size_t n = instances.size();

    std::vector<Box> boxes(n);
    std::vector<bool> present(n, false);
    bool any_handler = false;
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (!inst.is_live()) continue;
        boxes[i] = instance_box(inst);
        present[i] = boxes[i].solid;
        any_handler = any_handler || !object_collisions(inst.object_index).empty();
    }
    if (!any_handler) return;

    Grid grid;
    grid.build(boxes, present);
    std::vector<Pair> pairs;
    std::vector<size_t> near;
    for (size_t i = 0; i < n; ++i) {
        if (!present[i]) continue;
        const Instance& inst = *instances[i];
        const auto& handlers = object_collisions(inst.object_index);
        if (handlers.empty()) continue;
        grid.query(boxes[i], near);
        for (const CollisionHandler& h : handlers)
            for (size_t j : near) {
                if (j == i || !boxes_meet(boxes[i], boxes[j])) continue;
                if (!object_in_family(instances[j]->object_index, h.other_object)) continue;
                pairs.push_back({i, j, inst.object_index, &h});
            }
    }

    for (const Pair& p : pairs) {
        Instance& a = *instances[p.self_slot];
        Instance& b = *instances[p.other_slot];
        if (!a.is_live() || !b.is_live() || a.object_index != p.self_object) continue;
        if (!object_in_family(b.object_index, p.handler->other_object)) continue;
        if (!boxes_meet(instance_box(a), instance_box(b))) continue;
        w.run_as(a, &b, [&] { p.handler->handler(a, b); });
    }
}

}  // namespace gm
