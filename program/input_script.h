// Scripted play of the whole program, for the tests that run it from the title to the end: when
// ZORTEKA_INPUT_SCRIPT names a script file at start-up, the script stands in for the keyboard and the
// pads, frame by frame, and the run leaves a trace of the scenes it went through in "Scene_Trace.txt".
//
// A script is one command per line; "#" begins a comment. Keys are named as SDL names them ("Z",
// "Left", "Space", "F1"), several joined by "+".
//   seed N          the random numbers start again from seed N (the run is then the same every time)
//   unpaced         frames follow one another without waiting for the clock (offline only)
//   scene S [S ...] wait, with no key held, until the scene is one of these
//   idle N          N frames with no key held
//   hold KEYS N     hold the keys for N frames
//   press KEYS      hold the keys for 3 frames, then none for 3 (one press of a menu)
//   repeat S [S ...] the lines up to the matching "end" repeat while the scene is one of these
//   end
//   shot NAME       keep this frame's picture as NAME.png in the game folder
//   key KEY         a press of the key to the window itself, as the window procedure's keys (F1)
//                   come; script keys otherwise reach only the device reads
//   quit            close the window, as the player would
// The trace has a line "frame F scene S" for every scene entered, and on leaving the fight a line
// "result wins A B life A B" with both rows' rounds won and life.
#pragma once

#include <cstdint>

// Reads the script named by ZORTEKA_INPUT_SCRIPT; without one nothing changes anywhere. A script that
// cannot be read or parsed is reported in the debug log and the trace, and the program plays on
// without it.
void Start_Input_Script();
// The frame thread, at the start of each frame that runs a scene: the script takes its steps for
// this frame, which runs `scene`.
void Input_Script_Frame(int scene);
// The frame thread, after the frame's scene has drawn and presented.
void Input_Script_After_Frame();
