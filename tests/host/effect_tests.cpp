#include "host/effect.h"

#include "host/gfx/recording.h"
#include "support/gl_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace host;
namespace gfx = host::gfx;

// Two techniques: "Probe" shows one parameter chosen by Mode; "Layers" draws red, then adds green
// in a second, additively blended pass whose cull mode comes from a parameter.
const char* const two_techniques = R"(// test effect
param mat4 g_mWorldViewProjection = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
param vec4 g_vMatColor = 1 0 0 1
param float Gain = 1
param int Mode
param mat4 Bones[3]
param texture Tex point clamp
param int Cull = 1
stage 0 texture Stage0
registers Regs 7 2

common
vec4 place(vec3 p) { return g_mWorldViewProjection * vec4(p, 1.0); }
end

vertex vs
in vec3 in_position;
void main() { gl_Position = place(in_position); }
end

fragment probe_fs
void main()
{
    if (Mode == 0) fx_colour = g_vMatColor * Gain;
    else if (Mode == 1) fx_colour = vec4(Bones[2][3].xyz, 1.0);
    else if (Mode == 2) fx_colour = texture(Tex, vec2(0.75, 0.25));
    else if (Mode == 3) fx_colour = texture(Stage0, vec2(0.5, 0.5));
    else if (Mode == 4) fx_colour = vec4(Regs[1].xyz, 1.0);
    else if (Mode == 5) fx_colour = vec4(float(Stage0_op) / 10.0, 0.0, 0.0, 1.0);
    else fx_colour = vec4(0.0, 1.0, 0.0, 0.4);
}
end

fragment red_fs
void main() { fx_colour = vec4(1.0, 0.0, 0.0, 1.0); }
end

fragment green_fs
void main() { fx_colour = vec4(0.0, 1.0, 0.0, 1.0); }
end

technique Probe
  pass P0
    vertex vs
    fragment probe_fs
  end
end

technique Layers
  pass Base
    vertex vs
    fragment red_fs
    AlphaBlendEnable = False
    ZWriteEnable = false
  end
  pass Glow
    vertex vs
    fragment green_fs
    AlphaBlendEnable = True
    SrcBlend = One
    DestBlend = one
    CullMode = <Cull>
  end
end
)";

struct position {
    float x, y, z;
};

// A quad over the left half of the target, wound so that cull mode CW drops it and CCW keeps it.
void draw_left_half(gfx::device& dev)
{
    const position quad[4] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {0, -1, 0.5f}, {0, 1, 0.5f}};
    dev.set_fvf(gfx::fvf::xyz);
    dev.draw_primitive_up(gfx::primitive::triangle_strip, 2, quad, sizeof(position));
}

void run(effect& fx, gfx::device& dev, bool save_state)
{
    const int passes = fx.begin(save_state);
    for (int i = 0; i < passes; ++i) {
        fx.begin_pass(i);
        draw_left_half(dev);
        fx.end_pass();
    }
    fx.end();
}

TEST(effect, two_technique_file_runs_each_technique_with_its_passes_and_states)
{
    gl_test::gl_target gl;
    ASSERT_TRUE(gl.dev) << gl.error;
    gfx::device& dev = *gl.dev;
    effect_error error;
    std::unique_ptr<effect> fx = effect::create(dev, two_techniques, &error);
    ASSERT_TRUE(fx) << error.text();
    EXPECT_EQ(fx->technique(), "Probe");
    EXPECT_FALSE(fx->set_technique("Missing"));
    EXPECT_EQ(fx->technique(), "Probe");

    dev.set_render_state(gfx::render_state::cull_mode, gfx::cull::none);
    dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF0000FF, 1.0f, 0);
    dev.begin_scene();
    EXPECT_EQ(fx->begin(true), 1);
    fx->begin_pass(0);
    draw_left_half(dev);
    fx->end_pass();
    fx->end();
    dev.end_scene();
    gfx::image img = dev.read_pixels();
    EXPECT_EQ(img.at(16, 32) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.at(48, 32) & 0xFFFFFF, 0x0000FFu) << "the right half is not drawn";

    // Cull 1 (none) keeps the glow pass: red plus green. Cull 2 (clockwise) drops that quad.
    ASSERT_TRUE(fx->set_technique("Layers"));
    for (int cull : {1, 2}) {
        fx->set_int("Cull", cull);
        dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF000000, 1.0f, 0);
        dev.begin_scene();
        EXPECT_EQ(fx->begin(true), 2);
        run(*fx, dev, true);
        dev.end_scene();
        img = dev.read_pixels();
        EXPECT_EQ(img.at(16, 32) & 0xFFFFFF, cull == 1 ? 0xFFFF00u : 0xFF0000u) << "cull " << cull;
        // Saved state is back: blending off, z writes on, our cull mode and the fixed-function program.
        EXPECT_EQ(dev.get_render_state(gfx::render_state::alpha_blend_enable), 0u);
        EXPECT_EQ(dev.get_render_state(gfx::render_state::z_write_enable), 1u);
        EXPECT_EQ(dev.get_render_state(gfx::render_state::cull_mode), gfx::cull::none);
        EXPECT_EQ(dev.program(), 0u);
    }
}

