// Particle systems, types and emitters: handles and counts, life, motion, colour over life,
// streams and bursts, and the order systems draw in.
#include "runtime/particles.h"

#include <gtest/gtest.h>

#include "console_capture.h"

namespace {

// Particle state lives in the gm functions and not in the fixture, so it is reset both before and
// after each test. That lets a test expect exact counts, and lets it use small handle numbers as
// unknown ones.
class Particles : public ::testing::Test {
protected:
    Particles() { gm::part_reset(); }
    ~Particles() override { gm::part_reset(); }

    static void steps(int n) {
        for (int i = 0; i < n; ++i) gm::part_systems_step();
    }
    // Gives the particles as they would be drawn, which can be fewer than part_particles_count
    // reports: those whose type is gone are left out.
    static std::vector<gm::ParticleView> particles(int ps) {
        std::vector<gm::ParticleView> out;
        gm::part_system_particles(ps, out);
        return out;
    }
    // A type that lives life steps and moves at speed along direction.
    static int type_of(int life, gm::real speed = 0, gm::real direction = 0) {
        const int t = gm::part_type_create();
        // Equal lower and upper bounds take the randomness out of life, speed and direction, so
        // the tests can expect exact steps and positions.
        gm::part_type_life(t, life, life);
        gm::part_type_speed(t, speed, speed, 0, 0);
        gm::part_type_direction(t, direction, direction, 0, 0);
        return t;
    }
};

}  // namespace

TEST_F(Particles, HandlesAndCountsComeAndGoInPairs) {
    const int ps = gm::part_system_create();
    const int type = type_of(50);
    const int em = gm::part_emitter_create(ps);
    EXPECT_TRUE(gm::part_system_exists(ps));
    EXPECT_TRUE(gm::part_type_exists(type));
    EXPECT_TRUE(gm::part_emitter_exists(ps, em));
    EXPECT_EQ(gm::part_system_count(), 1);
    EXPECT_EQ(gm::part_type_count(), 1);
    // A burst emits at once, with no step needed, so both counts are 7 straight away.
    gm::part_emitter_burst(ps, em, type, 7);
    EXPECT_EQ(gm::part_particles_count(ps), 7);
    EXPECT_EQ(gm::part_particles_total(), 7);
    // The system takes its emitters and particles with it; the type stays until destroyed.
    gm::part_system_destroy(ps);
    EXPECT_FALSE(gm::part_system_exists(ps));
    EXPECT_FALSE(gm::part_emitter_exists(ps, em));
    EXPECT_EQ(gm::part_particles_total(), 0);
    EXPECT_EQ(gm::part_type_count(), 1);
    gm::part_type_destroy(type);
    EXPECT_EQ(gm::part_type_count(), 0);
    // The lowest free number is used again.
    EXPECT_EQ(gm::part_system_create(), ps);
}

TEST_F(Particles, UnknownHandlesAreAConsoleLineAndChangeNothing) {
    // The handles below were not created in this test, so each call has to get by without its
    // system or type.
    ConsoleCapture console;
    gm::part_system_destroy(3);
    gm::part_type_shape(5, gm::pt_shape_sphere);
    gm::part_emitter_stream(9, 0, 0, 2);
    // Creating an emitter in a missing system answers -1 instead of a usable handle.
    EXPECT_EQ(gm::part_emitter_create(4), -1);
    EXPECT_TRUE(console.saw("particle system 3 does not exist"));
    EXPECT_TRUE(console.saw("particle type 5 does not exist"));
    EXPECT_EQ(gm::part_system_count(), 0);
}

TEST_F(Particles, AParticleLivesItsLifeInSteps) {
    const int ps = gm::part_system_create();
    for (int life : {1, 2, 20}) {
        SCOPED_TRACE(life);
        gm::part_particles_create(ps, 0, 0, type_of(life), 1);
        // A particle is still there after life - 1 steps and goes on the next. With a life of 1
        // this runs no steps at all, and the particle must be live right after its creation.
        steps(life - 1);
        EXPECT_EQ(gm::part_particles_count(ps), 1);
        steps(1);
        EXPECT_EQ(gm::part_particles_count(ps), 0);
    }
}

TEST_F(Particles, AStreamEmitsEveryStepUntilLifeBalancesIt) {
    const int ps = gm::part_system_create();
    const int em = gm::part_emitter_create(ps);
    gm::part_emitter_region(ps, em, 10, 10, 20, 20, gm::ps_shape_ellipse, gm::ps_distr_linear);
    gm::part_emitter_stream(ps, em, type_of(30), 2);
    // Two particles come per step and each lasts 30 steps, so the count climbs to 60. Step 31 adds
    // two and removes the two from step 1, and the count stays at 60 from then on. New particles
    // don't age in the step that emits them.
    const struct {
        int after_steps, live;
    } cases[] = {{1, 2}, {10, 20}, {30, 60}, {31, 60}, {200, 60}};
    int done = 0;
    for (const auto& c : cases) {
        // after_steps counts from the start of the stream, so just the difference from the
        // previous case is run.
        steps(c.after_steps - done);
        done = c.after_steps;
        EXPECT_EQ(gm::part_particles_count(ps), c.live) << c.after_steps;
    }
    for (const gm::ParticleView& p : particles(ps)) {
        EXPECT_EQ(p.x, 10);   // a point region: every particle starts on it
        EXPECT_EQ(p.y, 20);
    }
    gm::part_emitter_stream(ps, em, -1, 0);   // no type: the stream stops
    // The last two particles came in step 200 and need the full 30 steps to run out.
    steps(30);
    EXPECT_EQ(gm::part_particles_count(ps), 0);
}

