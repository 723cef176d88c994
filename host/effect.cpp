/*
 * Turns the text of an effect file into parameters, shader blocks and techniques, and runs the
 * passes of a technique on a gfx::device. effect::create parses the whole text and, if the device
 * has GL, compiles the blocks and links the programs; both steps fail by exception, which create
 * turns into an effect_error and null. Setters store a value and stamp it with a clock. begin
 * fixes the technique, begin_pass sends its states and all parameters, commit_changes sends what
 * was set since, and end closes the run. Without GL the device still receives states, textures and
 * notes.
 */
#include "host/effect.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace host {

std::string effect_error::text() const
{
    // A line of 0 means that no single line is to blame, and the message stands alone.
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

namespace {


// ----------------------------------------------------------------------------------------------
// The parsed file

enum class ptype { float1, int1, vec2, vec3, vec4, mat4, texture2d, texture_cube };

// Numbers per array element, which sizes param_decl::value. Textures have none, so their value
// stays empty.
int components(ptype t)
{
    switch (t) {
    case ptype::float1:
    case ptype::int1: return 1;
    case ptype::vec2: return 2;
    case ptype::vec3: return 3;
    case ptype::vec4: return 4;
    case ptype::mat4: return 16;
    default: return 0;
    }
}

const char* glsl_type(ptype t)
{
    switch (t) {
    case ptype::float1: return "float";
    case ptype::int1: return "int";
    case ptype::vec2: return "vec2";
    case ptype::vec3: return "vec3";
    case ptype::vec4: return "vec4";
    case ptype::mat4: return "mat4";
    case ptype::texture2d: return "sampler2D";
    default: return "samplerCube";
    }
}

bool is_texture(ptype t) { return t == ptype::texture2d || t == ptype::texture_cube; }

// Truncates toward zero; out-of-range values saturate and NaN gives 0.
int to_int(float v)
{
    if (std::isnan(v)) return 0;
    // Converting a float outside int's range is undefined, so it is caught first. 2147483647
    // rounds to 2147483648 as a float, so this test takes exactly the values that are too large.
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return int(v);
}

// One uniform of the effect, with its current value. Numbers of every type, int included, are held
// as floats so that one set of setters serves all; int values are truncated whenever they are
// stored.
struct param_decl {
    std::string name;
    ptype type{};
    int elements = 1;
    bool array = false;
    std::vector<float> value;       // components x elements
    // Not owned. begin_pass reads it again each time, so the texture must live as long as it is
    // set here and passes are begun.
    gfx::texture* texture = nullptr;
    bool linear = true, clamp = false;
    int slot = -1;                  // device texture slot of a texture parameter
    int line = 0;
};

// A sampler that reads whatever the device has bound at slot. Unlike a texture parameter, the
// effect does not bind a texture to it.
struct stage_decl {
    std::string name;
    int slot = 0;
    bool cube = false;
    int line = 0;
};

// A vec4 array that mirrors the device's vertex constants from first to first + count - 1.
struct register_decl {
    std::string name;
    int first = 0, count = 0;
    int line = 0;
};

struct block {
    std::string name;
    std::string code;
    // The code starts on the line after this one; stage_source relies on that for its #line
    // numbers.
    int header_line = 0;
};

// Chooses the words a state accepts in value_table and how a parameter's number becomes the
// state's 32 bits. number and real have no words of their own.
enum class value_kind { boolean, cmp, cull, shade, blend, stencil_op, fog_mode, material_source, number, real };

struct state_info {
    const char* name; // lower case
    gfx::render_state state;
    value_kind kind;
};

using rs = gfx::render_state;
// parse_state lowers the name before searching here, so the file may write ZEnable or zenable, but
// an entry with a capital would not be found.
constexpr state_info state_table[] = {
    {"zenable", rs::z_enable, value_kind::boolean},
    {"zwriteenable", rs::z_write_enable, value_kind::boolean},
    {"zfunc", rs::z_func, value_kind::cmp},
    {"cullmode", rs::cull_mode, value_kind::cull},
    {"shademode", rs::shade_mode, value_kind::shade},
    {"alphablendenable", rs::alpha_blend_enable, value_kind::boolean},
    {"srcblend", rs::src_blend, value_kind::blend},
    {"destblend", rs::dest_blend, value_kind::blend},
    {"alphatestenable", rs::alpha_test_enable, value_kind::boolean},
    {"alpharef", rs::alpha_ref, value_kind::number},
    {"alphafunc", rs::alpha_func, value_kind::cmp},
    {"stencilenable", rs::stencil_enable, value_kind::boolean},
    {"stencilfunc", rs::stencil_func, value_kind::cmp},
    {"stencilref", rs::stencil_ref, value_kind::number},
    {"stencilmask", rs::stencil_mask, value_kind::number},
    {"stencilwritemask", rs::stencil_write_mask, value_kind::number},
    {"stencilfail", rs::stencil_fail, value_kind::stencil_op},
    {"stencilzfail", rs::stencil_zfail, value_kind::stencil_op},
    {"stencilpass", rs::stencil_pass, value_kind::stencil_op},
    {"twosidedstencilmode", rs::two_sided_stencil_mode, value_kind::boolean},
    {"ccw_stencilfunc", rs::ccw_stencil_func, value_kind::cmp},
    {"ccw_stencilfail", rs::ccw_stencil_fail, value_kind::stencil_op},
    {"ccw_stencilzfail", rs::ccw_stencil_zfail, value_kind::stencil_op},
    {"ccw_stencilpass", rs::ccw_stencil_pass, value_kind::stencil_op},
    {"colorwriteenable", rs::color_write_enable, value_kind::number},
    {"depthbias", rs::depth_bias, value_kind::real},
    {"slopescaledepthbias", rs::slope_scale_depth_bias, value_kind::real},
    {"fogenable", rs::fog_enable, value_kind::boolean},
    {"fogcolor", rs::fog_color, value_kind::number},
    {"fogvertexmode", rs::fog_vertex_mode, value_kind::fog_mode},
    {"fogtablemode", rs::fog_table_mode, value_kind::fog_mode},
    {"fogstart", rs::fog_start, value_kind::real},
    {"fogend", rs::fog_end, value_kind::real},
    {"rangefogenable", rs::range_fog_enable, value_kind::boolean},
    {"lighting", rs::lighting, value_kind::boolean},
    {"ambient", rs::ambient, value_kind::number},
    {"colorvertex", rs::color_vertex, value_kind::boolean},
    {"normalizenormals", rs::normalize_normals, value_kind::boolean},
    {"specularenable", rs::specular_enable, value_kind::boolean},
    {"diffusematerialsource", rs::diffuse_material_source, value_kind::material_source},
    {"ambientmaterialsource", rs::ambient_material_source, value_kind::material_source},
    {"specularmaterialsource", rs::specular_material_source, value_kind::material_source},
    {"emissivematerialsource", rs::emissive_material_source, value_kind::material_source},
};

struct value_name {
    value_kind kind;
    const char* name; // lower case
    std::uint32_t value;
};

// The same word may stand under several kinds, such as none and zero, so a search must compare the
// kind as well as the name.
constexpr value_name value_table[] = {
    {value_kind::boolean, "true", 1}, {value_kind::boolean, "false", 0},
    {value_kind::cmp, "never", gfx::cmp::never}, {value_kind::cmp, "less", gfx::cmp::less},
    {value_kind::cmp, "equal", gfx::cmp::equal}, {value_kind::cmp, "lessequal", gfx::cmp::less_equal},
    {value_kind::cmp, "greater", gfx::cmp::greater}, {value_kind::cmp, "notequal", gfx::cmp::not_equal},
    {value_kind::cmp, "greaterequal", gfx::cmp::greater_equal}, {value_kind::cmp, "always", gfx::cmp::always},
    {value_kind::cull, "none", gfx::cull::none}, {value_kind::cull, "cw", gfx::cull::cw},
    {value_kind::cull, "ccw", gfx::cull::ccw},
    {value_kind::shade, "flat", gfx::shade::flat}, {value_kind::shade, "gouraud", gfx::shade::gouraud},
    {value_kind::blend, "zero", gfx::blend::zero}, {value_kind::blend, "one", gfx::blend::one},
    {value_kind::blend, "srccolor", gfx::blend::src_color}, {value_kind::blend, "invsrccolor", gfx::blend::inv_src_color},
    {value_kind::blend, "srcalpha", gfx::blend::src_alpha}, {value_kind::blend, "invsrcalpha", gfx::blend::inv_src_alpha},
    {value_kind::blend, "destalpha", gfx::blend::dest_alpha}, {value_kind::blend, "invdestalpha", gfx::blend::inv_dest_alpha},
    {value_kind::blend, "destcolor", gfx::blend::dest_color}, {value_kind::blend, "invdestcolor", gfx::blend::inv_dest_color},
    {value_kind::stencil_op, "keep", gfx::stencil_op::keep}, {value_kind::stencil_op, "zero", gfx::stencil_op::zero},
    {value_kind::stencil_op, "replace", gfx::stencil_op::replace}, {value_kind::stencil_op, "incrsat", gfx::stencil_op::incr_sat},
    {value_kind::stencil_op, "decrsat", gfx::stencil_op::decr_sat}, {value_kind::stencil_op, "invert", gfx::stencil_op::invert},
    {value_kind::stencil_op, "incr", gfx::stencil_op::incr}, {value_kind::stencil_op, "decr", gfx::stencil_op::decr},
    {value_kind::fog_mode, "none", gfx::fog_mode::none}, {value_kind::fog_mode, "exp", gfx::fog_mode::exp},
    {value_kind::fog_mode, "exp2", gfx::fog_mode::exp2}, {value_kind::fog_mode, "linear", gfx::fog_mode::linear},
    {value_kind::material_source, "material", gfx::material_source::material},
    {value_kind::material_source, "color1", gfx::material_source::color1},
    {value_kind::material_source, "color2", gfx::material_source::color2},
};

// Either a literal in value, or a parameter: then param_name is set by the parser and param by
// resolve. line is kept because an unknown parameter is noticed only after the whole file is read.
struct state_assign {
    gfx::render_state state{};
    value_kind kind{};
    std::uint32_t value = 0;
    int param = -1;   // index of the parameter the value is taken from, or -1
    std::string param_name;
    int line = 0;
};

// The blocks are named while parsing; resolve turns the names into indices into vertex_blocks and
// fragment_blocks. The lines serve its error messages.
struct pass_decl {
    std::string name;
    std::string vertex, fragment;
    int vertex_line = 0, fragment_line = 0;
    int vertex_block = -1, fragment_block = -1;
    std::vector<state_assign> states;
    int line = 0;
};

struct technique_decl {
    std::string name;
    std::vector<pass_decl> passes;
    int line = 0;
};

// Other tables refer to these vectors by index (parameters, blocks, uniform locations), so their
// order must not change once parsing is done.
struct effect_source {
    std::vector<param_decl> params;
    std::vector<stage_decl> stages;
    std::vector<register_decl> registers;
    std::optional<block> common;
    std::vector<block> vertex_blocks, fragment_blocks;
    std::vector<technique_decl> techniques;
};

// ----------------------------------------------------------------------------------------------
// Parser

struct parse_failure {
    int line;
    std::string message;
};

std::string lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 may be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool valid_name(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    if (s.substr(0, 3) == "gl_" || s.substr(0, 3) == "fx_") return false; // GLSL's and the host's own
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::optional<float> parse_float(std::string_view s)
{
    float v = 0;
    const char* first = s.data();
    // from_chars accepts a minus but no plus, so a plus is skipped by hand.
    if (!s.empty() && s[0] == '+') ++first;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    // The number must fill the token: "1.5" passes, "1.5f" is refused.
    if (ec != std::errc() || end != s.data() + s.size() || first == end) return std::nullopt;
    return v;
}

// Decimal or 0x hexadecimal; a negative number keeps its 32-bit pattern.
std::optional<std::uint32_t> parse_uint(std::string_view s)
{
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Read in 64 bits so that a number just over 32 bits is seen and refused, not wrapped.
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v > 0xFFFFFFFFull) return std::nullopt;
    // "-1" gives 0xFFFFFFFF and "-0x10" gives 0xFFFFFFF0.
    return negative ? std::uint32_t(0u - std::uint32_t(v)) : std::uint32_t(v);
}

std::optional<int> parse_int(std::string_view s)
{
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Reads the file line by line. next makes tokens of a declaration line, while read_block takes
// shader code untouched; both advance index_. Lines and tokens are views into the text given to
// the constructor, so that text must outlive the parser. Errors leave as a parse_failure carrying
// line_no_.
class parser {
public:
    explicit parser(std::string_view text)
    {
        std::size_t pos = 0;
        // The comparison includes the end, so a last line without a newline is kept: "a\nb" gives
        // two lines. A text that ends in a newline gives one more, empty line, which run skips.
        while (pos <= text.size()) {
            std::size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string_view line = text.substr(pos, nl - pos);
            // Files with CR LF line ends parse like the others, and the shader code loses the CR
            // too.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            pos = nl + 1;
        }
    }

    // Declarations may come in any order, since names are tied together only by resolve at the
    // end. The result is moved out, so a parser can run once.
    effect_source run()
    {
        while (next()) {
            const std::vector<std::string_view>& t = tokens_;
            if (t.empty()) continue;
            if (t[0] == "param") parse_param();
            else if (t[0] == "stage") parse_stage();
            else if (t[0] == "registers") parse_registers();
            else if (t[0] == "common") {
                expect_count(1);
                if (out_.common) fail("a second common block");
                out_.common = read_block({});
            } else if (t[0] == "vertex" || t[0] == "fragment") {
                expect_count(2);
                std::vector<block>& list = t[0] == "vertex" ? out_.vertex_blocks : out_.fragment_blocks;
                std::string name(t[1]);
                check_name(name);
                // Vertex and fragment blocks are separate lists: one name may be used once in
                // each.
                for (const block& b : list)
                    if (b.name == name) fail(std::string(t[0]) + " block '" + name + "' is declared twice");
                list.push_back(read_block(name));
            } else if (t[0] == "technique") {
                parse_technique();
            } else {
                fail("unknown keyword '" + std::string(t[0]) + "'");
            }
        }
        resolve();
        return std::move(out_);
    }

private:
    // Moves to the next line and splits it into tokens; false at the end of the file.
    bool next()
    {
        if (index_ >= lines_.size()) return false;
        // Counts from 1, as editors and the #line numbers do.
        line_no_ = int(index_) + 1;
        std::string_view s = lines_[index_++];
        tokens_.clear();
        // Applies to declaration lines only; comments within a block go to the GLSL compiler as
        // they are.
        if (std::size_t c = s.find("//"); c != std::string_view::npos) s = s.substr(0, c);
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '[' || c == ']' || c == '=' || c == '<' || c == '>') {
                tokens_.push_back(s.substr(i, 1));
                ++i;
            } else {
                std::size_t start = i;
                while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) &&
                       std::string_view("[]=<>").find(s[i]) == std::string_view::npos)
                    ++i;
                tokens_.push_back(s.substr(start, i - start));
            }
        }
        return true;
    }

    // Reports the line in line_no_, so a caller that has read past the place at fault must set
    // line_no_ back first.
    [[noreturn]] void fail(const std::string& message) const { throw parse_failure{line_no_, message}; }

    // n includes the keyword, the message does not: expect_count(2) on a lone "vertex" says that
    // it takes 1 word.
    void expect_count(std::size_t n) const
    {
        if (tokens_.size() != n) fail("'" + std::string(tokens_[0]) + "' takes " + std::to_string(n - 1) +
                                      (n == 2 ? " word" : " words"));
    }

    void check_name(const std::string& name) const
    {
        if (!valid_name(name)) fail("'" + name + "' is not a valid name");
    }

    // Parameters, stages and registers all become uniforms of the same shader text, so they share
    // one set of names.
    void check_uniform_name(const std::string& name) const
    {
        check_name(name);
        for (const param_decl& p : out_.params)
            if (p.name == name) fail("'" + name + "' is declared twice");
        for (const stage_decl& s : out_.stages)
            if (s.name == name) fail("'" + name + "' is declared twice");
        for (const register_decl& r : out_.registers)
            if (r.name == name) fail("'" + name + "' is declared twice");
    }

    void parse_param()
    {
        const std::vector<std::string_view>& t = tokens_;
        if (t.size() < 3) fail("'param' needs a type and a name");
        static const std::pair<const char*, ptype> types[] = {
            {"float", ptype::float1}, {"int", ptype::int1}, {"vec2", ptype::vec2}, {"vec3", ptype::vec3},
            {"vec4", ptype::vec4}, {"mat4", ptype::mat4}, {"texture", ptype::texture2d},
            {"texturecube", ptype::texture_cube},
        };
        param_decl p;
        p.line = line_no_;
        auto type = std::find_if(std::begin(types), std::end(types), [&](const auto& e) { return t[1] == e.first; });
        if (type == std::end(types)) fail("unknown parameter type '" + std::string(t[1]) + "'");
        p.type = type->second;
        p.name = std::string(t[2]);
        check_uniform_name(p.name);
        std::size_t i = 3;
        if (is_texture(p.type)) {
            // Options may come in any order and number; of two that contradict each other the
            // later holds.
            for (; i < t.size(); ++i) {
                if (t[i] == "linear" || t[i] == "point") p.linear = t[i] == "linear";
                else if (t[i] == "wrap" || t[i] == "clamp") p.clamp = t[i] == "clamp";
                else fail("unknown texture option '" + std::string(t[i]) + "'");
            }
            out_.params.push_back(std::move(p));
            return;
        }
        if (i < t.size() && t[i] == "[") {
            // The bound is tested before the closing bracket is read, so a line that ends early
            // gives the error message and no read past the tokens.
            std::optional<int> n = i + 2 < t.size() && t[i + 2] == "]" ? parse_int(t[i + 1]) : std::nullopt;
            if (!n) fail("array size expected as [n]");
            if (*n < 1 || *n > 256) fail("array size " + std::to_string(*n) + " is not in 1..256");
            p.elements = *n;
            p.array = true;
            // In "param float w[2] = 1 2" the bracket is token 3 and this moves on to the equals
            // sign at 6. That leaves 9 - 6 - 1 = 2 numbers, as many as the 1 x 2 needed.
            i += 3;
        }
        // Without initial numbers every component starts at 0.
        p.value.assign(std::size_t(components(p.type) * p.elements), 0.0f);
        if (i < t.size()) {
            if (t[i] != "=") fail("'=' expected after the parameter name");
            std::size_t count = t.size() - i - 1;
            // All numbers or none: a partly filled array is an error.
            if (count != p.value.size())
                fail("parameter '" + p.name + "' needs " + std::to_string(p.value.size()) + " initial numbers, not " +
                     std::to_string(count));
            for (std::size_t k = 0; k < count; ++k) {
                std::optional<float> v = parse_float(t[i + 1 + k]);
                if (!v) fail("'" + std::string(t[i + 1 + k]) + "' is not a number");
                p.value[k] = p.type == ptype::int1 ? float(to_int(*v)) : *v;
            }
        }
        out_.params.push_back(std::move(p));
    }

    void parse_stage()
    {
        const std::vector<std::string_view>& t = tokens_;
        expect_count(4);
        std::optional<int> slot = parse_int(t[1]);
        if (!slot || *slot < 0 || *slot >= gfx::max_samplers)
            fail("stage slot '" + std::string(t[1]) + "' is not in 0.." + std::to_string(gfx::max_samplers - 1));
        if (t[2] != "texture" && t[2] != "texturecube") fail("'texture' or 'texturecube' expected after the stage slot");
        stage_decl s{std::string(t[3]), *slot, t[2] == "texturecube", line_no_};
        check_uniform_name(s.name);
        out_.stages.push_back(std::move(s));
    }

    void parse_registers()
    {
        const std::vector<std::string_view>& t = tokens_;
        expect_count(4);
        register_decl r{std::string(t[1]), 0, 0, line_no_};
        check_uniform_name(r.name);
        std::optional<int> first = parse_int(t[2]), count = parse_int(t[3]);
        // The count is compared with the room left after first, not added to it, so a huge count
        // cannot overflow the sum. The order of the tests ensures first is valid by then.
        if (!first || !count || *first < 0 || *first >= gfx::constant_registers || *count < 1 ||
            *count > gfx::constant_registers - *first)
            fail("registers must lie in c0..c" + std::to_string(gfx::constant_registers - 1));
        r.first = *first;
        r.count = *count;
        out_.registers.push_back(std::move(r));
    }

    block read_block(std::string name)
    {
        block b{std::move(name), {}, line_no_};
        const std::string what = b.name.empty() ? "common block" : "block '" + b.name + "'";
        for (;;) {
            if (index_ >= lines_.size()) {
                line_no_ = b.header_line;
                fail(what + " has no 'end'");
            }
            // Lines are copied unchanged, blank ones and comments included, so that compiler line
            // numbers match the file. Any line holding just "end" closes the block, so shader code
            // cannot contain one.
            std::string_view line = lines_[index_++];
            std::string_view trimmed = line;
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
            if (trimmed == "end") break;
            b.code.append(line);
            b.code += '\n';
        }
        return b;
    }

    void parse_technique()
    {
        expect_count(2);
        technique_decl tech{std::string(tokens_[1]), {}, line_no_};
        check_name(tech.name);
        for (const technique_decl& other : out_.techniques)
            if (other.name == tech.name) fail("technique '" + tech.name + "' is declared twice");
        for (;;) {
            if (!next()) {
                // The reading stopped at the end of the file; the error should point to where the
                // technique began.
                line_no_ = tech.line;
                fail("technique '" + tech.name + "' has no 'end'");
            }
            if (tokens_.empty()) continue;
            if (tokens_[0] == "end") {
                expect_count(1);
                break;
            }
            if (tokens_[0] != "pass") fail("'pass' or 'end' expected in technique '" + tech.name + "'");
            tech.passes.push_back(parse_pass());
        }
        // effect code indexes the passes of a technique from 0, and a technique without any is
        // refused here.
        if (tech.passes.empty()) {
            line_no_ = tech.line;
            fail("technique '" + tech.name + "' has no pass");
        }
        out_.techniques.push_back(std::move(tech));
    }

    // Entered with the pass line still in tokens_, and left with its "end" line consumed, so
    // parse_technique goes on with the next line.
    pass_decl parse_pass()
    {
        expect_count(2);
        pass_decl pass;
        pass.name = std::string(tokens_[1]);
        pass.line = line_no_;
        check_name(pass.name);
        for (;;) {
            if (!next()) {
                line_no_ = pass.line;
                fail("pass '" + pass.name + "' has no 'end'");
            }
            const std::vector<std::string_view>& t = tokens_;
            if (t.empty()) continue;
            if (t[0] == "end") {
                expect_count(1);
                break;
            }
            if (t[0] == "vertex" || t[0] == "fragment") {
                expect_count(2);
                bool vertex = t[0] == "vertex";
                std::string& slot = vertex ? pass.vertex : pass.fragment;
                // The stored name doubles as the mark that this kind of block was given already.
                if (!slot.empty()) fail("pass '" + pass.name + "' names a second " + std::string(t[0]) + " block");
                slot = std::string(t[1]);
                (vertex ? pass.vertex_line : pass.fragment_line) = line_no_;
                continue;
            }
            // Anything else in a pass is a state. They are kept in file order, and begin_pass sets
            // them in that order, so of two lines for the same state the later one holds.
            pass.states.push_back(parse_state());
        }
        if (pass.vertex.empty() || pass.fragment.empty()) {
            line_no_ = pass.line;
            fail("pass '" + pass.name + "' needs a vertex and a fragment block");
        }
        return pass;
    }

    state_assign parse_state()
    {
        const std::vector<std::string_view>& t = tokens_;
        const std::string name = lower(t[0]);
        auto info = std::find_if(std::begin(state_table), std::end(state_table),
                                 [&](const state_info& s) { return name == s.name; });
        if (info == std::end(state_table)) fail("unknown state '" + std::string(t[0]) + "'");
        if (t.size() < 3 || t[1] != "=") fail("'=' and a value expected after state '" + std::string(t[0]) + "'");
        state_assign a;
        a.state = info->state;
        a.kind = info->kind;
        a.line = line_no_;
        // "AlphaRef = <ref>" splits into five tokens. Whether ref exists, and has a fitting type,
        // is checked by resolve.
        if (t[2] == "<") {
            if (t.size() != 5 || t[4] != ">") fail("a parameter is written as <name>");
            a.param_name = std::string(t[3]);
            return a;
        }
        if (t.size() != 3) fail("one value expected for state '" + std::string(t[0]) + "'");
        const std::string value = lower(t[2]);
        if (a.kind == value_kind::real) {
            std::optional<float> f = parse_float(value);
            if (!f) fail("'" + std::string(t[2]) + "' is not a number for state '" + std::string(t[0]) + "'");
            // Device states are 32-bit integers, so a real travels as its bit pattern: 1.0 becomes
            // 0x3F800000.
            a.value = gfx::float_bits(*f);
            return a;
        }
        // Words are tried before numbers, and a number is accepted for every kind left here. It is
        // passed on as given, without a check that the state knows it.
        for (const value_name& v : value_table)
            if (v.kind == a.kind && value == v.name) {
                a.value = v.value;
                return a;
            }
        std::optional<std::uint32_t> n = parse_uint(value);
        if (!n) fail("'" + std::string(t[2]) + "' is not a value of state '" + std::string(t[0]) + "'");
        a.value = *n;
        return a;
    }

    // Names used before their declaration are looked up once the whole file is read.
    void resolve()
    {
        if (out_.techniques.empty()) {
            // No line is at fault, and 0 makes effect_error::text leave the number out.
            line_no_ = 0;
            fail("the file has no technique");
        }
        // Texture parameters take slots from max_stages up, in file order, stepping over those a
        // stage declaration claims. If a stage holds max_stages, the first texture gets the slot
        // after it. The slots below stay with whatever the device has bound.
        int next_slot = gfx::max_stages;
        for (param_decl& p : out_.params) {
            if (!is_texture(p.type)) continue;
            auto taken = [&](int slot) {
                return std::any_of(out_.stages.begin(), out_.stages.end(), [&](const stage_decl& s) { return s.slot == slot; });
            };
            while (next_slot < gfx::max_samplers && taken(next_slot)) ++next_slot;
            if (next_slot >= gfx::max_samplers) {
                line_no_ = p.line;
                fail("no texture slot left for parameter '" + p.name + "'");
            }
            p.slot = next_slot++;
        }
        for (technique_decl& tech : out_.techniques)
            for (pass_decl& pass : tech.passes) {
                pass.vertex_block = find_block(out_.vertex_blocks, pass.vertex, pass.vertex_line, "vertex");
                pass.fragment_block = find_block(out_.fragment_blocks, pass.fragment, pass.fragment_line, "fragment");
                for (state_assign& a : pass.states) {
                    if (a.param_name.empty()) continue;
                    auto p = std::find_if(out_.params.begin(), out_.params.end(),
                                          [&](const param_decl& d) { return d.name == a.param_name; });
                    // Set before both checks below, whose errors concern this state and not the
                    // file's last line.
                    line_no_ = a.line;
                    if (p == out_.params.end()) fail("unknown parameter '" + a.param_name + "'");
                    // state_value reads a single number, so arrays and vectors cannot feed a
                    // state.
                    if ((p->type != ptype::int1 && p->type != ptype::float1) || p->array)
                        fail("state parameter '" + a.param_name + "' is not an int or float");
                    // An index, not a pointer: the parameters are moved out of the parser
                    // afterwards.
                    a.param = int(p - out_.params.begin());
                }
            }
    }

    int find_block(const std::vector<block>& list, const std::string& name, int line, const char* kind)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return int(i);
        line_no_ = line;
        fail(std::string("unknown ") + kind + " block '" + name + "'");
    }

    std::vector<std::string_view> lines_;
    std::size_t index_ = 0;
    int line_no_ = 0;
    std::vector<std::string_view> tokens_;
    effect_source out_;
};

