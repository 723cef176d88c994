// Texture loads of start-up, made beside the window thread. Between Begin_Start_Up_Loads and
// End_Start_Up_Loads (content.h) the image work of a load (decoding, resampling, mip levels,
// quantising) runs on a small pool, while the texture itself is made on the calling thread, the one
// that owns the device, in the order of the loads. Outside that span a load is made at once.
#pragma once

#include "content/content.h"
#include "host/image.h"

#include <cstdint>
#include <string>
#include <vector>

// Makes the texture in `slot` (already emptied) from image bytes, limited to the device's largest
// texture: at once, or queued when `may_queue` and the start-up pool runs. A non-empty `refused` is
// a message box shown when the image is refused, in the order of the loads. Returns whether the
// slot holds a texture; true for a queued load.
bool Make_Texture(Texture_Slot* slot, std::vector<std::uint8_t> bytes, const host::texture_options& options,
                  const std::string& refused, bool may_queue);

// Makes the queued textures up to the last one that may show a message, so that a message given
// now comes after theirs, as it would without the pool.
void Settle_Load_Reports();

// Makes every queued texture, in order.
void Finish_Loads();
