// The palette editor: the scene of the palette-changer build and its dialog.
#pragma once

// The material selected in the editor's dialog, and the frames since it was selected: the toon
// passes blink that material while the count is below 10. It starts at 100, so nothing blinks
// outside the editor.
extern int Edit_Material;
extern int Edit_Blink_Count;
