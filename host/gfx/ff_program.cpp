// The fixed-function pipeline as GLSL: one program per combination of the states that change its
// shape (ff_key); everything else is a uniform. Lighting is per vertex in camera space, as the
// fixed pipeline does it; texture stages, alpha test and fog run per fragment.
#include "host/gfx/internal.h"

#include <cstring>
#include <string_view>

namespace host::gfx::detail {

// Builds the GLSL 3.30 text of a vertex and a fragment shader from a key, and lets keys be
// compared and hashed so that a map can hold one program per key. Both builders append lines to a
// string and resolve the key's choices while doing so, so the shaders branch only on per-vertex or
// per-fragment values. The pair has to come from the same key, because varyings() writes the
// interface both stages share. Small helpers return GLSL expressions as text, to be pasted into
// larger ones. Equality and hash read raw bytes, so padding inside a key would count too.
bool operator==(const ff_key& a, const ff_key& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Folds the bytes in FNV-1a order, xor before multiply, and lets the unsigned product wrap. It
// covers the same sizeof k bytes as the comparison above, so equal keys hash equally.
std::size_t ff_key_hash::operator()(const ff_key& k) const {
    const auto* p = reinterpret_cast<const unsigned char*>(&k);
    std::size_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < sizeof k; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

namespace {

// Flat shading takes the colour of one vertex for the whole primitive. varyings() puts this before
// the two colours only; texture coordinates and fog stay interpolated.
const char* interp(const ff_key& k) { return k.flat ? "flat " : ""; }

void add(std::string& s, std::string_view line) {
    s += line;
    s += '\n';
}

// What the vertex stage hands the fragment stage: `dir` is "out" in one and "in" in the other.
void varyings(std::string& s, const ff_key& k, const std::string& dir) {
    s += interp(k) + dir + " vec4 v_diffuse;\n";
    s += interp(k) + dir + " vec4 v_specular;\n";
    add(s, dir + " vec4 v_tex0;");
    add(s, dir + " vec4 v_tex1;");
    add(s, dir + " float v_fog;");
}

// A null result means "use the material's uniform"; pick() in the vertex builder makes that
// substitution.
const char* source_colour(int src) {
    switch (src) {
    case 1: return "a_diffuse";
    case 2: return "a_specular";
    default: return nullptr;
    }
}

} // namespace

std::string ff_vertex_source(const ff_key& k) {
    std::string s = "#version 330 core\n";
    const std::string n = std::to_string(int(k.light_count));
    add(s, "layout(location = 0) in vec4 a_position;");
    add(s, "layout(location = 3) in vec3 a_normal;");
    add(s, "layout(location = 4) in vec4 a_diffuse;");
    add(s, "layout(location = 5) in vec4 a_specular;");
    add(s, "layout(location = 6) in vec4 a_tex0;");
    add(s, "layout(location = 7) in vec4 a_tex1;");
    add(s, "uniform mat4 u_world_view;");
    add(s, "uniform mat4 u_projection;");
    add(s, "uniform mat3 u_normal_matrix;");
    add(s, "uniform vec4 u_viewport;");    // x, y, 2 / width, 2 / height
    add(s, "uniform vec2 u_depth_range;"); // min z, 1 / (max z - min z)
    add(s, "uniform vec4 u_mat_diffuse, u_mat_ambient, u_mat_specular, u_mat_emissive;");
    add(s, "uniform float u_mat_power;");
    add(s, "uniform vec3 u_ambient;");
    add(s, "uniform vec2 u_fog;"); // end, 1 / (end - start)
    // GLSL has no arrays of size zero, so the light uniforms exist only when at least one light is
    // on.
    if (k.light_count) {
        add(s, "uniform vec4 u_light_diffuse[" + n + "], u_light_specular[" + n + "], u_light_ambient[" + n + "];");
        add(s, "uniform vec3 u_light_position[" + n + "], u_light_direction[" + n + "];");
        add(s, "uniform vec4 u_light_atten[" + n + "];"); // a0, a1, a2, range
        add(s, "uniform vec3 u_light_spot[" + n + "];");  // cos(theta / 2), cos(phi / 2), falloff
    }
    varyings(s, k, "out");
    add(s, "void main() {");
    // Vertices that are already in screen space skip camera space altogether. Their position is
    // turned back into clip space so that GL's own viewport step lands on the same pixel: in a 640
    // x 480 viewport at 0, 0 the point (320, 120) becomes (0, 0.5). Multiplying by w undoes the
    // coming division and keeps interpolation perspective-correct.
    if (k.rhw) {
        add(s, "  float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;");
        add(s, "  vec2 ndc = vec2((a_position.x - u_viewport.x) * u_viewport.z - 1.0,");
        add(s, "                  1.0 - (a_position.y - u_viewport.y) * u_viewport.w);");
        add(s, "  float z = (a_position.z - u_depth_range.x) * u_depth_range.y;");
        add(s, "  gl_Position = vec4(ndc * w, z * w, w);");
        add(s, k.has_diffuse ? "  v_diffuse = a_diffuse;" : "  v_diffuse = vec4(1.0);");
        add(s, k.has_specular ? "  v_specular = a_specular;" : "  v_specular = vec4(0.0);");
        add(s, "  v_tex0 = a_tex0;");
        add(s, "  v_tex1 = a_tex1;");
        add(s, "  v_fog = 1.0;");
        add(s, "}");
        return s;
    }
    add(s, "  vec3 p = (u_world_view * vec4(a_position.xyz, 1.0)).xyz;");
    add(s, "  gl_Position = u_projection * vec4(p, 1.0);");
    // Without normals the zero vector makes every dot product 0, so a lit vertex keeps just its
    // ambient and emissive parts.
    add(s, k.has_normal ? "  vec3 nrm = u_normal_matrix * a_normal;" : "  vec3 nrm = vec3(0.0);");
    if (k.normalize) add(s, "  nrm = length(nrm) > 0.0 ? normalize(nrm) : nrm;");
    if (k.lighting) {
        auto pick = [&](const char* material, int src) {
            const char* v = source_colour(src);
            return std::string(v ? v : material);
        };
        add(s, "  vec4 cd = " + pick("u_mat_diffuse", k.diffuse_src) + ";");
        add(s, "  vec4 ca = " + pick("u_mat_ambient", k.ambient_src) + ";");
        add(s, "  vec4 cs = " + pick("u_mat_specular", k.specular_src) + ";");
        add(s, "  vec4 ce = " + pick("u_mat_emissive", k.emissive_src) + ";");
        add(s, "  vec3 amb = u_ambient, dif = vec3(0.0), spe = vec3(0.0);");
        add(s, "  vec3 eye = length(p) > 0.0 ? normalize(-p) : vec3(0.0, 0.0, 1.0);");
        // Element i is the i-th enabled light, not light number i. upload_uniforms packs the
        // arrays in the same order as the key's light_types.
        for (int i = 0; i < k.light_count; ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            const auto type = light_type(k.light_types[i]);
            add(s, "  {");
            if (type == light_type::directional) {
                add(s, "    vec3 l = -u_light_direction" + at + ";");
                add(s, "    float att = 1.0;");
            } else {
                add(s, "    vec3 d = u_light_position" + at + " - p;");
                add(s, "    float dist = length(d);");
                add(s, "    vec3 l = dist > 0.0 ? d / dist : vec3(0.0);");
                add(s, "    vec4 a = u_light_atten" + at + ";");
                add(s, "    float q = a.x + a.y * dist + a.z * dist * dist;");
                // With attenuation (1, 0, 0.25) and distance 2, q is 2 and the light counts half.
                // Past the range it counts nothing, and a q of zero or less is read as no
                // attenuation.
                add(s, "    float att = dist <= a.w ? (q > 0.0 ? 1.0 / q : 1.0) : 0.0;");
                if (type == light_type::spot) {
                    add(s, "    vec3 sp = u_light_spot" + at + ";");
                    add(s, "    float rho = dot(-l, u_light_direction" + at + ");");
                    // rho is the cosine between the spot's axis and the ray to the vertex, so
                    // larger means nearer the axis. With an inner cosine of 0.9, an outer of 0.5
                    // and falloff 1, a rho of 0.7 gives 0.5. The 1e-6 keeps equal cones from
                    // dividing by zero.
                    add(s, "    att *= rho > sp.x ? 1.0 : (rho <= sp.y ? 0.0 :");
                    add(s, "           pow(clamp((rho - sp.y) / max(sp.x - sp.y, 1e-6), 0.0, 1.0), sp.z));");
                }
            }
            add(s, "    float nl = max(dot(nrm, l), 0.0);");
            add(s, "    amb += att * u_light_ambient" + at + ".rgb;");
            add(s, "    dif += att * nl * u_light_diffuse" + at + ".rgb;");
            if (k.specular_enable) {
                add(s, "    vec3 h = normalize(eye + l);");
                add(s, "    if (nl > 0.0) spe += att * pow(max(dot(nrm, h), 0.0), u_mat_power) * u_light_specular" + at + ".rgb;");
            }
            add(s, "  }");
        }
        // Alpha comes from the diffuse source alone; the lights change only the colour.
        add(s, "  v_diffuse = vec4(clamp(ce.rgb + ca.rgb * amb + cd.rgb * dif, 0.0, 1.0), clamp(cd.a, 0.0, 1.0));");
        add(s, k.specular_enable ? "  v_specular = vec4(clamp(cs.rgb * spe, 0.0, 1.0), 0.0);" : "  v_specular = vec4(0.0);");
    } else {
        add(s, k.has_diffuse ? "  v_diffuse = a_diffuse;" : "  v_diffuse = vec4(1.0);");
        add(s, k.has_specular ? "  v_specular = a_specular;" : "  v_specular = vec4(0.0);");
    }
    // The names are built from the stage number, so max_stages cannot exceed the two coordinate
    // sets that varyings() and the attributes declare. Modes 1 to 3 generate coordinates in camera
    // space: normal, position and reflection.
    for (int i = 0; i < max_stages; ++i) {
        const std::string v = "v_tex" + std::to_string(i), a = "a_tex" + std::to_string(i);
        switch (k.stages[i].coords) {
        case 1: add(s, "  " + v + " = vec4(nrm, 1.0);"); break;
        case 2: add(s, "  " + v + " = vec4(p, 1.0);"); break;
        case 3: add(s, "  { vec3 e = length(p) > 0.0 ? normalize(p) : vec3(0.0, 0.0, -1.0);");
                add(s, "    " + v + " = vec4(e - 2.0 * dot(nrm, e) * nrm, 1.0); }"); break;
        default: add(s, "  " + v + " = " + a + ";"); break;
        }
    }
    if (k.fog) {
        add(s, k.range_fog ? "  float fd = length(p);" : "  float fd = abs(p.z);");
        // Fog from 50 to 100 is uploaded as (100, 0.02), so a distance of 75 gives 0.5; 1 is
        // unfogged and 0 is all fog.
        add(s, "  v_fog = clamp((u_fog.x - fd) * u_fog.y, 0.0, 1.0);");
    } else {
        add(s, "  v_fog = 1.0;");
    }
    add(s, "}");
    return s;
}

namespace {

// Bit 0x20 spreads alpha over all channels and bit 0x10 inverts, in that order: stage 0's texture
// with both bits gives (vec4(1.0) - (t0).aaaa). The parentheses let op() put the result into a
// product or sum.
std::string arg(int a, const std::string& current, const std::string& tex) {
    std::string base;
    switch (a & 7) {
    case ta::diffuse: base = "v_diffuse"; break;
    case ta::current: base = current; break;
    case ta::texture: base = tex; break;
    case ta::specular: base = "v_specular"; break;
    default: base = "vec4(1.0)"; break;
    }
    if (a & 0x20) base = "(" + base + ").aaaa";
    if (a & 0x10) base = "(vec4(1.0) - " + base + ")";
    return base;
}

std::string op(int o, const std::string& a1, const std::string& a2) {
    switch (o) {
    case top::select_arg1: return a1;
    case top::select_arg2: return a2;
    case top::modulate: return a1 + " * " + a2;
    case top::modulate_2x: return "clamp(2.0 * " + a1 + " * " + a2 + ", 0.0, 1.0)";
    case top::modulate_4x: return "clamp(4.0 * " + a1 + " * " + a2 + ", 0.0, 1.0)";
    case top::add: return "clamp(" + a1 + " + " + a2 + ", 0.0, 1.0)";
    default: return a1;
    }
}

const char* compare(int func) {
    switch (func) {
    case cmp::never: return "false";
    case cmp::less: return "a < u_alpha_ref";
    case cmp::equal: return "a == u_alpha_ref";
    case cmp::less_equal: return "a <= u_alpha_ref";
    case cmp::greater: return "a > u_alpha_ref";
    case cmp::not_equal: return "a != u_alpha_ref";
    case cmp::greater_equal: return "a >= u_alpha_ref";
    default: return "true";
    }
}

} // namespace

std::string ff_fragment_source(const ff_key& k) {
    std::string s = "#version 330 core\n";
    varyings(s, k, "in");
    add(s, "uniform float u_alpha_ref;");
    add(s, "uniform vec3 u_fog_color;");
    for (int i = 0; i < max_stages; ++i) {
        if (k.stages[i].texture == 1) add(s, "uniform sampler2D u_tex" + std::to_string(i) + ";");
        if (k.stages[i].texture == 2) add(s, "uniform samplerCube u_tex" + std::to_string(i) + ";");
    }
    add(s, "out vec4 o_color;");
    add(s, "void main() {");
    // Each stage reads and rewrites current, so a first stage that asks for it gets the diffuse
    // colour.
    add(s, "  vec4 current = v_diffuse;");
    for (int i = 0; i < max_stages; ++i) {
        const auto& st = k.stages[i];
        if (st.color_op == 0) break;
        const std::string n = std::to_string(i), t = "t" + n;
        switch (st.texture) {
        case 1: add(s, "  vec4 " + t + " = texture(u_tex" + n + ", v_tex" + n + ".xy);"); break;
        case 2: add(s, "  vec4 " + t + " = texture(u_tex" + n + ", v_tex" + n + ".xyz);"); break;
        default: add(s, "  vec4 " + t + " = vec4(1.0);"); break;
        }
        const std::string c1 = arg(st.color_arg1, "current", t), c2 = arg(st.color_arg2, "current", t);
        const std::string a1 = arg(st.alpha_arg1, "current", t), a2 = arg(st.alpha_arg2, "current", t);
        add(s, "  {");
        // The colour is worked out before current.a is replaced, because its arguments may read
        // the previous stage's alpha.
        add(s, "    vec3 rgb = (" + op(st.color_op, c1, c2) + ").rgb;");
        if (st.alpha_op) add(s, "    current.a = (" + op(st.alpha_op, a1, a2) + ").a;");
        add(s, "    current.rgb = rgb;");
        add(s, "  }");
    }
    if (k.specular_enable) add(s, "  current.rgb = clamp(current.rgb + v_specular.rgb, 0.0, 1.0);");
    if (k.alpha_func) {
        // Alpha is rounded to a whole number from 0 to 255, the unit of u_alpha_ref, so the
        // equality tests are exact: 0.5 becomes 128.
        add(s, "  float a = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);");
        add(s, std::string("  if (!(") + compare(k.alpha_func) + ")) discard;");
    }
    // Fog comes after the stages, the added specular and the alpha test, and leaves alpha alone.
    if (k.fog) add(s, "  current.rgb = mix(u_fog_color, current.rgb, v_fog);");
    add(s, "  o_color = current;");
    add(s, "}");
    return s;
}

} // namespace host::gfx::detail
