// Motion of the step (built-in speed, then paths) and the motion-planning steps.

#include <algorithm>
#include <cmath>

#include "runtime/path.h"
#include "runtime/console.h"
#include "runtime/world/world_state.h"

namespace gm {

namespace {
constexpr double deg = 3.14159265358979323846 / 180.0;

double direction_to(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) / deg;
    return d < 0 ? d + 360 : d;
}

// The instances the tries of one potential step may meet. The tries all stay within the step's
// length of where it starts, so the index of masks is asked once for that square and each try
// tests only what it gave, in creation order: the answers are those of asking every instance.
class StepNeighbours {
public:
    StepNeighbours(const Instance& inst, double px, double py, double reach) : inst_(inst) {
        Box area = instance_box_at(inst, px, py);
        if (!area.solid) return;
        area = Box{area.l - reach, area.t - reach, area.r + reach, area.b + reach, true};
        std::vector<Instance*>& near = state().step_scratch;
        indexed_ = state().masks.near(area, near);
        if (indexed_) near_ = &near;
    }

    // Free for a try: no instance (checkall) or no solid instance meets the mask at (px, py).
    bool free_at(double px, double py, bool checkall) const {
        const Box me = instance_box_at(inst_, px, py);
        if (!me.solid) return true;
        const auto meets = [&](const Instance& other) {
            return other.is_live() && &other != &inst_ && (checkall || other.solid) && boxes_meet(me, instance_box(other));
        };
        if (indexed_) return std::none_of(near_->begin(), near_->end(), [&](const Instance* p) { return meets(*p); });
        for (const auto& p : world().instances())
            if (meets(*p)) return false;
        return true;
    }

private:
    const Instance& inst_;
    bool indexed_ = false;
    const std::vector<Instance*>* near_ = nullptr;
};

// Where one potential step from (px, py) lands; false when every direction is blocked.
bool potential_step_from(const Instance& inst, double& px, double& py, double tx, double ty,
                         double stepsize, bool checkall, int& side) {
    double dist = std::hypot(tx - px, ty - py);
    const StepNeighbours neighbours(inst, px, py, std::max(dist <= stepsize ? dist : std::fabs(stepsize), 0.0));
    if (dist <= stepsize) {
        if (!neighbours.free_at(tx, ty, checkall)) return false;
        px = tx;
        py = ty;
        return true;
    }
    double goal_dir = direction_to(px, py, tx, ty);
    auto try_turn = [&](int turn) {
        double d = (goal_dir + turn) * deg;
        double nx = px + stepsize * std::cos(d), ny = py - stepsize * std::sin(d);
        if (!neighbours.free_at(nx, ny, checkall)) return false;
        px = nx;
        py = ny;
        side = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        return true;
    };
    if (try_turn(0)) return true;
    if (side == 0) {
        for (int turn = 10; turn <= 180; turn += 10)
            if (try_turn(turn) || (turn < 180 && try_turn(-turn))) return true;
        return false;
    }
    // Already going round something: keep to the same side, as one follows a wall.
    for (int s : {side, -side})
        for (int turn = 10; turn <= 180; turn += 10)
            if (try_turn(s * turn)) return true;
    return false;
}

void follow_path(Instance& inst) {
    if (inst.path_index < 0) return;
    if (!path_exists(inst.path_index)) {
        inst.path_index = -1;
        return;
    }
    double length = path_get_length(inst.path_index).v * inst.path_scale.v;
    inst.path_positionprevious = inst.path_position;
    // A point's speed factor (100 = the speed given) scales the step where the instance is.
    double factor = path_get_speed(inst.path_index, inst.path_position).v / 100.0;
    double pos = inst.path_position.v + (length > 0 ? inst.path_speed.v * factor / length : 1.0);
    bool ended = pos >= 1 || pos <= 0;
    if (ended) {
        switch (inst.path_endaction) {
        case 1: pos = pos >= 1 ? pos - 1 : pos + 1; break;                 // restart
        case 2:                                                               // continue
            WorldAccess::path_xoffset(inst) += path_get_x(inst.path_index, 1) - path_get_x(inst.path_index, 0);
            WorldAccess::path_yoffset(inst) += path_get_y(inst.path_index, 1) - path_get_y(inst.path_index, 0);
            pos = pos >= 1 ? pos - 1 : pos + 1;
            break;
        case 3: pos = pos >= 1 ? 1 : 0; inst.path_speed = -inst.path_speed; break;  // reverse
        default: pos = pos >= 1 ? 1 : 0; break;                                     // stop
        }
    }
    inst.path_position = pos;
    double nx = path_get_x(inst.path_index, pos).v + WorldAccess::path_xoffset(inst).v;
    double ny = path_get_y(inst.path_index, pos).v + WorldAccess::path_yoffset(inst).v;
    if (nx != inst.x.value() || ny != inst.y.value()) inst.set_direction(direction_to(inst.x.value(), inst.y.value(), nx, ny));
    inst.x = nx;
    inst.y = ny;
    if (ended && inst.path_endaction == 0) {
        inst.path_index = -1;
        inst.path_speed = 0;
    }
    if (ended) world().run_as(inst, nullptr, [&inst] { inst.path_ended(); });
}

}  // namespace