// ----------------------------------------------------------------------------------------------
// GLSL

// Attribute names of effect vertex stages, bound to the device's fixed locations.
constexpr std::pair<const char*, unsigned> attribute_names[] = {
    {"in_position", gfx::attrib::position}, {"in_blend_weights", gfx::attrib::blend_weights},
    {"in_blend_indices", gfx::attrib::blend_indices}, {"in_normal", gfx::attrib::normal},
    {"in_diffuse", gfx::attrib::diffuse}, {"in_specular", gfx::attrib::specular},
    {"in_texcoord0", gfx::attrib::texcoord0}, {"in_texcoord1", gfx::attrib::texcoord1},
};

// #line makes the compiler count lines of the effect file (GLSL 3.30: the next line gets the number).
// A fragment stage's main is wrapped so that the device's alpha test applies to what it writes.
std::string stage_source(const effect_source& src, const block& b, bool fragment)
{
    // Builds the whole GLSL text of one block: uniforms for every parameter, stage and register
    // range, then the common code, then the block. Every shader gets all declarations, used or
    // not; unused ones simply have no location after linking.
    std::string s = "#version 330 core\n";
    for (const param_decl& p : src.params) {
        s += "#line " + std::to_string(p.line) + "\nuniform " + glsl_type(p.type) + ' ' + p.name;
        if (p.array) s += '[' + std::to_string(p.elements) + ']';
        s += ";\n";
    }
    for (const stage_decl& st : src.stages) {
        s += "#line " + std::to_string(st.line) + "\nuniform " + (st.cube ? "samplerCube " : "sampler2D ") + st.name + ";\n";
        // Only slots below max_stages have a colour operation; the shader reads it as an int named
        // after the stage, which upload fills.
        if (st.slot < gfx::max_stages) s += "uniform int " + st.name + "_op;\n";
    }
    for (const register_decl& r : src.registers)
        s += "#line " + std::to_string(r.line) + "\nuniform vec4 " + r.name + '[' + std::to_string(r.count) + "];\n";
    if (fragment) s += "out vec4 fx_colour;\n";
    // The common code comes after the uniforms and the colour output, so its functions may use
    // them. It comes before the block, which may call them.
    if (src.common) s += "#line " + std::to_string(src.common->header_line + 1) + '\n' + src.common->code;
    // The block writes an ordinary main; the macro renames it to fx_main, and the wrapper added
    // below supplies the real one.
    if (fragment) s += "#define main fx_main\n";
    s += "#line " + std::to_string(b.header_line + 1) + '\n' + b.code;
    // The written alpha is rounded to a whole number from 0 to 255 before it is compared, so 0.5
    // counts as floor(127.5 + 0.5) = 128. Code 8 passes without comparing; a code that no term
    // lists discards the fragment. These numbers must stay equal to the gfx::cmp values that
    // upload sends.
    if (fragment)
        s += "#undef main\n"
             "uniform int fx_alpha_func;\n"
             "uniform float fx_alpha_ref;\n"
             "void main()\n"
             "{\n"
             "    fx_main();\n"
             "    float a = floor(clamp(fx_colour.a, 0.0, 1.0) * 255.0 + 0.5);\n"
             "    bool pass = fx_alpha_func == 8 || (fx_alpha_func == 2 && a < fx_alpha_ref) ||\n"
             "        (fx_alpha_func == 3 && a == fx_alpha_ref) || (fx_alpha_func == 4 && a <= fx_alpha_ref) ||\n"
             "        (fx_alpha_func == 5 && a > fx_alpha_ref) || (fx_alpha_func == 6 && a != fx_alpha_ref) ||\n"
             "        (fx_alpha_func == 7 && a >= fx_alpha_ref);\n"
             "    if (!pass) discard;\n"
             "}\n";
    return s;
}