TEST_F(Particles, ARegionSpreadsParticlesInsideIt) {
    const int ps = gm::part_system_create();
    const int em = gm::part_emitter_create(ps);
    for (int shape : {gm::ps_shape_rectangle, gm::ps_shape_ellipse, gm::ps_shape_diamond, gm::ps_shape_line})
        for (int distribution : {gm::ps_distr_linear, gm::ps_distr_gaussian, gm::ps_distr_invgaussian}) {
            gm::part_emitter_region(ps, em, 100, 200, 50, 70, shape, distribution);
            gm::part_emitter_burst(ps, em, type_of(5), 50);
        }
    // 4 shapes times 3 distributions times 50 particles is 600. No step is run, so none has aged
    // away or moved from where it was placed.
    ASSERT_EQ(gm::part_particles_count(ps), 600);
    for (const gm::ParticleView& p : particles(ps)) {
        EXPECT_GE(p.x, 100);
        EXPECT_LE(p.x, 200);
        EXPECT_GE(p.y, 50);
        EXPECT_LE(p.y, 70);
    }
}

TEST_F(Particles, MotionFollowsSpeedDirectionAndGravity) {
    const int ps = gm::part_system_create();
    // Four steps at speed 5 along direction 0 move x from 100 to 120; four at speed 3 along 90
    // take y from 100 to 88.
    gm::part_particles_create(ps, 100, 100, type_of(50, 5, 0), 1);
    gm::part_particles_create(ps, 100, 100, type_of(50, 3, 90), 1);
    const int falling = type_of(50);
    // Gravity is added to the velocity before the move, so the first step already falls by 1 and
    // four steps fall by 10.
    gm::part_type_gravity(falling, 1, 270);
    gm::part_particles_create(ps, 100, 100, falling, 1);
    steps(4);
    const auto ps_now = particles(ps);
    ASSERT_EQ(ps_now.size(), 3u);
    // The indices rely on particles being listed in the order they were created.
    EXPECT_NEAR(ps_now[0].x, 120, 1e-9);
    EXPECT_NEAR(ps_now[1].y, 88, 1e-9);     // 90 degrees is up the screen
    EXPECT_NEAR(ps_now[2].y, 110, 1e-9);    // 1 + 2 + 3 + 4 downwards
    EXPECT_NEAR(ps_now[2].x, 100, 1e-9);
}

TEST_F(Particles, ColourAndAlphaPassThroughTheirThreeValuesOverLife) {
    const int ps = gm::part_system_create();
    // With a life of 21 the last visible age is 20, so age / 20 runs from 0 to exactly 1 and the
    // middle value falls on age 10.
    const int t = type_of(21);
    gm::part_type_color3(t, 0x0000FF, 0x00FF00, 0xFF0000);
    gm::part_type_alpha3(t, 1, 0.5, 0);
    gm::part_type_blend(t, true);
    gm::part_type_shape(t, gm::pt_shape_sphere);
    gm::part_type_size(t, 2, 2, 0, 0);
    gm::part_type_scale(t, 1, 0.5);
    gm::part_particles_create(ps, 0, 0, t, 1);
    const struct {
        int age;
        int colour;
        double alpha;
    } cases[] = {{0, 0x0000FF, 1}, {5, 0x008080, 0.75}, {10, 0x00FF00, 0.5}, {20, 0xFF0000, 0}};
    int age = 0;
    for (const auto& c : cases) {
        steps(c.age - age);
        age = c.age;
        const auto now = particles(ps);
        ASSERT_EQ(now.size(), 1u) << c.age;
        EXPECT_EQ(now[0].colour, c.colour) << c.age;
        EXPECT_NEAR(now[0].alpha, c.alpha, 1e-9) << c.age;
        EXPECT_TRUE(now[0].additive);
        EXPECT_EQ(now[0].shape, gm::pt_shape_sphere);
        // The size of 2 is multiplied by the type's scale of 1 and 0.5, which gives 2 and 1.
        EXPECT_EQ(now[0].xscale, 2);
        EXPECT_EQ(now[0].yscale, 1);
    }
}

TEST_F(Particles, ParticlesOfADestroyedTypeGoAtTheNextStep) {
    const int ps = gm::part_system_create();
    const int t = type_of(100);
    gm::part_particles_create(ps, 0, 0, t, 5);
    gm::part_type_destroy(t);
    EXPECT_TRUE(particles(ps).empty());   // nothing left to draw them with
    steps(1);
    EXPECT_EQ(gm::part_particles_count(ps), 0);
}

TEST_F(Particles, ANegativeStreamEmitsOneWithAChance) {
    const int ps = gm::part_system_create();
    const int em = gm::part_emitter_create(ps);
    // A stream of -4 emits one particle with a chance of 1 in 4 per step, so 400 steps give about
    // 100. The life of 1000 outlasts the test, so the count is the number emitted.
    gm::part_emitter_stream(ps, em, type_of(1000), -4);
    steps(400);
    // The standard deviation is about 8.7, so bounds 40 away from the mean leave room for ordinary
    // chance while still telling 1 in 4 from 1 in 2.
    EXPECT_GT(gm::part_particles_count(ps), 60);
    EXPECT_LT(gm::part_particles_count(ps), 140);
}

TEST_F(Particles, SystemsDrawHighestDepthFirstTiesInCreationOrder) {
    const int a = gm::part_system_create();
    const int b = gm::part_system_create();
    const int c = gm::part_system_create();
    gm::part_system_depth(a, -15);
    gm::part_system_depth(b, 10);
    gm::part_system_depth(c, -15);
    // b has the highest depth and comes first; a and c share -15 and keep the order they were
    // created in.
    EXPECT_EQ(gm::part_systems_in_draw_order(), (std::vector<int>{b, a, c}));
    EXPECT_EQ(gm::part_system_get_depth(a), -15);
}
