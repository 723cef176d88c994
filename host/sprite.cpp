/*
 * Gathers textured rectangles and draws them as screen-space triangles. Each rectangle's corners
 * are transformed and its texture coordinates worked out when it is queued; the device sees
 * nothing until a flush, which happens when the batch ends or another opens inside it. The flush
 * reads the innermost batch's blend flag, so both callers run it while that flag is still last on
 * the stack.
 */
#include "host/sprite.h"

namespace host {

namespace {

// Pre-transformed vertex: pixels, depth, 1/w, colour, texture coordinates.
struct sprite_vertex {
    float x, y, z, rhw;
    gfx::argb colour;
    float u, v;
};
// The vertices go to the device as raw bytes, so the struct must match the format flags without
// padding: 16 bytes of position, 4 of colour, 8 of texture coordinates.
static_assert(sizeof(sprite_vertex) == 28);

constexpr std::uint32_t sprite_fvf = gfx::fvf::xyzrhw | gfx::fvf::diffuse | gfx::fvf::tex1;

} // namespace

sprite::sprite(gfx::device& dev) : dev_(dev) {}

void sprite::begin(bool alpha_blend)
{
    // Must come before the push and the blend states below, or the outer batch's items would be
    // drawn with the inner batch's settings.
    if (in_batch()) flush();
    batches_.push_back(alpha_blend);
    dev_.set_render_state(gfx::render_state::alpha_blend_enable, alpha_blend ? 1 : 0);
    if (alpha_blend) {
        dev_.set_render_state(gfx::render_state::src_blend, gfx::blend::src_alpha);
        dev_.set_render_state(gfx::render_state::dest_blend, gfx::blend::inv_src_alpha);
    }
}

void sprite::end()
{
    if (!in_batch()) return;
    flush();
    batches_.pop_back();
}

void sprite::draw(gfx::texture* t, const rect& src, vec3 centre, vec3 position, gfx::argb colour)
{
    if (!t || !in_batch()) return;
    const float w = float(src.right - src.left), h = float(src.bottom - src.top);
    // With centre (16, 16), position (100, 50) and a 32 by 32 source, the untransformed corners
    // span x 84 to 116 and y 34 to 66.
    const float x0 = position.x - centre.x, y0 = position.y - centre.y;
    const float px[4] = {x0, x0 + w, x0, x0 + w};
    const float py[4] = {y0, y0, y0 + h, y0 + h};
    const auto& m = transform_.m;
    item it{};
    // Only the bare pointer is kept, so the texture must stay alive until the batch is flushed.
    it.texture = t;
    for (int i = 0; i < 4; ++i) {
        it.x[i] = px[i] * m[0][0] + py[i] * m[1][0] + m[3][0];
        it.y[i] = px[i] * m[0][1] + py[i] * m[1][1] + m[3][1];
    }
    it.z = position.z - centre.z;
    const float tw = float(t->width()), th = float(t->height());
    // Texels 64 to 128 of a texture 256 wide become 0.25 to 0.5.
    it.u0 = float(src.left) / tw;
    it.v0 = float(src.top) / th;
    it.u1 = float(src.right) / tw;
    it.v1 = float(src.bottom) / th;
    it.colour = colour;
    items_.push_back(it);
}

// One draw per run of items on the same texture. Only the blend and depth states are taken from
// the caller; everything else the quads need is set here and put back afterwards.
void sprite::flush()
{
    if (items_.empty()) return;
    const gfx::device_state saved = dev_.save_state();
    using rs = gfx::render_state;
    dev_.set_program(0);
    dev_.set_fvf(sprite_fvf);
    dev_.set_render_state(rs::lighting, 0);
    dev_.set_render_state(rs::fog_enable, 0);
    // A transform that mirrors reverses the corners' winding, and culling could then drop the
    // quad.
    dev_.set_render_state(rs::cull_mode, gfx::cull::none);
    dev_.set_render_state(rs::stencil_enable, 0);
    // Fully transparent texels leave depth and stencil alone in a blended batch.
    const bool alpha = batches_.back();
    dev_.set_render_state(rs::alpha_test_enable, alpha ? 1 : 0);
    if (alpha) {
        dev_.set_render_state(rs::alpha_ref, 0);
        dev_.set_render_state(rs::alpha_func, gfx::cmp::greater);
    }
    using ss = gfx::stage_state;
    dev_.set_stage_state(0, ss::color_op, gfx::top::modulate);
    dev_.set_stage_state(0, ss::color_arg1, gfx::ta::texture);
    dev_.set_stage_state(0, ss::color_arg2, gfx::ta::diffuse);
    dev_.set_stage_state(0, ss::alpha_op, gfx::top::modulate);
    dev_.set_stage_state(0, ss::alpha_arg1, gfx::ta::texture);
    dev_.set_stage_state(0, ss::alpha_arg2, gfx::ta::diffuse);
    dev_.set_stage_state(0, ss::texcoord_index, 0);
    dev_.set_stage_state(1, ss::color_op, gfx::top::disable);
    dev_.set_stage_state(1, ss::alpha_op, gfx::top::disable);
    using sm = gfx::sampler_state;
    dev_.set_sampler_state(0, sm::address_u, gfx::address::clamp);
    dev_.set_sampler_state(0, sm::address_v, gfx::address::clamp);
    dev_.set_sampler_state(0, sm::mag_filter, gfx::filter::linear);
    dev_.set_sampler_state(0, sm::min_filter, gfx::filter::linear);
    dev_.set_sampler_state(0, sm::mip_filter, gfx::filter::none);
    dev_.set_texture(1, nullptr);

    const viewport& vp = dev_.get_viewport();
    std::vector<sprite_vertex> vertices;
    std::size_t i = 0;
    while (i < items_.size()) {
        gfx::texture* t = items_[i].texture;
        vertices.clear();
        // Only neighbours are merged, which keeps the drawing order: textures A, A, B, A take
        // three draws. The first item always matches its own texture, so the outer loop advances.
        for (; i < items_.size() && items_[i].texture == t; ++i) {
            const item& it = items_[i];
            const float u[4] = {it.u0, it.u1, it.u0, it.u1};
            const float v[4] = {it.v0, it.v0, it.v1, it.v1};
            // Two triangles share the top-right to bottom-left edge, giving six vertices per item.
            for (int corner : {0, 1, 2, 2, 1, 3})
                vertices.push_back({float(vp.x) + it.x[corner], float(vp.y) + it.y[corner], it.z, 1.0f, it.colour,
                                    u[corner], v[corner]});
        }
        dev_.set_texture(0, t);
        dev_.draw_primitive_up(gfx::primitive::triangle_list, std::uint32_t(vertices.size() / 3), vertices.data(),
                               sizeof(sprite_vertex));
    }
    items_.clear();
    dev_.restore_state(saved);
}

} // namespace host