std::string info_log(unsigned object, bool program)
{
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL gives includes the final zero and is 0 when there is no log. At least one zero
    // byte keeps the strlen below in bounds, and the resize then drops the terminator.
    std::string log(std::size_t(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// The first error of a compiler log, with its line when the log gives one ("0:12(5): error: ...",
// "ERROR: 0:12: ..." or "0(12) : error ...").
effect_error first_error(const std::string& log, int fallback_line)
{
    std::string_view all = log;
    std::string_view chosen;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t nl = all.find('\n', pos);
        if (nl == std::string_view::npos) nl = all.size();
        std::string_view line = all.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.empty()) continue;
        // Remembers the first line that is not empty, in case no line contains the word error;
        // warnings ahead of the error are passed over.
        if (chosen.empty()) chosen = line;
        if (lower(line).find("error") != std::string::npos) {
            chosen = line;
            break;
        }
    }
    effect_error e{fallback_line, std::string(chosen.empty() ? "the GLSL compiler gave no message" : chosen)};
    std::string_view rest = chosen;
    if (rest.substr(0, 7) == "ERROR: ") rest.remove_prefix(7);
    // source-string number, a separator, then the line number
    std::size_t i = 0;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i;
    // For "0:12(5): error: bad" the digits stop at the colon, 12 is read as the line, and the text
    // after the next ": " is "error: bad". That becomes "GLSL: bad". Because of the #line
    // directives 12 is a line of the effect file.
    if (i > 0 && i < rest.size() && (rest[i] == ':' || rest[i] == '(')) {
        std::size_t start = ++i;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i;
        // Without a usable number the fallback line stays, which is that of the block or the pass.
        if (std::optional<int> n = parse_int(rest.substr(start, i - start)); n && *n > 0) {
            e.line = *n;
            std::size_t colon = rest.find(": ", i);
            if (colon != std::string_view::npos) e.message = std::string(rest.substr(colon + 2));
            if (e.message.substr(0, 7) == "error: ") e.message.erase(0, 7);
            e.message = "GLSL: " + e.message;
        }
    } else if (e.message.substr(0, 7) == "error: ") {
        e.message.erase(0, 7);
    }
    return e;
}

// Thrown by compile and link and caught in create.
struct gl_failure {
    effect_error error;
};

// Uploads uniforms to `program` and gives the previous program back to the device's binding.
class gl_program_binding {
public:
    explicit gl_program_binding(unsigned program)
    {
        // glUniform calls act on the program in use, so it must be switched. The earlier one is
        // put back when the object goes, also when an exception passes, and the device's idea of
        // the current program stays true.
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous_);
        glUseProgram(program);
    }
    ~gl_program_binding() { glUseProgram(unsigned(previous_)); }
    gl_program_binding(const gl_program_binding&) = delete;
    gl_program_binding& operator=(const gl_program_binding&) = delete;

private:
    GLint previous_ = 0;
};

} // namespace

