// The grid of masks and the live index of the world's masks.

#include "runtime/world/mask_grid.h"

#include <algorithm>
#include <cmath>

#include "runtime/world/world_state.h"

namespace gm {

namespace {

// Files masks under the square grid cells they touch, so that a query looks only at the cells
// around its area. A change to a mask merely puts its instance on a waiting list, and near works
// that list off before it answers. The filing record on each instance remembers the cells it was
// put under, which is how it can be taken out after its mask has changed. Masks that do not fit
// the cells go on a separate list that near adds to its candidates.
constexpr double cell_size = 64;
constexpr long long max_cells_per_box = 256;
constexpr double farthest_cell_edge = 1e15;   // cell numbers stay exact whole numbers

bool usable(double v) { return std::isfinite(v) && std::fabs(v) < farthest_cell_edge; }

// Rounding down rather than towards zero puts -1 in cell -1; a plain cast would put it in cell 0
// together with 1.
long long cell_at(double v) { return static_cast<long long>(std::floor(v / cell_size)); }

}  // namespace

CellRange cells_of(const Box& b) {
    CellRange c;
    // The default range returned here has fits false. Leaving early also keeps NaN and huge values
    // away from the cast to an integer.
    if (!usable(b.l) || !usable(b.t) || !usable(b.r) || !usable(b.b)) return c;
    c = {cell_at(b.l), cell_at(b.t), cell_at(b.r), cell_at(b.b), false};
    const long long across = c.x1 - c.x0 + 1, down = c.y1 - c.y0 + 1;
    // Both sides are checked before they are multiplied, so the product stays small. A box from 0
    // to 1000 both ways spans 16 by 16 cells, 256 in all, and just fits; one from 0 to 1024
    // touches 17 each way and does not.
    c.fits = across >= 1 && down >= 1 && across <= max_cells_per_box && down <= max_cells_per_box &&
             across * down <= max_cells_per_box;
    return c;
}

uint64_t cell_key(long long cx, long long cy) {
    // The inner casts to 32 bits stop a negative cy from spreading its sign over the half that
    // holds cx. Cells 2^32 apart share a key, which can only add candidates.
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

void MaskIndex::enter(Instance& inst) {
    MaskFiling& f = WorldAccess::filing(inst);
    f = MaskFiling{};
    f.in_world = true;
    moved(inst);
}

void MaskIndex::leave(Instance& inst) {
    // The instance may still be waiting in moved_ after this; refile_moved skips it, and
    // drop_departed has to run while it can still be read.
    if (!WorldAccess::filing(inst).in_world) return;
    unfile(inst);
    WorldAccess::filing(inst).in_world = false;
}

void MaskIndex::moved(Instance& inst) {
    MaskFiling& f = WorldAccess::filing(inst);
    // The mark keeps an instance in the waiting list once, however often its mask is written
    // between two queries.
    if (f.moved || !f.in_world) return;
    f.moved = true;
    moved_.push_back(&inst);
}

void MaskIndex::all_moved() { all_moved_ = true; }

void MaskIndex::drop_departed() {
    std::erase_if(moved_, [](Instance* p) { return !WorldAccess::filing(*p).in_world; });
}

bool MaskIndex::near(const Box& area, std::vector<Instance*>& out) {
    out.clear();
    refile_moved();
    // A pixel of slack on every side keeps an answer on a cell's edge out of rounding's reach;
    // every candidate is tested exactly by the caller.
    CellRange c = cells_of(Box{area.l - 1, area.t - 1, area.r + 1, area.b + 1, true});
    if (!c.fits) return false;
    out.assign(everywhere_.begin(), everywhere_.end());
    for (long long cy = c.y0; cy <= c.y1; ++cy)
        for (long long cx = c.x0; cx <= c.x1; ++cx) {
            auto it = cells_.find(cell_key(cx, cy));
            if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        }
    // One instance can turn up once for each cell it shares with the area; unique drops only
    // neighbours, so the sort has to come first.
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) { return a->id < b->id; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

void MaskIndex::refile_moved() {
    if (all_moved_) {
        all_moved_ = false;
        cells_.clear();
        everywhere_.clear();
        for (const auto& p : world().instances()) {
            // The cells were emptied as a whole, so the old filing is void and unfile has nothing
            // to take out.
            WorldAccess::filing(*p).filed = false;
            moved(*p);
        }
    }
    for (Instance* inst : moved_) {
        MaskFiling& f = WorldAccess::filing(*inst);
        f.moved = false;
        if (!f.in_world) continue;
        // This must precede file, which overwrites the stored range that unfile needs to find the
        // old cells.
        unfile(*inst);
        file(*inst);
    }
    moved_.clear();
}

void MaskIndex::file(Instance& inst) {
    Box b = instance_box(inst);
    if (!b.solid) return;   // meets nothing, so no query needs it
    CellRange c = cells_of(b);
    MaskFiling& f = WorldAccess::filing(inst);
    f.filed = true;
    f.fits = c.fits;
    f.x0 = c.x0; f.y0 = c.y0; f.x1 = c.x1; f.y1 = c.y1;
    if (!c.fits) {
        everywhere_.push_back(&inst);
        return;
    }
    for (long long cy = c.y0; cy <= c.y1; ++cy)
        for (long long cx = c.x0; cx <= c.x1; ++cx) cells_[cell_key(cx, cy)].push_back(&inst);
}

void MaskIndex::unfile(Instance& inst) {
    MaskFiling& f = WorldAccess::filing(inst);
    if (!f.filed) return;
    f.filed = false;
    const CellRange c{f.x0, f.y0, f.x1, f.y1, f.fits};
    if (!c.fits) {
        std::erase(everywhere_, &inst);
        return;
    }
    for (long long cy = c.y0; cy <= c.y1; ++cy)
        for (long long cx = c.x0; cx <= c.x1; ++cx) std::erase(cells_[cell_key(cx, cy)], &inst);
}

}  // namespace gm
