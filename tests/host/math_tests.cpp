/*
 * Checks the host's matrix and vector functions against results worked out by hand, mostly by
 * sending a point through a matrix and comparing where it lands. The expected values fix the
 * conventions the code depends on: points are row vectors, the left factor of a product acts
 * first, views are right-handed and projected depth runs from 0 to 1. Degenerate input has a
 * defined answer too, such as identity, zero or an empty optional.
 */
#include "host/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Quarter turns carry one axis onto another, so expected values are plain 0 and ±1; the float
// cosine is not exactly 0, which the tolerances absorb.
constexpr float half_pi = std::numbers::pi_v<float> / 2;

void expect_near(host::vec3 got, host::vec3 want, float tol = 1e-4f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

void expect_near(const host::mat4& got, const host::mat4& want, float tol = 1e-5f)
{
    // The label is row then column, with the 16 values taken as rows of four: i = 13 prints
    // "element 31".
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.data()[i], want.data()[i], tol) << "element " << i / 4 << i % 4;
}

TEST(Math, ProductAppliesLeftFirst)
{
    // With t * s the origin moves to x = 1 and is then doubled to 2; with s * t scaling leaves it
    // at 0 and it ends at 1.
    const host::mat4 t = host::translation(1, 0, 0), s = host::scaling(2, 3, 4);
    expect_near(host::transform_coord({0, 0, 0}, t * s), {2, 0, 0});
    expect_near(host::transform_coord({0, 0, 0}, s * t), {1, 0, 0});
    expect_near(host::transform_coord({1, 1, 1}, s * t), {3, 3, 4});
    // The translation lives in the fourth row.
    EXPECT_EQ(t.m[3][0], 1);
}