// ----------------------------------------------------------------------------------------------
// The effect

struct effect::impl {
    // The location lists run parallel to the params, registers and stages of src, so they hold an
    // entry for each, with -1 for a uniform the linked program does not use.
    struct program {
        unsigned id = 0;
        std::vector<int> param_location;
        std::vector<int> register_location;
        std::vector<int> stage_op_location;
        int alpha_func = -1, alpha_ref = -1;
    };

    // A reference: the device must outlive the effect, whose destructor still frees GL objects.
    gfx::device& dev;
    effect_source src;
    bool gl;
    // std::less<> allows a search by string_view without making a string for each setter call.
    std::map<std::string, int, std::less<>> by_name;
    // Every shader made so far. The destructor frees them, also when a later compile or link
    // fails.
    std::vector<unsigned> shaders;
    std::vector<program> programs;
    std::vector<std::vector<int>> pass_program; // [technique][pass]

    std::vector<std::uint64_t> changed;         // per parameter: the clock when last set
    // clock counts setter calls, and committed is its value at the last send. Parameters start
    // with stamp 1, so a send from 0 includes those that were never set.
    std::uint64_t clock = 1, committed = 0;
    int technique = 0;
    // Kept apart from technique so that set_technique during a run takes effect only at the next
    // begin.
    int running = -1;   // technique between begin and end
    int pass = -1;      // pass between begin_pass and end_pass
    std::optional<gfx::device_state> saved;

