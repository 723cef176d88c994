// The match engine: what other folders call of it. The record and the globals it works on are in
// record/player.h.
#pragma once

#include "host/math.h"
#include "record/player.h"
#include "record/shots.h"
#include "host/clock.h"
#include "movedata/movedata.h"

// Random numbers: Net_Rand agrees between the two machines of a network match, Rand_N is local.
void Reset_Net_Rand();
int Net_Rand(int n);
// Seeds Rand_N from the clock, or with a given seed so that tests and the headless fight can pin it.
void Seed_Rand();
void Seed_Rand(unsigned seed);
int Rand_N(int n);
// Where both generators stand: Net_Rand's four table positions and Rand_N's state (the fight hash).
void Rand_Positions(int (&net)[4], unsigned& local);

// ---- Action start rules ----

// Switches the row to the action (10 to 50) when its gates allow; input kind 0..3 is the button that
// asked for it (its press-once latch is set), any other value none. 1 started, 0 refused.
int Start_Action(int row, int action, int input_kind);
// The same without the gates of the current action (the cancels and chains use it).
int Start_Action_Free(int row, int action, int input_kind);

// ---- Common actions ----

// Advances the row's current action by one frame; the character's own actions go to Char_Action.
int Common_Action(int row);
// Runs the character's own action function for the row (SP, O_D and WIN actions); always 1.
int Char_Action(int character, int row);
// The characters' own action functions by character number; an empty entry gets a stand-in that ends
// each move at once (STAND, or the jump fall in the air) and holds the win pose 1500 ms.
using Char_Action_Fn = int (*)(int row);
extern Char_Action_Fn Char_Action_Table[Char_Count];
// One frame of the row's airborne movement by its Air_Phase: jumps, air dashes, back hops, air guard,
// launches and the floor bounce, with their landings.
void Jump_Physics(int row);

// ---- Movement, facing and action helpers ----

// 1 free (the caller moves), 2 stopped at a stage wall, 3 stopped against the other body, 0 refused.
int Move_X(int row, float dx);
int Move_X_2(int row, float dx);
void Face_Opponent(int row);
void Face_Opponent_2(int row);
// Radians 0..2pi of the direction from the first point to the second, with pi taken as 3.14.
float Get_Angle(float x1, float y1, float x2, float y2);
int Ms_To_Frame(int milliseconds);
void Add_Gauge(int row, float amount);
void Add_Combo_Damage(int attacker_row, float damage);
void Clear_Action_Flags(int row);
void Reset_Model_Yaw(int ignored);
void Start_Blend_Current(int row, float blend_step, float frame_a, float key_b, int angle_flag);
void Start_Blend_Action(int row, float frame_a, float key_b, int angle_flag, int target_action);
void Blend_Sit_To_Stand(int row, float blend_step);
int Return_One(int ignored);

// ---- Contact: hit tests, hit sparks, guards and damage ----

// Values of one fight update that the hit stages read: each row's action taken before the beam clash,
// whether the row just-guarded or caught this frame, whether row 0's attack was live before the
// projectile stage, and the computer's guard threshold.
extern int Saved_Action[2];
extern int Guarded_Soft[2];
extern int S0;
extern int Cpu_Guard_Level;
// Radians: the direction the attacking bone travelled this frame, plus 1.57.
extern float Hit_Angle;

// Body points of a character's Bone_World row that the hit tests read.
int Body_Point_Count(int table_char);
// 1 when row's live attack box holds one of the opponent's body points; sets Contact_Point.
int Attack_Hit_Test(int row);
// 1 when row's attack box overlaps the projectile in slot 0 of the bank (a fixed 150 each way).
int Attack_Shot_Test(int row, int bank);
// Destroys the opponent's projectiles that row's attack box reaches, as its record allows; always 0.
int Attack_Break_Shots(int row);
// A spark of the kind in the struck row's block (row is the attacker or a projectile bank); always 1.
int Set_Hit_Effect(int row, int type);

// Life on the 289 scale: below 0 is a knock-out.
float Row_Life(int row);
// The combo factor of a hit count: 1 - 0.08 per hit after the first, at least 0.1.
float Combo_Factor(int hits);
// The projectile stage: whether the bank's target can be touched at all, and what a contact that the
// projectile tests found does.
int Shot_Target_Open(int bank);
void Shot_Contact(int bank, int slot);
// The melee stage for an attacking row whose Hit_State is 2: skip rules, hit test and resolution;
// 1 on contact.
int Melee_Contact(int attacker_row);