TEST(effect, parameters_set_by_name_reach_the_shader)
{
    gl_test::gl_target gl;
    ASSERT_TRUE(gl.dev) << gl.error;
    gfx::device& dev = *gl.dev;
    effect_error error;
    std::unique_ptr<effect> fx = effect::create(dev, two_techniques, &error);
    ASSERT_TRUE(fx) << error.text();

    // A 2 x 2 texture whose top-right texel is the one Tex is sampled at.
    std::unique_ptr<gfx::texture> tex = dev.create_texture(2, 2, 1, gfx::format::a8r8g8b8);
    const std::uint8_t texels[16] = {0, 0, 0, 255, 40, 200, 80, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    tex->write_rgba(0, texels);
    std::unique_ptr<gfx::texture> stage = dev.create_texture(1, 1, 1, gfx::format::a8r8g8b8);
    const std::uint8_t stage_texel[4] = {10, 20, 250, 255};
    stage->write_rgba(0, stage_texel);
    dev.set_texture(0, stage.get());
    const float regs[8] = {0, 0, 0, 0, 0.2f, 0.6f, 1.0f, 0};
    dev.set_vertex_constants(7, regs, 2);
    mat4 bones[3] = {identity(), identity(), translation(0.4f, 0.8f, 0.2f)};
    fx->set_matrix_array("Bones", bones, 3);
    fx->set_texture("Tex", tex.get());
    fx->set_vector("g_vMatColor", {0.5f, 1.0f, 0.25f, 1.25f});
    fx->set_float("Gain", 0.8f);
    fx->set_float("NotDeclared", 3.0f);   // ignored
    fx->set_matrix("Gain", identity());    // wrong kind: ignored
    dev.set_render_state(gfx::render_state::cull_mode, gfx::cull::none);

    struct row {
        int mode;
        unsigned r, g, b;
    };
    const row rows[] = {
        {0, 102, 204, 51},  // vector times float
        {1, 102, 204, 51},  // element 2 of the matrix array: its translation row
        {2, 40, 200, 80},   // texture parameter
        {3, 10, 20, 250},   // what device slot 0 holds
        {4, 51, 153, 255},  // vertex-constant register c8
        {5, 178, 0, 0},     // the colour operation of device stage 0 (7, add)
        {6, 0, 0, 0},       // alpha 0.4 (102) fails the device's alpha test against 128
        {7, 0, 102, 0},     // and passes against 100 (blended over black)
    };
    dev.set_stage_state(0, gfx::stage_state::color_op, gfx::top::add);
    dev.set_render_state(gfx::render_state::alpha_test_enable, 1);
    dev.set_render_state(gfx::render_state::alpha_func, gfx::cmp::greater_equal);
    dev.set_render_state(gfx::render_state::alpha_blend_enable, 1);
    dev.set_render_state(gfx::render_state::src_blend, gfx::blend::src_alpha);
    dev.set_render_state(gfx::render_state::dest_blend, gfx::blend::inv_src_alpha);
    for (const row& r : rows) {
        fx->set_int("Mode", r.mode);
        dev.set_render_state(gfx::render_state::alpha_ref, r.mode == 7 ? 100 : 128);
        dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF000000, 1.0f, 0);
        dev.begin_scene();
        run(*fx, dev, false);
        dev.end_scene();
        const gfx::argb c = dev.read_pixels().at(16, 32);
        EXPECT_NEAR(gl_test::red(c), r.r, 2) << "mode " << r.mode;
        EXPECT_NEAR(gl_test::green(c), r.g, 2) << "mode " << r.mode;
        EXPECT_NEAR(gl_test::blue(c), r.b, 2) << "mode " << r.mode;
    }

    // A matrix moves the quad (row-vector convention: the translation row applies last), and a
    // change after begin_pass reaches the shader at commit_changes.
    fx->set_int("Mode", 0);
    dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF000000, 1.0f, 0);
    dev.begin_scene();
    fx->begin(false);
    fx->begin_pass(0);
    fx->set_matrix("g_mWorldViewProjection", translation(1.0f, 0, 0));
    fx->set_vector("g_vMatColor", {0, 0, 1, 1});
    fx->set_float("Gain", 1.0f);
    fx->commit_changes();
    draw_left_half(dev);
    fx->end_pass();
    fx->end();
    dev.end_scene();
    const gfx::image img = dev.read_pixels();
    EXPECT_EQ(img.at(16, 32) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.at(48, 32) & 0xFFFFFF, 0x0000FFu);
    // Without saving, the pass's program stays on the device, as the callers expect to clear it.
    EXPECT_NE(dev.program(), 0u);
}

