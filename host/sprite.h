// The sprite batch every 2D drawer shares: textured, tinted rectangles in screen pixels (sprite
// space, before the batch's transform), gathered between begin and end and drawn at end.
#pragma once

#include "host/gfx/device.h"
#include "host/math.h"

#include <vector>

namespace host {

// Texels of a texture, right and bottom exclusive.
struct rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class sprite {
public:
    // `dev` must outlive the sprite.
    explicit sprite(gfx::device& dev);
    sprite(const sprite&) = delete;
    sprite& operator=(const sprite&) = delete;

    // Opens a batch and sets the device's alpha blending: on with source alpha and inverse source
    // alpha when `alpha_blend`, else off. Inside an open batch, what that batch holds is drawn
    // first, so items keep their order; the matching end leaves the outer batch open.
    void begin(bool alpha_blend);
    // Draws the batch with the blend states the device has now, and closes it.
    void end();
    bool in_batch() const { return !batches_.empty(); }

    // The 2D affine part of a row-vector matrix (x' = x m00 + y m10 + m30, y' = x m01 + y m11 + m31),
    // applied to the items drawn after it; it stays across batches.
    void set_transform(const mat4& m) { transform_ = m; }
    const mat4& transform() const { return transform_; }

    // Queues texels `src` of `t`, tinted by `colour`, so that the point `centre` of the rectangle
    // (from its top-left corner) lands on `position`; position.z - centre.z is the depth.
    // Nothing is drawn for a null texture or outside a batch.
    void draw(gfx::texture* t, const rect& src, vec3 centre, vec3 position, gfx::argb colour);

private:
    struct item {
        gfx::texture* texture;
        float x[4], y[4], z;  // corners: top-left, top-right, bottom-left, bottom-right
        float u0, v0, u1, v1;
        gfx::argb colour;
    };

    void flush();

    gfx::device& dev_;
    mat4 transform_ = identity();
    std::vector<bool> batches_; // the alpha-blend flag of each open batch, innermost last
    std::vector<item> items_;   // of the innermost batch
};

} // namespace host
