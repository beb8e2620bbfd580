#include "runtime/platform/shape_covers.h"

#include <algorithm>
#include <cstring>

namespace gm {

namespace {

uint64_t mixed(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

}  // namespace

std::pair<ShapeCovers::Cover*, bool> ShapeCovers::take(std::span<const SDL_Vertex> vertices,
                                                      std::span<const int> indices, int width, int height) {
    if (covers_.empty()) covers_.resize(most);   // never again: covers handed out stay where they are
    corners_.resize(vertices.size());
    // The corners in four lanes apart, so that no step waits on the one before; the triangles
    // only by their number (compared in full when the corners match).
    uint64_t lanes[4] = {uint64_t(uint32_t(width)) << 32 | uint32_t(height), vertices.size(), indices.size(), 0};
    for (size_t i = 0; i < vertices.size(); ++i) {
        corners_[i] = corner(vertices[i]);
        uint64_t& lane = lanes[i % 4];
        lane = mixed(lane, uint64_t(uint32_t(corners_[i].x)) << 32 | uint32_t(corners_[i].y));
    }
    const uint64_t hash = mixed(mixed(mixed(lanes[0], lanes[1]), lanes[2]), lanes[3]);
    const auto same = [&](const Cover& c) {
        return c.hash == hash && c.width == width && c.height == height && c.corners.size() == corners_.size() &&
               c.indices.size() == indices.size() &&
               std::memcmp(c.corners.data(), corners_.data(), corners_.size() * sizeof(Point)) == 0 &&
               std::equal(indices.begin(), indices.end(), c.indices.begin());
    };
    if (const auto found = by_hash_.find(hash); found != by_hash_.end() && same(covers_[found->second])) {
        Cover& c = covers_[found->second];
        c.batch = batch_;
        return {&c, true};
    }
    // The next cover round that this batch has not taken; there is one, as a batch takes fewer.
    while (covers_[next_].batch == batch_) next_ = (next_ + 1) % most;
    Cover& c = covers_[next_];
    const size_t at = next_;
    next_ = (next_ + 1) % most;
    if (const auto old = by_hash_.find(c.hash); old != by_hash_.end() && old->second == at) by_hash_.erase(old);
    c.hash = hash;
    c.width = width;
    c.height = height;
    c.corners.assign(corners_.begin(), corners_.end());
    c.indices.assign(indices.begin(), indices.end());
    c.batch = batch_;
    by_hash_[hash] = at;
    return {&c, false};
}

void ShapeCovers::fill_cover(Cover& c) {
    c.spans.clear();
    triangle_union(c.corners, c.indices, c.width, c.height, c.spans);
    c.x0 = c.width;
    c.x1 = 0;
    for (const RowSpan& s : c.spans) {
        c.x0 = std::min(c.x0, s.from);
        c.x1 = std::max(c.x1, s.to);
    }
}

}  // namespace gm