TEST(effect, a_file_with_an_error_is_refused_with_its_line)
{
    gfx::recording_device rec;
    gl_test::gl_target gl;
    ASSERT_TRUE(gl.dev) << gl.error;
    const std::string vs = "vertex vs\nin vec3 in_position;\nvoid main() { gl_Position = vec4(in_position, 1.0); }\nend\n";
    const std::string fs = "fragment fs\n// white\nvoid main() { fx_colour = vec4(1.0); }\nend\n";
    const std::string tech = "technique T\n  pass P\n    vertex vs\n    fragment fs\n  end\nend\n";
    struct row {
        std::string text;
        int line;
        std::string message; // a part of it
        bool needs_gl;
    };
    const row rows[] = {
        {"param float\n" + vs + fs + tech, 1, "needs a type and a name", false},
        {"param vec5 v\n" + vs + fs + tech, 1, "unknown parameter type 'vec5'", false},
        {"param vec2 v = 1 2 3\n" + vs + fs + tech, 1, "needs 2 initial numbers", false},
        {"param mat4 m[300]\n" + vs + fs + tech, 1, "not in 1..256", false},
        {"param int a\nparam float a\n" + vs + fs + tech, 2, "declared twice", false},
        {"registers r 250 10\n" + vs + fs + tech, 1, "c0..c255", false},
        {vs + fs + "technique T\n  pass P\n    vertex vs\n    fragment fs\n    CulMode = None\n  end\nend\n", 13,
         "unknown state 'CulMode'", false},
        {vs + fs + "technique T\n  pass P\n    vertex vs\n    fragment fs\n    ZFunc = Sometimes\n  end\nend\n", 13,
         "'Sometimes' is not a value", false},
        {vs + fs + "technique T\n  pass P\n    vertex vs\n    fragment fs\n    CullMode = <Nope>\n  end\nend\n", 13,
         "unknown parameter 'Nope'", false},
        {vs + fs + "technique T\n  pass P\n    vertex vs\n    fragment other\n  end\nend\n", 12,
         "unknown fragment block 'other'", false},
        {vs + fs + "technique T\n  pass P\n    vertex vs\n  end\nend\n", 10, "needs a vertex and a fragment", false},
        {vs + "fragment fs\nvoid main() { fx_colour = vec4(1.0); }\n", 5, "has no 'end'", false},
        {vs + fs, 0, "no technique", false},
        {vs + fs + "shader x\n" + tech, 9, "unknown keyword 'shader'", false},
        // The GLSL compiler's line is the line of the effect file.
        {vs + "fragment fs\n\nvoid main()\n{\n    fx_colour = vec4(undeclared);\n}\nend\n" + tech, 9, "GLSL", true},
        {"param float Gain\n" + vs + "fragment fs\n\nvoid main() { fx_colour = vec4(Gain) }\nend\n" + tech, 8, "GLSL",
         true},
        // Link errors name the pass.
        {vs + "fragment fs\n\nvec4 elsewhere();\nvoid main() { fx_colour = elsewhere(); }\nend\n" + tech, 11,
         "pass 'P' does not link", true},
    };
    for (const row& r : rows) {
        effect_error e;
        gfx::device& dev = r.needs_gl ? *gl.dev : static_cast<gfx::device&>(rec);
        EXPECT_FALSE(effect::create(dev, r.text, &e)) << r.text;
        EXPECT_EQ(e.line, r.line) << e.text() << "\n" << r.text;
        EXPECT_NE(e.message.find(r.message), std::string::npos) << e.text();
        if (r.line > 0) {
            EXPECT_EQ(e.text().rfind("line " + std::to_string(r.line) + ": ", 0), 0u) << e.text();
        }
    }
    // The same text without a fault loads on both devices.
    EXPECT_TRUE(effect::create(rec, vs + fs + tech));
    EXPECT_TRUE(effect::create(*gl.dev, vs + fs + tech));
}