    impl(gfx::device& d, effect_source s) : dev(d), src(std::move(s)), gl(d.has_gl())
    {
        for (std::size_t i = 0; i < src.params.size(); ++i) by_name.emplace(src.params[i].name, int(i));
        changed.assign(src.params.size(), 1);
    }

    ~impl()
    {
        if (!gl) return;
        for (const program& p : programs) glDeleteProgram(p.id);
        for (unsigned s : shaders) glDeleteShader(s);
    }

    unsigned compile(const block& b, GLenum kind)
    {
        unsigned shader = glCreateShader(kind);
        // Recorded before compiling, so that the exception below does not leak it.
        shaders.push_back(shader);
        const std::string text = stage_source(src, b, kind == GL_FRAGMENT_SHADER);
        const char* ptr = text.c_str();
        glShaderSource(shader, 1, &ptr, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) throw gl_failure{first_error(info_log(shader, false), b.header_line)};
        return shader;
    }

    void build_programs()
    {
        std::vector<unsigned> vs, fs;
        // Each block is compiled once, also one that no pass names, so its errors show at load. vs
        // and fs have the order of the blocks, which is what makes the pass's block indices valid
        // here.
        for (const block& b : src.vertex_blocks) vs.push_back(compile(b, GL_VERTEX_SHADER));
        for (const block& b : src.fragment_blocks) fs.push_back(compile(b, GL_FRAGMENT_SHADER));
        std::map<std::pair<int, int>, int> made;
        for (const technique_decl& tech : src.techniques) {
            std::vector<int>& list = pass_program.emplace_back();
            for (const pass_decl& pass : tech.passes) {
                auto key = std::make_pair(pass.vertex_block, pass.fragment_block);
                // Passes with the same two blocks share a program: block pairs (0,0), (0,1), (0,0)
                // give programs 0, 1, 0.
                if (auto it = made.find(key); it != made.end()) {
                    list.push_back(it->second);
                    continue;
                }
                list.push_back(int(programs.size()));
                made.emplace(key, int(programs.size()));
                programs.push_back(link(vs[std::size_t(pass.vertex_block)], fs[std::size_t(pass.fragment_block)], pass));
            }
        }
    }

