/*
 * Implements the vector and matrix arithmetic on plain structs, using GLM just for the determinant
 * and inverse. Builders start from a zeroed mat4 or the identity and fill in the cells that
 * differ. Points pass through transform(), on which the point, coordinate and normal variants and
 * finally project() rest. Degenerate input mostly yields a defined value, such as a zero vector or
 * the identity, instead of a division by zero.
 */
#include "host/math.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace host {

float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float dot(vec4 a, vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

vec3 cross(vec3 a, vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(vec3 v) { return std::sqrt(dot(v, v)); }

float length(vec4 v) { return std::sqrt(dot(v, v)); }

// A NaN length also fails the test and gives zero, as does a vector so small that its squares
// underflow to 0.
vec3 normalize(vec3 v)
{
    const float len = length(v);
    return len > 0 ? v * (1.0f / len) : vec3{};
}

vec4 normalize(vec4 v)
{
    const float len = length(v);
    return len > 0 ? v * (1.0f / len) : vec4{};
}

mat4 identity()
{
    mat4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1;
    return r;
}

// Order matters: translation(1, 0, 0) * scaling(2, 2, 2) takes the origin to (2, 0, 0), the
// reverse product to (1, 0, 0).
mat4 multiply(const mat4& a, const mat4& b)
{
    mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

mat4 transpose(const mat4& m)
{
    mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

std::optional<mat4> inverse(const mat4& m)
{
    // The transpose of an inverse is the inverse of the transpose, so GLM's column-major view of
    // our rows can be inverted as it stands.
    const glm::mat4 g = glm::make_mat4(m.data());
    // Only an exact 0 or an overflow to infinity or NaN is refused; a nearly singular matrix is
    // still inverted. scaling(1, 1, 0) has determinant 0 and gives nullopt.
    const float det = glm::determinant(g);
    if (!std::isfinite(det) || det == 0)
        return std::nullopt;
    const glm::mat4 inv = glm::inverse(g);
    mat4 r;
    const float* p = glm::value_ptr(inv);
    for (int i = 0; i < 16; ++i)
        r.data()[i] = p[i];
    return r;
}

mat4 translation(float x, float y, float z)
{
    mat4 r = identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

mat4 scaling(float x, float y, float z)
{
    mat4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = 1;
    return r;
}

namespace {

// A rotation by `angle` that turns axis a towards axis b (row vectors: row a gains +sin along b).
mat4 plane_rotation(float angle, int a, int b)
{
    const float c = std::cos(angle), s = std::sin(angle);
    mat4 r = identity();
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}

} // namespace

mat4 rotation_x(float angle) { return plane_rotation(angle, 1, 2); }

// The pair is (2, 0), not (0, 2): a quarter turn takes z to x, and swapping the two would reverse
// the angle.
mat4 rotation_y(float angle) { return plane_rotation(angle, 2, 0); }

mat4 rotation_z(float angle) { return plane_rotation(angle, 0, 1); }

mat4 rotation_yaw_pitch_roll(float yaw, float pitch, float roll)
{
    return rotation_z(roll) * rotation_x(pitch) * rotation_y(yaw);
}

// The z axis points from target to eye, so the view looks down -z. With the eye at (0, 0, 5), the
// target at the origin and y up, m[3][2] is -5 and the target lands at (0, 0, -5).
mat4 look_at_rh(vec3 eye, vec3 target, vec3 up)
{
    const vec3 z = normalize(eye - target);
    const vec3 x = normalize(cross(up, z));
    // normalize() returns an exact zero vector for degenerate input, so comparing with 0 is
    // enough.
    if (dot(z, z) == 0 || dot(x, x) == 0)
        return identity();
    const vec3 y = cross(z, x);
    mat4 r;
    r.m[0][0] = x.x; r.m[0][1] = y.x; r.m[0][2] = z.x;
    r.m[1][0] = x.y; r.m[1][1] = y.y; r.m[1][2] = z.y;
    r.m[2][0] = x.z; r.m[2][1] = y.z; r.m[2][2] = z.z;
    r.m[3][0] = -dot(x, eye);
    r.m[3][1] = -dot(y, eye);
    r.m[3][2] = -dot(z, eye);
    r.m[3][3] = 1;
    return r;
}

// The -1 puts -z into w. With near 1 and far 101, both depth terms are -1.01: z = -1 gives 0, and
// z = -101 gives 101 / 101 = 1. near_z and far_z must differ, and aspect must not be 0.
mat4 perspective_fov_rh(float fov_y, float aspect, float near_z, float far_z)
{
    const float ys = 1.0f / std::tan(fov_y * 0.5f);
    mat4 r;
    r.m[0][0] = ys / aspect;
    r.m[1][1] = ys;
    r.m[2][2] = far_z / (near_z - far_z);
    r.m[2][3] = -1;
    r.m[3][2] = near_z * far_z / (near_z - far_z);
    return r;
}

mat4 shadow(vec4 light, vec4 plane)
{
    // Normalise the plane by its normal so that d is a distance.
    const float n = length(vec3{plane.x, plane.y, plane.z});
    const vec4 p = n > 0 ? plane * (1.0f / n) : plane;
    const float d = dot(p, light);
    const float pc[4] = {p.x, p.y, p.z, p.w};
    const float lc[4] = {light.x, light.y, light.z, light.w};
    // d I - P L: flattened points keep a positive w, so they are not clipped away.
    mat4 r;
    // For plane (0, 1, 0, 0) and light (1, 1, 0, 0), d is 1 and the point (3, 5, 2) goes to (-2,
    // 0, 2) with w 1.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = (i == j ? d : 0) - pc[i] * lc[j];
    return r;
}

vec4 transform(vec4 v, const mat4& m)
{
    const float c[4] = {v.x, v.y, v.z, v.w};
    float o[4];
    for (int j = 0; j < 4; ++j)
        o[j] = c[0] * m.m[0][j] + c[1] * m.m[1][j] + c[2] * m.m[2][j] + c[3] * m.m[3][j];
    return {o[0], o[1], o[2], o[3]};
}

vec4 transform_point(vec3 v, const mat4& m) { return transform(vec4{v.x, v.y, v.z, 1}, m); }

vec3 transform_coord(vec3 v, const mat4& m)
{
    const vec4 r = transform_point(v, m);
    // A w of 0 gives the origin instead of infinities.
    const float inv_w = r.w != 0 ? 1.0f / r.w : 0.0f;
    return {r.x * inv_w, r.y * inv_w, r.z * inv_w};
}

vec3 transform_normal(vec3 v, const mat4& m)
{
    const vec4 r = transform(vec4{v.x, v.y, v.z, 0}, m);
    return {r.x, r.y, r.z};
}

// Nothing is clipped, so a point behind the camera also gets a position. Pixel y grows downward,
// hence 1 - c.y: in a 640 x 480 viewport at 0, 0 the centre is (320, 240) and c.y = 1 is row 0.
vec3 project(vec3 v, const viewport& vp, const mat4& projection, const mat4& view, const mat4& world)
{
    const vec3 c = transform_coord(v, world * view * projection);
    return {vp.x + (1 + c.x) * vp.width * 0.5f, vp.y + (1 - c.y) * vp.height * 0.5f,
            vp.min_z + c.z * (vp.max_z - vp.min_z)};
}

} // namespace host