TEST(effect, recording_device_sees_passes_states_and_parameters)
{
    gfx::recording_device dev;
    std::unique_ptr<effect> fx = effect::create(dev, two_techniques);
    ASSERT_TRUE(fx);
    ASSERT_TRUE(fx->set_technique("Layers"));
    gfx::texture* none = nullptr;
    fx->set_texture("Tex", none);
    dev.set_render_state(gfx::render_state::cull_mode, gfx::cull::cw);

    // Without state saving what the last pass set stays; a parameter-taken state follows commits.
    fx->set_int("Cull", 3);
    ASSERT_EQ(fx->begin(false), 2);
    fx->begin_pass(1);
    EXPECT_EQ(dev.get_render_state(gfx::render_state::cull_mode), gfx::cull::ccw);
    EXPECT_EQ(dev.get_render_state(gfx::render_state::src_blend), gfx::blend::one);
    fx->set_int("Cull", 1);
    fx->commit_changes();
    EXPECT_EQ(dev.get_render_state(gfx::render_state::cull_mode), gfx::cull::none);
    EXPECT_NE(dev.program(), 0u);
    fx->end_pass();
    fx->end();
    EXPECT_EQ(dev.get_render_state(gfx::render_state::alpha_blend_enable), 1u);
    EXPECT_EQ(dev.get_sampler_state(2, gfx::sampler_state::address_u), gfx::address::clamp);
    EXPECT_EQ(dev.get_sampler_state(2, gfx::sampler_state::mag_filter), gfx::filter::point);

    // With saving, end puts everything back.
    dev.set_render_state(gfx::render_state::alpha_blend_enable, 0);
    dev.set_program(0);
    const gfx::device_state before = dev.save_state();
    dev.clear_log();
    fx->begin(true);
    fx->begin_pass(0);
    fx->set_float("Gain", 0.25f);
    fx->commit_changes();
    fx->end_pass();
    fx->end();
    EXPECT_EQ(dev.get_render_state(gfx::render_state::z_write_enable), before.render[std::size_t(gfx::render_state::z_write_enable)]);
    EXPECT_EQ(dev.program(), 0u);

    // The log names the technique and pass, and each parameter with its value: all of them at the
    // pass, then only the changed one at the commit.
    std::vector<const gfx::record*> notes = dev.find(gfx::call::note);
    auto noted = [&](const std::string& text) {
        for (const gfx::record* r : notes)
            if (r->text() == text) return true;
        return false;
    };
    EXPECT_TRUE(noted("note effect_begin Layers 1")) << dev.dump();
    EXPECT_TRUE(noted("note effect_pass Base 0")) << dev.dump();
    EXPECT_TRUE(noted("note effect_param Cull 1")) << dev.dump();
    EXPECT_TRUE(noted("note effect_param Gain 0.25")) << dev.dump();
    std::size_t gain_notes = 0, cull_notes = 0;
    for (const gfx::record* r : notes) {
        gain_notes += r->name.find("Gain") != std::string::npos;
        cull_notes += r->name.find("Cull") != std::string::npos;
    }
    EXPECT_EQ(gain_notes, 2u);
    EXPECT_EQ(cull_notes, 1u);
}

} // namespace
