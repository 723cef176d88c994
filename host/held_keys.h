// Keys held down in any window of the program, as the window system's own key state has them: kept
// from the pump's key events whichever of the program's windows has the focus. A window losing the
// focus releases them all, since the key-ups that follow go elsewhere.
#pragma once

namespace host {

// By virtual-key code (host/window.h: vk, 'A'..'Z', '0'..'9'); any thread.
bool key_held(int virtual_key);

} // namespace host