    program link(unsigned vs, unsigned fs, const pass_decl& pass)
    {
        program p;
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // Attribute locations count only if bound before the link; bound later they would wait for
        // another one.
        for (const auto& [name, location] : attribute_names) glBindAttribLocation(p.id, location, name);
        glLinkProgram(p.id);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::string log = info_log(p.id, true);
            // The program is not in programs yet, so the destructor would not free it.
            glDeleteProgram(p.id);
            effect_error e = first_error(log, pass.line);
            // A link concerns two blocks at once, so the error points to the pass that joins them,
            // whatever line the log names.
            e.line = pass.line;
            e.message = "pass '" + pass.name + "' does not link: " + e.message;
            throw gl_failure{e};
        }
        gl_program_binding bind(p.id);
        for (const param_decl& d : src.params) {
            int location = glGetUniformLocation(p.id, d.name.c_str());
            // Pushed even when it is -1, to keep the list parallel to src.params.
            p.param_location.push_back(location);
            // A sampler uniform holds a slot number, which does not change, so it is set once here
            // and upload passes over it. What changes later is the texture bound to that slot.
            if (location >= 0 && is_texture(d.type)) glUniform1i(location, d.slot);
        }
        for (const stage_decl& s : src.stages) {
            if (int location = glGetUniformLocation(p.id, s.name.c_str()); location >= 0) glUniform1i(location, s.slot);
            p.stage_op_location.push_back(glGetUniformLocation(p.id, (s.name + "_op").c_str()));
        }
        for (const register_decl& r : src.registers) p.register_location.push_back(glGetUniformLocation(p.id, r.name.c_str()));
        p.alpha_func = glGetUniformLocation(p.id, "fx_alpha_func");
        p.alpha_ref = glGetUniformLocation(p.id, "fx_alpha_ref");
        return p;
    }

    // Looks a parameter up for a setter and stamps it as changed, on the assumption that the
    // caller now writes it. An unknown name or a type the setter does not accept gives null and no
    // stamp, and the setters then do nothing. Setting an equal value counts as a change too.
    param_decl* find(std::string_view name, bool (*accepts)(ptype))
    {
        auto it = by_name.find(name);
        if (it == by_name.end() || !accepts(src.params[std::size_t(it->second)].type)) return nullptr;
        changed[std::size_t(it->second)] = ++clock;
        return &src.params[std::size_t(it->second)];
    }

    static void assign(param_decl& p, const float* values, std::size_t n)
    {
        // Never writes past the parameter, and components beyond n keep their values: set_float on
        // a vec4 changes its first component only.
        n = std::min(n, p.value.size());
        for (std::size_t i = 0; i < n; ++i) p.value[i] = p.type == ptype::int1 ? float(to_int(values[i])) : values[i];
    }

    // Matrices are left out so that the float, int and vector setters cannot overwrite part of
    // one.
    static bool numeric(ptype t) { return !is_texture(t) && t != ptype::mat4; }

    std::uint32_t state_value(const state_assign& a) const
    {
        if (a.param < 0) return a.value;
        const float v = src.params[std::size_t(a.param)].value[0];
        if (a.kind == value_kind::real) return gfx::float_bits(v);
        // Any value but 0 is true, so 0.5 turns the state on; truncating it first would give 0.
        if (a.kind == value_kind::boolean) return v != 0 ? 1u : 0u;
        return std::uint32_t(to_int(v));
    }

    // Valid only between begin_pass and end_pass, when running and pass are both 0 or more;
    // callers check that first.
    const pass_decl& current_pass() const { return src.techniques[std::size_t(running)].passes[std::size_t(pass)]; }

    // Parameters and textures changed since `since` (0: all of them), the parameter-taken states
    // when `since` is not 0 (begin_pass has just set them), and the device values the shaders read
    // (registers, stage colour operations, alpha test).
    void send(std::uint64_t since)
    {
        if (since > 0)
            for (const state_assign& a : current_pass().states)
                if (a.param >= 0 && changed[std::size_t(a.param)] > since) dev.set_render_state(a.state, state_value(a));
        for (std::size_t i = 0; i < src.params.size(); ++i) {
            const param_decl& p = src.params[i];
            // If the clock was 5 when the pass began, committed is 5. A setter then stamps its
            // parameter 6, and commit_changes sends that one and leaves the others.
            if (changed[i] <= since) continue;
            if (is_texture(p.type)) {
                // Textures are bound through the device with or without GL; only plain uniforms
                // need upload.
                dev.set_texture(p.slot, p.texture);
                const float id = p.texture ? float(p.texture->id()) : 0.0f;
                dev.note("effect_param", p.name, std::span<const float>(&id, 1));
            } else {
                dev.note("effect_param", p.name, p.value);
            }
        }
        if (gl) upload(since);
        // Set after everything is sent. The clock starts at 1, so commit_changes never passes a 0,
        // which would mean all.
        committed = clock;
    }

    void upload(std::uint64_t since)
    {
        const program& prog = programs[std::size_t(pass_program[std::size_t(running)][std::size_t(pass)])];
        gl_program_binding bind(prog.id);
        for (std::size_t i = 0; i < src.params.size(); ++i) {
            const param_decl& p = src.params[i];
            const int location = prog.param_location[i];
            // A location of -1 marks a parameter this program does not use, which is no error.
            if (changed[i] <= since || location < 0) continue;
            const GLsizei n = p.elements;
            switch (p.type) {
            case ptype::float1: glUniform1fv(location, n, p.value.data()); break;
            case ptype::vec2: glUniform2fv(location, n, p.value.data()); break;
            case ptype::vec3: glUniform3fv(location, n, p.value.data()); break;
            case ptype::vec4: glUniform4fv(location, n, p.value.data()); break;
            // Not transposed: GL takes the 16 floats in the order they are stored, as four
            // columns.
            case ptype::mat4: glUniformMatrix4fv(location, n, GL_FALSE, p.value.data()); break;
            case ptype::int1: {
                // GL refuses float data for an int uniform, so the stored floats are converted to
                // a temporary list.
                std::vector<GLint> ints;
                for (float v : p.value) ints.push_back(to_int(v));
                glUniform1iv(location, n, ints.data());
                break;
            }
            default: break; // samplers keep their slot
            }
        }
        // Sent on each call, whatever since is: the device's constants can change without any
        // setter of this effect, so there is no stamp to compare.
        for (std::size_t i = 0; i < src.registers.size(); ++i) {
            const register_decl& r = src.registers[i];
            if (prog.register_location[i] < 0) continue;
            // Reads 4 x count floats from the first constant's x, so the device's constants must
            // lie next to each other as plain groups of four floats.
            glUniform4fv(prog.register_location[i], r.count, &dev.vertex_constant(r.first).x);
        }
        for (std::size_t i = 0; i < src.stages.size(); ++i)
            if (prog.stage_op_location[i] >= 0)
                glUniform1i(prog.stage_op_location[i],
                            GLint(dev.get_stage_state(src.stages[i].slot, gfx::stage_state::color_op)));
        const bool alpha_test = dev.get_render_state(gfx::render_state::alpha_test_enable) != 0;
        // With the test disabled the comparison becomes always, so the wrapper in the fragment
        // shader needs no switch of its own. In a program without these uniforms the location is
        // -1, which glUniform ignores.
        glUniform1i(prog.alpha_func, GLint(alpha_test ? dev.get_render_state(gfx::render_state::alpha_func) : gfx::cmp::always));
        // The shader compares whole numbers from 0 to 255, so only the low byte counts: 0x1FF
        // gives 255.
        glUniform1f(prog.alpha_ref, float(dev.get_render_state(gfx::render_state::alpha_ref) & 0xFF));
    }
};