// ---- Projectile collisions ----

// 1 when the projectile's box holds a body point of its target (with gauge, power-mode end and the
// contact point); character 37's projectiles touch bodies only as beams.
int Shot_Hit_Test(int bank, int slot);
// The same test with no effects.
int Shot_Touch_Test(int bank, int slot);
// 1 when one of the four beams reaches a body point of its target (with the same effects and a pause).
int Beam_Hit_Test(int bank, int slot);
// 1 when character 37's beam meets the other projectile's box; no effects.
int Beam_Shot_Clash(int bank, int slot, int other_bank, int other_slot);
// The fight update's stages: the beam clash, then projectile against projectile and against the body
// bank by bank, then batting of character 17's ball.
void Beam_Clash_Stage();
void Shot_Stage();
void Batting_Stage();
// A computer row at HARD and above sidesteps a projectile that touches it; always 1.
int Cpu_Evade_Shot(int row);

// ---- Fight update ----

// The rules of one fight frame; 0 when there is no device (nothing done), else 1.
int Update_Battle();
// The frame function's view of the hit-stop and the super-flash freeze.
int Fight_Hit_Stop();
void Lower_Hit_Stop();
bool Fight_Frozen();

// ---- Round and match end ----

extern host::local_time Ko_Time;  // the last knock-out; the results screen shows the play time from it
extern int Match_Wins[2];         // matches won by each row
extern int Arcade_Stage;          // stage of the arcade ladder, 1 upward
extern int Continue_Count;        // continues used in this arcade run
extern int Cpu_Won;               // 1 when the computer won the match
extern int Result_Fade;           // fade of the results screen
extern int Game_Over_Alpha;       // fade of the game-over and ending screen

// The last stage of a fight frame: knock-outs, win poses, then the next round or the next scene.
void Round_End();

// ---- Projectiles and the computer player ----

// Moves every live projectile of the four banks by its shooter's flight rule, once per fight frame
// before any collision; frees those that leave the view.
void Shot_Move();

// Per-row work values of the computer player; they outlive rounds and matches.
extern int Cpu_Wait[2];   // frames before the next walk decision
extern int Cpu_Tick[2];   // call counter pacing the easier difficulties
extern int Walk_State[2]; // 1 while a walk, dash or pause runs
extern int Walk_Dir[2];   // the facing at the walk decision
// Decides the computer row's commands for this frame; 1 when it stops early (after an air recovery or
// a stock cancel, in power mode, or hit twice in the air), else 0.
int Cpu_Command_Ai(int row);

// ---- Fight drawing ----

// The fight camera: the target point of this frame is Camera_Pos (in shell/device.h); the view is built
// from Camera_Eased. The eye stands at z - Camera_Back.
extern float Camera_Back;
// Places this frame's camera: the target from the players, the jolt, the distance and View_Width (which
// limits the next fight update), then the easing. Draw_Battle calls it first.
void Fight_Camera();
// The main view and the projection of the fight as the camera stands now (a jolt shown this frame lifts
// the view); reads only the camera globals.
void Fight_View_Projection(host::mat4& view, host::mat4& proj);
// The projectiles' meshes by shooter, slot and state; they also step and free the dying ones, grow
// rings and their hit boxes and roll character 9's weapon, so each runs exactly once per fight frame,
// after the update, with or without a device. The effect meshes go right after the characters, the
// rest near the end of the order.
void Draw_Shot_Effects();
void Draw_Shots();
// One fight frame: camera, off-screen passes, the whole scene in its fixed order and, last, the status
// display, which ends the scene and presents. The last logic pose of each row is the same in every
// drawing mode; passes that need another pose draw from a copy that is put back. Always 1.
int Draw_Battle();

// The status display's state: the stock blink phase (0..80), the marker's look (+1 or -1) and whether
// the first display of this fight has run.
extern int Stock_Pulse;
extern int Marker_Blink;
extern int Hud_Started;
// Before the first frame of a fight: the next status display flashes the screen once.
void Clear_Hud_Start();
// The status display: bars, gauges, stocks, markers, combo counters, the round intro (which moves
// Round_State on to 0), the knock-out banner, notices (counted down here), overlays; then EndScene and
// Present.
void Draw_Battle_Hud();
// Row's combo counter, inside the caller's sprite batch; then its fade steps once.
void Draw_Combo(int row);