TEST(Math, AxisRotations)
{
    struct Case {
        host::mat4 m;
        host::vec3 in, out;
    } cases[] = {
        {host::rotation_x(half_pi), {0, 1, 0}, {0, 0, 1}},
        {host::rotation_y(half_pi), {1, 0, 0}, {0, 0, -1}},
        {host::rotation_z(half_pi), {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases)
        expect_near(host::transform_coord(c.in, c.m), c.out);
}

TEST(Math, YawPitchRollTurnsRollFirstThenPitchThenYaw)
{
    const host::mat4 m = host::rotation_yaw_pitch_roll(half_pi, half_pi, half_pi);
    // x: roll -> y, pitch -> z, yaw -> x. The reverse order would give -x.
    expect_near(host::transform_coord({1, 0, 0}, m), {1, 0, 0});
    // y: roll -> -x, pitch leaves it, yaw -> z.
    expect_near(host::transform_coord({0, 1, 0}, m), {0, 0, 1});
    // The two points above leave z untested; comparing with the full product covers it.
    expect_near(m, host::rotation_z(half_pi) * host::rotation_x(half_pi) * host::rotation_y(half_pi));
}

TEST(Math, PlanarShadowLandsOnTheFloor)
{
    // Directional light (1, 1.2, 1), floor y = 1: a point 12 above it slides 10 away from the light.
    const host::mat4 s = host::shadow({1.0f, 1.2f, 1.0f, 0.0f}, {0, 1, 0, -1});
    // The point is 12 above the floor and the light rises 1.2 per unit of x and z, so it slides 12
    // / 1.2 = 10 along each. A point already on the floor stays put.
    expect_near(host::transform_coord({0, 13, 0}, s), {-10, 1, -10});
    expect_near(host::transform_coord({5, 1, 7}, s), {5, 1, 7});
    // An unnormalised plane gives the same shadow.
    const host::mat4 s2 = host::shadow({1.0f, 1.2f, 1.0f, 0.0f}, {0, 2, 0, -2});
    expect_near(host::transform_coord({0, 13, 0}, s2), {-10, 1, -10});
}

TEST(Math, LookAtRightHanded)
{
    const host::mat4 v = host::look_at_rh({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    expect_near(host::transform_coord({0, 0, 0}, v), {0, 0, -10});
    expect_near(host::transform_coord({0, 0, 10}, v), {0, 0, 0});
    expect_near(host::transform_coord({1, 2, 0}, v), {1, 2, -10});

    // From +x looking at the origin, right is -z, so (0, 0, -1) appears at x = 1.
    const host::mat4 side = host::look_at_rh({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    expect_near(host::transform_coord({0, 0, -1}, side), {1, 0, -10});

    // Neither view has a usable basis: eye equals target here, and below the up vector is parallel
    // to the view direction. Both give plain identity, without even the eye's offset.
    expect_near(host::look_at_rh({3, 4, 5}, {3, 4, 5}, {0, 1, 0}), host::identity());
    expect_near(host::look_at_rh({0, 5, 0}, {0, 0, 0}, {0, 1, 0}), host::identity());
}

TEST(Math, PerspectiveMapsDepthToZeroOne)
{
    // Depth is not linear in distance: with near 1 and far 101, distance 2 already lands at 1.01 *
    // (1 - 1/2) = 0.505.
    const host::mat4 p = host::perspective_fov_rh(half_pi, 2.0f, 1.0f, 101.0f);
    expect_near(host::transform_coord({0, 0, -1}, p), {0, 0, 0});
    expect_near(host::transform_coord({0, 0, -101}, p), {0, 0, 1});
    // 90 degrees vertically: the frustum edge at distance d is d away; aspect 2 halves x.
    expect_near(host::transform_coord({4, 2, -2}, p), {1, 1, host::transform_coord({0, 0, -2}, p).z});
    // w carries the distance in front of the eye, the divisor that transform_coord applies.
    EXPECT_EQ(host::transform_point({0, 0, -5}, p).w, 5);
}

TEST(Math, ProjectOntoViewport)
{
    const host::viewport vp{10, 20, 640, 480, 0, 1};
    const host::mat4 id = host::identity();
    // The centre is 10 + 640 / 2 = 330 and 20 + 480 / 2 = 260. Screen y grows downwards, so y = 1
    // lands on the top edge, 20, and y = -1 on 500.
    expect_near(host::project({0, 0, 0.5f}, vp, id, id, id), {330, 260, 0.5f});
    expect_near(host::project({1, 1, 0}, vp, id, id, id), {650, 20, 0});
    expect_near(host::project({-1, -1, 1}, vp, id, id, id), {10, 500, 1});
    // The world matrix is applied before view and projection.
    expect_near(host::project({0, 0, 0}, vp, id, id, host::translation(1, 0, 0)), {650, 260, 0});
}

TEST(Math, InverseAndTranspose)
{
    const host::mat4 m = host::scaling(2, 3, 4) * host::rotation_yaw_pitch_roll(0.3f, -0.7f, 1.1f) *
                         host::translation(5, -6, 7);
    const auto inv = host::inverse(m);
    ASSERT_TRUE(inv.has_value());
    expect_near(m * *inv, host::identity());
    expect_near(host::transform_coord(host::transform_coord({1, 2, 3}, m), *inv), {1, 2, 3});
    // A zero scale on y flattens space, so the determinant is 0 and no inverse exists; callers
    // must check the optional before using it.
    EXPECT_FALSE(host::inverse(host::scaling(1, 0, 1)).has_value());

    const host::mat4 t = host::transpose(host::translation(1, 2, 3));
    EXPECT_EQ(t.m[0][3], 1);
    EXPECT_EQ(t.m[2][3], 3);
    EXPECT_EQ(t.m[3][0], 0);
}

TEST(Math, VectorHelpers)
{
    expect_near(host::cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    EXPECT_EQ(host::dot(host::vec3{1, 2, 3}, host::vec3{4, 5, 6}), 32);
    expect_near(host::normalize(host::vec3{3, 0, 4}), {0.6f, 0, 0.8f});
    // Dividing by a zero length would give NaN; a zero vector has to come back as zero.
    const host::vec3 z = host::normalize(host::vec3{});
    EXPECT_TRUE(z.x == 0 && z.y == 0 && z.z == 0);
    const host::vec4 n = host::normalize(host::vec4{1, 1, 1, 1});
    EXPECT_NEAR(n.w, 0.5f, 1e-6f);
    const host::vec4 z4 = host::normalize(host::vec4{});
    EXPECT_TRUE(z4.x == 0 && z4.w == 0);
    // Directions ignore translation: as a point, (1, 0, 0) would reach x = (1 + 5) * 2 = 12.
    expect_near(host::transform_normal({1, 0, 0}, host::translation(5, 5, 5) * host::scaling(2, 2, 2)),
                {2, 0, 0});
}

} // namespace