effect::effect(std::unique_ptr<impl> p) : impl_(std::move(p)) {}
// Defined here, where impl is a complete type, as the unique_ptr needs to delete it.
effect::~effect() = default;

std::unique_ptr<effect> effect::create(gfx::device& dev, std::string_view source, effect_error* error)
{
    try {
        // The parser's views into source end with this statement, and the result holds its own
        // strings, so the caller may drop the text after create.
        auto p = std::make_unique<impl>(dev, parser(source).run());
        // When this throws, p is destroyed on the way out and frees the shaders and programs made
        // so far.
        if (p->gl) p->build_programs();
        return std::unique_ptr<effect>(new effect(std::move(p)));
    } catch (const parse_failure& f) {
        // A caller that passes no error still learns of the failure from the null result.
        if (error) *error = {f.line, f.message};
    } catch (const gl_failure& f) {
        if (error) *error = f.error;
    }
    return nullptr;
}

// An unknown name leaves the choice as it was. A run already begun keeps its technique.
bool effect::set_technique(std::string_view name)
{
    for (std::size_t i = 0; i < impl_->src.techniques.size(); ++i)
        if (impl_->src.techniques[i].name == name) {
            impl_->technique = int(i);
            return true;
        }
    return false;
}

// The chosen technique, which may differ from the one running. The index is valid from the start,
// as a file without techniques is refused.
const std::string& effect::technique() const { return impl_->src.techniques[std::size_t(impl_->technique)].name; }