// ---- Stage and effect drawing ----

// Steps of the fight frame. Those that age effects or move counters do so with or without a device, so a
// headless fight keeps the same state as a drawn one; nothing here reads the device back.

// The stage's slow animations, advanced by every call of Draw_Stage that draws: the sky's turn
// (degrees), the sunset backdrop's scroll (sprite units, within (-512 / Ui_Scale, 0]) and the sea's drift.
extern float Sky_Angle;
extern float Stage_Scroll;
extern float Sea_Scroll;
// The stage of Stage_No with its lights and fog. Pass 0 draws it whole with the fixed-function drawers
// (during a gauge-move flash the white screen fill instead); pass 2 is the lit stage pass of shadow
// mode 2. Draws nothing and changes nothing while the cached stage picture is in use (Stage_Once and
// Stage_Once_Done both 1). Leaves fog off.
void Draw_Stage(int pass);
// 1 when the stage picture is to be rendered now: Stage_Once is 1, it has not been rendered since the
// fight set-up or the last screen-mode change, and no gauge-move flash fills the screen (the picture
// would keep the flash for the rest of the fight).
int Stage_Prerender_Due();

// 1.0, 1.25, ... 2.5 and round again, one step per frame: the pulse of many effect sizes.
extern float Fx_Pulse;
void Step_Fx_Pulse();
// The smoke meshes (before the characters, depth writes off) and the smoke sprites (no depth test).
void Draw_Smoke_Meshes();
void Draw_Smoke_Sprites();
// The landing effects of both rows.
void Draw_Landing_Effects();
// The hit aura burning on the row's bones, counted down by Aura_Timer.
void Draw_Hit_Aura(int row);
// The row's gauge-move flash: while Freeze is 1 or more it is lowered by 2 and the flash drawn, so the
// freeze ends after thirteen frames from 25.
void Draw_Gauge_Flash(int row);
// The row's air-dash ring, then its hit-effect block: sparks, spark particles and the hit flash, each
// grown and freed by its rule (particles below size 1e-6).
void Draw_Dash_Ring(int row);
void Draw_Hit_Sparks(int row);
void Draw_Spark_Particles(int row);
void Draw_Hit_Flash(int row);

// The weapon trail of each row: ten points behind Trail_Bone, oldest first, with their widths, angles
// (degrees), the number of segments (0..9) and whether all ten points are in use.
extern float Trail_Points[2][10][3];
extern float Trail_Width[2][10];
extern float Trail_Angle[2][10];
extern int Trail_Count[2];
extern int Trail_Full[2];
// Frame counters of the effects: [0] runs 0, 1; [1] runs 1, 2, one step every two frames.
extern int Fx_Cycle[2];
// 1 or -1, negated at each draw of character 27's beam: its picture flips every other frame.
extern int Beam_Flip;
// The held weapons of characters 3 and 25 (after the characters).
void Draw_Held_Weapons();
// Both rows' ribbons: reset while Trail_Step is 0, else moved on (not during hit-stop) and drawn; then
// Fx_Cycle steps once.
void Draw_Weapon_Trails();
// The character effect meshes of a row: the first group after its hit aura, the second with the depth
// test off, the third before its air-dash ring.
void Draw_Char_Effects_1(int row);
void Draw_Char_Effects_2(int row);
void Draw_Char_Effects_3(int row);
// The flames around character 29's first projectile of each bank.
void Draw_Shot_Flames();
// The beam quads of characters 37, 43 and 27; a reflected beam stays with the row that fired it.
void Draw_Beams();

// ---- Fight input and commands ----

// Where the fight input comes from: the keyboard and pads offline, the two players' input records in a
// network match, or a script (tests and the headless fight). Every reader of buttons and directions goes
// through the functions below, so the game logic never looks at a device itself.
struct Script_Input_Row {
    int Axis_Y, Axis_X;  // the stick, -1000..1000, negative up and left
    int Key[8];          // keys k0..k7 (up, down, left, right, then fight buttons 1..4): 1 down
    int Pad_Button[4];   // the pad's fight buttons 1..4: 1 down
};
// 1: offline, the fight reads Script_Input instead of the devices.
extern int Input_Scripted;
extern Script_Input_Row Script_Input[2];

