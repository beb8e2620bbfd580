#pragma once
// The world's uniform grid of masks: the cells both the collision phase and the collision
// queries file masks under, and the live index of every instance's mask that the queries ask.
// Private to the world's units.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace gm {

class Instance;

// Geometry of an instance's mask: [l, r) x [t, b) in room coordinates.
struct Box {
    double l = 0, t = 0, r = 0, b = 0;
    bool solid = false;   // false: no mask, never meets anything
};
inline bool boxes_meet(const Box& a, const Box& b) {
    return a.solid && b.solid && a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

// The cells a box touches, edges included, so two boxes that meet share a cell. A box too
// large (or too far out) for cells is one every query must meet.
struct CellRange {
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool fits = false;
    long long count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};
CellRange cells_of(const Box& b);
uint64_t cell_key(long long cx, long long cy);

// Every instance's mask in the world, filed under its cells. Instances tell it when they enter
// and leave the world and whenever a variable their mask depends on is written; the moved
// ones are filed again just before the next question, so an answer always sees the masks as
// they stand.
class MaskIndex {
public:
    void enter(Instance& inst);       // a new instance in the world
    void leave(Instance& inst);       // destroyed or replaced: no longer filed
    void moved(Instance& inst);       // a variable of its mask was written
    void all_moved();                 // a sprite's mask changed: file everything again
    // Before instances that left are freed: forget them wholly.
    void drop_departed();
    // Instances filed where area may meet them, in creation order, without repeats; false
    // (and nothing) when area is too large to ask by cells, so the caller asks every instance.
    bool near(const Box& area, std::vector<Instance*>& out);

private:
    void refile_moved();
    void file(Instance& inst);
    void unfile(Instance& inst);

    std::unordered_map<uint64_t, std::vector<Instance*>> cells_;
    std::vector<Instance*> everywhere_;   // masks too large for cells
    std::vector<Instance*> moved_;        // written since they were filed
    bool all_moved_ = false;
};

}  // namespace gm
