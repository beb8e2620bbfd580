#pragma once
// The instance: built-in variables every object has, the events an object can override,
// and the services that act on the calling instance (collision queries with "not me",
// motion, paths, destruction). Each game object is a class derived from Instance, or from
// its parent object's class; "event_inherited" is a call of the parent class's method.

#include <string>
#include <vector>

#include "runtime/real.h"

namespace gm {

// Special targets. Object indices are small numbers, instance ids start at 100001.
inline constexpr int noone = -4;
inline constexpr int all = -3;
inline constexpr int other = -2;
inline constexpr int self = -1;
inline constexpr int first_instance_id = 100001;

inline constexpr int alarm_count = 12;
// Key code that stands for "any key" in keyboard events.
inline constexpr int vk_anykey = 1;

// An alarm slot holds whole steps: assigning drops any fraction; -1 is off.
class AlarmSlot {
public:
    AlarmSlot& operator=(real steps) { steps_ = static_cast<int>(steps.v); return *this; }
    AlarmSlot& operator+=(real d) { return *this = real(steps_) + d; }
    AlarmSlot& operator-=(real d) { return *this = real(steps_) - d; }
    operator real() const { return real(steps_); }
    int steps() const { return steps_; }

private:
    int steps_ = -1;
};

class Instance;
// Tells the world an instance's mask may have moved (defined with the world).
void note_mask_moved(Instance& inst);

// A built-in variable that decides where an instance's mask lies (position, scale, angle,
// sprite, mask). Every write tells the world, so its index of masks stays in step with the
// game however the game writes. It reads as its value; it cannot be copied or bound by
// reference, so no write can go around it.
template <class T>
class MaskVar {
public:
    MaskVar(Instance* owner, T value) : owner_(owner), value_(value) {}
    MaskVar(const MaskVar&) = delete;
    MaskVar& operator=(const MaskVar& o) { return *this = o.value_; }
    MaskVar& operator=(T v) { value_ = v; moved(); return *this; }
    operator T() const { return value_; }
    T get() const { return value_; }
    double value() const { return static_cast<double>(value_); }
    int to_int() const { return static_cast<int>(value()); }   // whole part toward zero

