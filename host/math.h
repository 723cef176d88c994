// Vectors and 4 x 4 matrices in the row-vector convention the game's content was built with:
// a point is a row vector multiplied on the left (p' = p x M), the translation sits in the fourth
// row (m[3][0..2]), and a x b applies a first. Plain structs, so records can hold them directly.
//
// Upload to GLSL: the row-major float[16] of a row-vector matrix, given to glUniformMatrix4fv
// without transposing, is the column-vector matrix the shader multiplies as `m * v`.
#pragma once

#include <optional>

namespace host {

struct vec2 {
    float x = 0, y = 0;
};

struct vec3 {
    float x = 0, y = 0, z = 0;
};

struct vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct mat4 {
    float m[4][4] = {};

    const float* data() const { return &m[0][0]; }
    float* data() { return &m[0][0]; }
};

// Screen rectangle in pixels and depth range, as points are projected onto it.
struct viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float min_z = 0, max_z = 1;
};

inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline vec4 operator+(vec4 a, vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline vec4 operator-(vec4 a, vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline vec4 operator*(vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

float dot(vec3 a, vec3 b);
float dot(vec4 a, vec4 b);
vec3 cross(vec3 a, vec3 b);
float length(vec3 v);
float length(vec4 v);
// A zero vector stays zero instead of becoming NaN.
vec3 normalize(vec3 v);
vec4 normalize(vec4 v);

mat4 identity();
// a x b: a is applied first.
mat4 multiply(const mat4& a, const mat4& b);
inline mat4 operator*(const mat4& a, const mat4& b) { return multiply(a, b); }
mat4 transpose(const mat4& m);
// Empty when the matrix is singular.
std::optional<mat4> inverse(const mat4& m);

mat4 translation(float x, float y, float z);
mat4 scaling(float x, float y, float z);
// Angles in radians; positive angles turn clockwise looking down the axis toward the origin.
mat4 rotation_x(float angle);
mat4 rotation_y(float angle);
mat4 rotation_z(float angle);
// Roll about z first, then pitch about x, then yaw about y: Rz(roll) x Rx(pitch) x Ry(yaw).
mat4 rotation_yaw_pitch_roll(float yaw, float pitch, float roll);

// Right-handed view looking from eye to target. A degenerate view (eye on the target, or up along
// the line of sight) gives the identity.
mat4 look_at_rh(vec3 eye, vec3 target, vec3 up);
// Right-handed perspective with vertical field of view fov_y (radians); depth maps to 0..1.
mat4 perspective_fov_rh(float fov_y, float aspect, float near_z, float far_z);
// Flattens geometry onto `plane` (a, b, c, d: ax + by + cz + d = 0) along the light: w = 0 makes
// `light` a direction toward the light, w = 1 a point light position.
mat4 shadow(vec4 light, vec4 plane);

// (x, y, z, w) x m.
vec4 transform(vec4 v, const mat4& m);
// (x, y, z, 1) x m.
vec4 transform_point(vec3 v, const mat4& m);
// (x, y, z, 1) x m divided by its w.
vec3 transform_coord(vec3 v, const mat4& m);
// (x, y, z, 0) x m: directions ignore the translation.
vec3 transform_normal(vec3 v, const mat4& m);

// Screen position (pixels) and depth of a point through world, view and projection.
vec3 project(vec3 v, const viewport& vp, const mat4& projection, const mat4& view, const mat4& world);

} // namespace host