void Instance::path_start(int path, real spd, int endaction, bool absolute) {
    if (!path_exists(path)) {
        show_debug_message("path_start: path " + std::to_string(path) + " does not exist");
        return;
    }
    // A path with no points (a planner that found no route) gives nowhere to stand: the
    // instance stays put and follows nothing, so no empty route sends it to the room's corner.
    if (path_get_number(path) == 0) {
        path_end();
        return;
    }
    path_index = path;
    path_speed = spd;
    path_endaction = endaction;
    path_position = spd.v < 0 ? 1 : 0;
    path_positionprevious = path_position;
    if (absolute) {
        path_xoffset_ = 0;
        path_yoffset_ = 0;
        x = path_get_x(path, path_position);
        y = path_get_y(path, path_position);
    } else {
        path_xoffset_ = x - path_get_x(path, path_position);
        path_yoffset_ = y - path_get_y(path, path_position);
    }
}

void Instance::path_end() {
    path_index = -1;
    path_speed = 0;
}

bool Instance::mp_potential_step(real tx, real ty, real stepsize, bool checkall) {
    if (x == tx && y == ty) return true;
    double px = x.value(), py = y.value();
    if (potential_step_from(*this, px, py, tx.v, ty.v, stepsize.v, checkall, potential_side_)) {
        x = px;
        y = py;
    }
    return x == tx && y == ty;
}

bool Instance::mp_potential_path(int path, real tx, real ty, real stepsize, real factor,
                                 bool checkall) {
    if (!path_exists(path) || stepsize.v <= 0) return false;
    path_clear_points(path);
    double px = x.value(), py = y.value();
    path_add_point(path, px, py, 100);
    int side = potential_side_;
    double straight = std::hypot(tx.v - px, ty.v - py);
    int max_steps = static_cast<int>(std::ceil(factor.v * straight / stepsize.v)) + 1;
    for (int i = 0; i < max_steps; ++i) {
        if (px == tx.v && py == ty.v) return true;
        if (!potential_step_from(*this, px, py, tx.v, ty.v, stepsize.v, checkall, side)) return false;
        path_add_point(path, px, py, 100);
    }
    return px == tx.v && py == ty.v;
}

void move_instances() {
    auto& instances = WorldAccess::instances(world());
    const size_t n = instances.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (!inst.is_live()) continue;
        inst.xprevious = inst.x;
        inst.yprevious = inst.y;
        inst.x += inst.hspeed();
        inst.y += inst.vspeed();
    }
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (inst.is_live()) follow_path(inst);
    }
}

}  // namespace gm