    MaskVar& operator+=(T d) { return *this = value_ + d; }
    MaskVar& operator-=(T d) { return *this = value_ - d; }
    MaskVar& operator*=(T d) { return *this = value_ * d; }
    MaskVar& operator/=(T d) { return *this = value_ / d; }
    MaskVar& operator++() { return *this = value_ + T(1); }
    MaskVar& operator--() { return *this = value_ - T(1); }
    T operator++(int) { T old = value_; *this = value_ + T(1); return old; }
    T operator--(int) { T old = value_; *this = value_ - T(1); return old; }
    T operator-() const { return -value_; }
    T operator+() const { return value_; }

private:
    void moved();
    Instance* owner_;
    T value_;
};
using mask_real = MaskVar<real>;
using mask_int = MaskVar<int>;

// The box of an instance's mask about its position, as last worked out for the mask sprite's
// definition, scale and angle (their exact bits); kept by the world alone, so a query that
// meets an instance whose mask has not changed needs no sine or cosine.
struct MaskShape {
    unsigned long long definitions = 0;   // the sprite definitions' count when worked out; 0 never
    int mask = -1;
    unsigned long long xscale = 0, yscale = 0, angle = 0;
    double l = 0, t = 0, r = 0, b = 0;
};

// Where the world's index of masks has an instance filed; kept by the world alone.
struct MaskFiling {
    bool in_world = false;   // created through the world and not gone yet
    bool moved = false;      // a variable of its mask was written since it was filed
    bool filed = false;
    bool fits = false;       // false: too large for cells, met by every query
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;   // the cells it is filed under
};

enum class MouseEventKind { held, pressed, released, wheel_up, wheel_down };

// One mouse event. Instance events (global false) reach every instance whose mask is under
// the pointer; global ones reach every instance wherever the pointer is. button is 1 left,
// 2 right, 3 middle; 0 for the wheel.
struct MouseEvent {
    bool global = false;
    MouseEventKind kind = MouseEventKind::pressed;
    int button = 0;
};

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // ---- Events. Defaults do nothing, except draw(), which draws the sprite. Handlers of
    // keyed events (keys, mouse, user events) should forward what they do not handle to
    // the parent class, so a parent's handler of another key still runs.
    virtual void pre_create() {}
    virtual void create() {}
    virtual void destroy() {}
    virtual void clean_up() {}
    virtual void begin_step() {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void alarm_event(int n) { (void)n; }
    virtual void draw();
    virtual void draw_end() {}
    virtual void draw_gui() {}
    virtual void key_held(int vk) { (void)vk; }
    virtual void key_pressed(int vk) { (void)vk; }
    virtual void key_released(int vk) { (void)vk; }
    virtual void mouse_event(const MouseEvent& e) { (void)e; }
    virtual void outside_room() {}
    virtual void animation_end() {}
    virtual void path_ended() {}
    virtual void room_start() {}
    virtual void room_end() {}
    virtual void game_start() {}
    virtual void game_end() {}
    // other is the instance that raised the event (see event_user), or nullptr.
    virtual void user_event(int n, Instance* other) { (void)n; (void)other; }

    // ---- Built-in variables.
    int id = noone;
    int object_index = -1;
    mask_real x{this, 0}, y{this, 0};
    real xprevious = 0, yprevious = 0;
    real xstart = 0, ystart = 0;
    real image_index = 0;
    real image_speed = 1;
    mask_real image_angle{this, 0};
    mask_real image_xscale{this, 1}, image_yscale{this, 1};
    real image_alpha = 1;
    int image_blend = 0xFFFFFF;
    mask_int sprite_index{this, -1};
    mask_int mask_index{this, -1};   // -1: the sprite's own mask
    real depth = 0;
    bool visible = true;
    bool persistent = false;
    bool solid = false;
    AlarmSlot alarm[alarm_count];

    // Path state, set by path_start and advanced each step.
    int path_index = -1;
    real path_position = 0;      // fraction 0..1 along the path
    real path_positionprevious = 0;
    real path_speed = 0;         // pixels per step
    int path_endaction = 0;      // 0 stop, 1 restart, 2 continue from the end, 3 reverse
    real path_scale = 1;

    // ---- Motion: speed/direction and hspeed/vspeed are two views of one vector.
    real speed() const { return speed_; }
    real direction() const { return direction_; }
    real hspeed() const { return hspeed_; }
    real vspeed() const { return vspeed_; }
    void set_speed(real v);
    void set_direction(real degrees);
    void set_hspeed(real v);
    void set_vspeed(real v);
    void motion_set(real dir, real spd);
    void motion_add(real dir, real spd);
    void move_towards_point(real tx, real ty, real spd);
    // A short step toward (tx, ty) that steers around instances in the way: the direct
    // direction first, then deviations of 10, -10, 20, -20 ... up to 180 degrees, taking the
    // first position free of obstacles (every instance when checkall, else solid ones).
    // Once it has turned aside, later steps sweep that same side first until the direct
    // direction is free again, so it slides along a wall instead of dithering at it.
    // Returns true when the goal is reached.
    bool mp_potential_step(real tx, real ty, real stepsize, bool checkall);
    // Fills path with the steps mp_potential_step would take from here (nothing moves);
    // true when the goal is reached within factor times the straight distance.
    bool mp_potential_path(int path, real tx, real ty, real stepsize, real factor, bool checkall);
    // Follows path at speed pixels per step. absolute: the path's own coordinates; else the
    // path is shifted so it starts at the current position. End action 0 stops at the end.
    // A path with no points moves nothing and ends at once: any path being followed stops.
    void path_start(int path, real spd, int endaction, bool absolute);
    void path_end();

    // ---- Geometry from the mask (mask_index, else the sprite), scale, angle and position.
    // bbox_right/bottom are the last covered pixel, as the runtime reports them.
    real bbox_left() const;
    real bbox_top() const;
    real bbox_right() const;
    real bbox_bottom() const;
    real sprite_width() const;    // scaled
    real sprite_height() const;
    real sprite_xoffset() const;
    real sprite_yoffset() const;
    real image_number() const;

    // ---- Collision queries. obj is an object (with its descendants), an instance id or
    // all. Results are instance ids or noone. "precise" is accepted; masks are rectangles.
    bool place_meeting(real px, real py, int obj) const;
    bool place_free(real px, real py) const;   // no solid instance at the position
    int instance_place(real px, real py, int obj) const;
    int collision_point(real px, real py, int obj, bool precise, bool notme) const;
    int collision_rectangle(real x1, real y1, real x2, real y2, int obj, bool precise,
                            bool notme) const;
    int collision_line(real x1, real y1, real x2, real y2, int obj, bool precise,
                       bool notme) const;
    int collision_circle(real cx, real cy, real radius, int obj, bool precise,
                         bool notme) const;
    real distance_to_point(real px, real py) const;   // from the bounding box; 0 inside
    real distance_to_object(int obj) const;           // nearest box to box; large if none

    // ---- Lifetime and events.
    // Destroys target (this instance by default, or an id, an object or all): Destroy and
    // Clean Up run at once, the running event goes on, and the instance is skipped from now.
    void instance_destroy(int target = self);
    // Becomes an instance of obj, keeping id, position, motion, image state, alarms and path;
    // the old object's own members are lost. With perform_events: old Destroy, new PreCreate
    // and Create. Returns the new instance (this object must not be used afterwards).
    Instance* instance_change(int obj, bool perform_events);
    // Runs this instance's user event n. other in the handler is the instance running the
    // calling code, or, when this instance raises it on itself, the current other.
    void event_user(int n);

    bool is_destroyed() const { return destroyed_; }
    bool is_active() const { return active_; }
    // Live for queries and events: neither destroyed nor deactivated.
    bool is_live() const { return active_ && !destroyed_; }

private:
    friend class World;
    friend struct WorldAccess;
    template <class> friend class MaskVar;
    real speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
    bool destroyed_ = false;
    bool active_ = true;
    bool was_outside_ = false;
    MaskFiling filing_;
    mutable MaskShape mask_shape_;
    int potential_side_ = 0;   // side turned to last: +1 counter-clockwise, -1, 0 none
    real path_xoffset_ = 0, path_yoffset_ = 0;   // shift of a relative path
};

// Only instances the world holds are filed; a write to one already known to have moved
// costs a test.
template <class T>
void MaskVar<T>::moved() {
    if (owner_->filing_.in_world && !owner_->filing_.moved) note_mask_moved(*owner_);
}

}  // namespace gm