// 1 when there is input to read: always in a network match or from a script, offline when the keyboard
// exists. The gates that would skip work without a keyboard ask this, so two machines of a network match
// take the same branches whatever devices each has.
int Input_Available();
// Reads the devices for this frame where they are the source; 0 when the last read failed.
int Read_Fight_Devices();
// The stick's axes of the row: y (negative up), x (negative left).
int Stick_Axis_Y(int row);
int Stick_Axis_X(int row);
// Direction key (Stick_Up..Stick_Right) of the row down; the stick is not consulted.
int Dir_Key_Down(int row, int dir);
// Direction key of the row wholly up: its value 0, not just its down bit clear.
int Dir_Key_Free(int row, int dir);
// A direction is held when its stick flag (Stick_Dir) is set or its key is down.
int Dir_Held(int row, int dir);
// Forward is toward the opponent by the row's Facing, back away from it.
int Forward_Is_Held(int row);
int Back_Is_Held(int row);
// Fight button 0..3 down on the pad or its key (or in the row's input record).
int Button_Down(int row, int button);
// Down and its press-once latch free.
int Button_Pressed(int row, int button);
// Fight button 0..3 wholly up: the pad's value and the key's value both 0 (or both record slots 0),
// not only their down bits clear.
int Button_Free(int row, int button);

// Per-row work of the direction history: frames since the last held direction (6 when set), and the
// repeat flag and timer that empty a history whose newest direction has stayed too long.
extern int Hist_Idle_Timer[2];
extern int Hist_Repeat_Flag[2];
extern int Hist_Repeat_Timer[2];
// Player 1's directions for the training display, newest first.
extern int Train_Dirs[15];
// A computer row has tried its escape from the throw in progress.
extern int Cpu_Escape_Tried[2];

// The fight input of one frame, before the fight update; always 1.
int Key_Battle();
void Read_Stick_Dir(int row);
void Key_Dir_History(int row);
void Key_Hist_Timeout(int row);
void Key_Command(int row);
// 1 while the motion of the row's move `action` is entered; never for the action being performed.
int Check_Command(int row, int action);
void Key_Train_Display(int row);
// Character 27's SP_10 on the fourth button, while the round has not started; always 1.
int Key_C27_Sp10();

// A human player's buttons and directions turned into actions: pass 0 before anything moves, pass 1
// after the actions of the frame have run (specials, chains, grabs and throws only); always 1.
int Player_Command_Input(int pass);
// The movement steps of the command input (pass 0): air recovery, walking, crouching, jumps, dashes,
// the back hop, the air dash and AVOID.
void Player_Movement_Input(int row);

// 1 once the order screen has chosen the computer opponent of the current arcade stage.
extern unsigned char Opponent_Chosen;

// ---- Character loading for a fight ----

// By character: the walking step (Move_Speed) and the jump factor (Jump_Power) every round starts with.
extern const float Char_Speed_Table[Char_Count];
extern const float Char_Factor_Table[Char_Count];

// The motion pack of a character in colour 0..2 (alt_folder 1 takes colour 0 from its alternate
// folder): the first of its paths that opens, and the set id the loader is given. 0 for any other colour.
constexpr int Pack_Path_Size = 64;
int Choose_Char_Pack(int char_no, int colour, int alt_folder, char (&path)[Pack_Path_Size], int* set_id);
// Loads the row's motion pack as its Char_No, Variant and Alt_Folder choose. A row that the order screen
// of a single-mode fight has not loaded (Pack_Ok 0) then leaves the empty marker file "De_Cheak.txt" in
// the current directory. 1 loaded, 0 for a colour outside 0..2 (nothing loaded).
int Load_Char_Pack(int row);
// Writes the STAND pose of a freshly loaded set into the first keys of some of the row's motions
// (characters 20, 22, 28, 34, 37, 38 and 42).
void Init_Char_Motion(int row);
// Starts the next round of a fight (the first from the fight set-up) with both rows at their start
// state; in team mode each side brings in the member its opponent's wins point to, loaded anew.
// Always 1.
int Load_Char_Data();

// ---- Win pose ----

// Chooses the row's Win_Pose_Variant from its character and finishing attack.
void Set_Win_Pose(int row);