void effect::set_matrix(std::string_view name, const mat4& m)
{
    // On a matrix array this sets the first element and leaves the rest.
    if (param_decl* p = impl_->find(name, [](ptype t) { return t == ptype::mat4; })) impl::assign(*p, m.data(), 16);
}

void effect::set_matrix_array(std::string_view name, const mat4* m, int count)
{
    param_decl* p = impl_->find(name, [](ptype t) { return t == ptype::mat4; });
    if (!p || !m) return;
    // Limits count to the array, and a negative one becomes 0; elements past count keep their
    // values.
    count = std::clamp(count, 0, p->elements);
    for (int i = 0; i < count; ++i) std::copy_n(m[i].data(), 16, p->value.begin() + 16 * i);
}

void effect::set_vector(std::string_view name, const vec4& v)
{
    const float values[4] = {v.x, v.y, v.z, v.w};
    // A vec3 takes x, y and z, and a float only x. On an array the first element alone is set.
    if (param_decl* p = impl_->find(name, impl::numeric)) impl::assign(*p, values, std::size_t(components(p->type)));
}

void effect::set_float(std::string_view name, float v)
{
    if (param_decl* p = impl_->find(name, impl::numeric)) impl::assign(*p, &v, 1);
}

void effect::set_int(std::string_view name, int v)
{
    // Goes through float like every stored value, so an int serves a float or vector parameter as
    // well.
    const float f = float(v);
    if (param_decl* p = impl_->find(name, impl::numeric)) impl::assign(*p, &f, 1);
}

void effect::set_texture(std::string_view name, gfx::texture* t)
{
    // Null is allowed: the slot is then emptied at the next send, and the note records an id of 0.
    if (param_decl* p = impl_->find(name, is_texture)) p->texture = t;
}

// Starts a run and returns its number of passes, for the caller to step through with begin_pass
// and end_pass. No pass is active yet, so commit_changes does nothing until begin_pass.
int effect::begin(bool save_state)
{
    impl& e = *impl_;
    e.running = e.technique;
    e.pass = -1;
    e.saved.reset();
    // Taken before any pass has touched the device, so that end can undo all of them at once.
    if (save_state) e.saved = e.dev.save_state();
    const technique_decl& tech = e.src.techniques[std::size_t(e.running)];
    const float flag = save_state ? 1.0f : 0.0f;
    e.dev.note("effect_begin", tech.name, std::span<const float>(&flag, 1));
    return int(tech.passes.size());
}

void effect::begin_pass(int pass)
{
    impl& e = *impl_;
    if (e.running < 0) return;
    const technique_decl& tech = e.src.techniques[std::size_t(e.running)];
    // An index out of range changes nothing, neither the device nor the pass that was active.
    if (pass < 0 || std::size_t(pass) >= tech.passes.size()) return;
    e.pass = pass;
    const pass_decl& decl = tech.passes[std::size_t(pass)];
    const float index = float(pass);
    e.dev.note("effect_pass", decl.name, std::span<const float>(&index, 1));
    // Without GL the pass's ordinal in the file stands in for a program name.
    unsigned program = 0;
    if (e.gl) {
        program = e.programs[std::size_t(e.pass_program[std::size_t(e.running)][std::size_t(pass)])].id;
    } else {
        // With two passes in technique 0, pass 0 of technique 1 gets 2 + 0 + 1 = 3. The 1 keeps
        // the number from being 0.
        for (int t = 0; t < e.running; ++t) program += unsigned(e.src.techniques[std::size_t(t)].passes.size());
        program += unsigned(pass) + 1;
    }
    e.dev.set_program(program);
    // The program and states come before send, since upload reads the alpha test back from the
    // device and must see this pass's values.
    for (const state_assign& a : decl.states) e.dev.set_render_state(a.state, e.state_value(a));
    for (const param_decl& p : e.src.params) {
        if (!is_texture(p.type)) continue;
        const std::uint32_t f = p.linear ? gfx::filter::linear : gfx::filter::point;
        const std::uint32_t a = p.clamp ? gfx::address::clamp : gfx::address::wrap;
        // Set at each pass, because other drawing may have changed these slots in between.
        e.dev.set_sampler_state(p.slot, gfx::sampler_state::mag_filter, f);
        e.dev.set_sampler_state(p.slot, gfx::sampler_state::min_filter, f);
        e.dev.set_sampler_state(p.slot, gfx::sampler_state::address_u, a);
        e.dev.set_sampler_state(p.slot, gfx::sampler_state::address_v, a);
        // Only a cube map is looked up with a third coordinate that needs a mode.
        if (p.type == ptype::texture_cube) e.dev.set_sampler_state(p.slot, gfx::sampler_state::address_w, a);
    }
    // All parameters go out, not just the changed ones: uniform values belong to a program, and
    // this one may have missed what was set while another was in use.
    e.send(0);
}

void effect::commit_changes()
{
    impl& e = *impl_;
    if (e.running < 0 || e.pass < 0) return;
    // Needed after a setter inside a pass and before the next draw; otherwise the value waits for
    // the next begin_pass.
    e.send(e.committed);
}

// Touches no device state. What the pass set stays in force until another pass or the restore in
// end.
void effect::end_pass() { impl_->pass = -1; }

void effect::end()
{
    impl& e = *impl_;
    // An end without a begin, or a second one, does nothing.
    if (e.running < 0) return;
    e.dev.note("effect_end", e.src.techniques[std::size_t(e.running)].name);
    e.running = -1;
    e.pass = -1;
    // Without a saved state the device keeps what the last pass set.
    if (e.saved) e.dev.restore_state(*e.saved);
    e.saved.reset();
}

} // namespace host
