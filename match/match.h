// The match engine: the player record and the fight-wide globals.
#pragma once

// Player record. Only the fields that the content and model code uses so far are declared, in the
// record's order; the match engine fills in the rest around them.
struct Swing_Block {
    float Anchor[100][3];      // this frame's reference position of each swing bone
    float Prev_Anchor[100][3]; // the same, one gated bone-matrix build earlier
    float Angles[100][3];      // swing angles in degrees (x, y, z)
};

struct Player_Slot {
    int Action;        // current action number 0..61
    int Variant;       // colour variant 0..2
    float Pos_X;
    float Pos_Y;       // height above the floor
    float Pos_Z;
    int Char_No;       // character number 0..44
    int Facing;        // +1 when the opponent is toward +x, -1 toward -x
    float Motion_Pos;  // motion time of the current action, in key frames
    int Motion_Phase;  // phase of the current action's state machine
    int Invuln_Timer;  // frames in which the row cannot be hit and takes no commands
    int Super_Flash;   // 1 while a gauge move's start flash runs; the row cannot be hit
    int Just_Guard_Window; // frames after a just guard
    Swing_Block Swing_State;
    int Bone_Update;   // 1 lets the next bone-matrix build advance the swing and keep the previous matrices
    int Stock_Cancel_Timer; // frames after a stock cancel: the model is drawn red
    float Burst_Aura_Size;  // size of the BURST aura
    float Model_Pitch; // radians
    float Model_Yaw;
    float Model_Roll;
    int Swing_Ready;   // 0 makes the next bone-matrix build start the swing afresh
    int Alt_Folder;    // 1: the colour variants come from the alternate folders
    float Glow_Add;    // character 28's glow
    int Blink_Closed;  // 1 while the eyes are closed
};

// Rows 0 and 1 are the two fighters; rows 2 to 7 are never used.
extern Player_Slot Player[8];

// Fight-wide globals.
extern int Team_Flag; // 1 in the team modes
extern int Cpu_Flag[2]; // 1 for a row played by the computer (row 0 is always 0)
extern int Stage_No;   // stage number 0..8
extern float Pulse[2]; // per row, 0.0 to 1.0 and back: the glow of characters 30 and 37

// Press-once latches, [kind][row]: kinds 0..3 the four fight buttons, 4..7 the four menu buttons.
constexpr int Latch_Kinds = 8;
extern int Button_Latch[Latch_Kinds][2];

// Random numbers: Net_Rand agrees between the two machines of a network match, Rand_N is local.
void Reset_Net_Rand();
int Net_Rand(int n);
void Seed_Rand();
int Rand_N(int n);
