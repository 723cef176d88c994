// Move data tables: the attack record of every character and attacking action, and the
// motion-timing record of every character and common action. Filled once at start-up from
// constants in code; the fight set-up and character 27's SP_17 rewrite single attack fields.
#pragma once

#include <cstdint>

// Action numbers (Action_No). The attack table starts at S_ATT_1; the motion-timing table
// is indexed by the action number itself.
constexpr int STAND = 0, BLEND = 1, AVOID = 2, WALK = 3, DASH = 4, WIN_0 = 5, WIN_1 = 6,
              J_DASH_ADV = 7, J_DASH_BACK = 8, SIT = 9;
constexpr int S_ATT_1 = 10, D_ATT_1 = 11, J_ATT_1 = 12, S_ATT_2 = 13, D_ATT_2 = 14, J_ATT_2 = 15,
              S_ATT_3 = 16, D_ATT_3 = 17, J_ATT_3 = 18, S_ATT_4 = 19, D_ATT_4 = 20, J_ATT_4 = 21;
constexpr int SP_1 = 22, SP_2 = 23, SP_3 = 24, SP_4 = 25, SP_5 = 26, SP_6 = 27, SP_7 = 28,
              SP_8 = 29, SP_9 = 30, SP_10 = 31, SP_11 = 32, SP_12 = 33, SP_13 = 34, SP_14 = 35,
              SP_15 = 36, SP_16 = 37, SP_17 = 38, SP_18 = 39, SP_19 = 40, SP_20 = 41;
constexpr int BURST = 42;
constexpr int O_D_1 = 43, O_D_2 = 44, O_D_3 = 45, O_D_4 = 46, O_D_5 = 47, O_D_6 = 48,
              O_D_7 = 49, O_D_8 = 50;
constexpr int JUMP = 51, BACK_DASH = 52, SLOW = 53, GD = 54, J_GD = 55, S_GD = 56, DAM = 57,
              J_DAM = 58, S_DAM = 59, BOUND = 60, DOWN = 61;

constexpr int Char_Count = 45;
constexpr int Action_Count = 62;
constexpr int Attack_Row_Base = S_ATT_1;  // attack row = Action_No - Attack_Row_Base

// The attack record of one character and attacking action. Boxes are left, top, right,
// bottom; a box is placed around its bone when the bone switch is 1, else it is taken in
// the attacker's frame as stored.
struct Attack_Data_Record {
    float Open_1;
    float Close_1;
    float Close_Lead;
    int32_t Box_1[4];
    int32_t Hit_Stop_Ms;
    float Damage;
    float Chip;
    float Knock;
    int32_t Guard_1;
    int32_t Guard_2;
    int32_t Guard_3;
    int32_t Reserved_1;
    int32_t Hit_2_On;
    float Open_2;
    float Close_2;
    int32_t Box_2[4];
    int32_t Hit_3_On;
    float Open_3;
    float Close_3;
    int32_t Box_3[4];
    int32_t Launch;
    int32_t Aura;
    int32_t Aura_Type;
    int32_t Break_Shots;
    int32_t No_Gauge;
    int32_t Bone_On_1;
    int32_t Bone_1;
    int32_t Bone_On_2;
    int32_t Bone_2;
    int32_t Bone_On_3;
    int32_t Bone_3;
    int32_t No_Attack_Cancel;
    int32_t Chase_Ok;
    int32_t Contact_As_Normal;
    int32_t Command;
    int32_t Button;
    int32_t Posture;
    int32_t Shot_Slot;
    int32_t Fires_Shot;
    int32_t Cpu_Range;
    int32_t Hit_Sound;
    int32_t Spark_Kind;
    float Grab_Reach;
    int32_t No_Stock_Cancel;
    int32_t Hold_Frames;
    int32_t Turn_Victim;
    int32_t Chase_Lock;
    int32_t Grab;
    float Start_Time;
    int32_t Evade_Kind;
    int32_t Cpu_Chance;
    int32_t Throw;
};
static_assert(sizeof(Attack_Data_Record) == 244);

// The motion-timing record of one character and common action: per-phase step and
// acceleration of the motion time, the end of phase 0, a loop point and two end modes.
struct Motion_Timing_Record {
    float Step[10];
    float Accel[10];
    float Reserved_1;
    float End_0;
    float Loop_Time;
    int32_t Reserved_2[8];
    int32_t End_Mode_0;
    int32_t End_Mode_1;
    int32_t Reserved_3;
};
static_assert(sizeof(Motion_Timing_Record) == 136);

// [Char_No][Action_No - 10]; writable during play (character 36's rows by difficulty,
// character 27's SP_17 Launch).
extern Attack_Data_Record Attack_Data[Char_Count][Action_Count];
// [Char_No][Action_No].
extern Motion_Timing_Record Motion_Timing[Char_Count][Action_Count];

// Clears the attack table and fills both tables; call once before the first fight.
void Init_Attack_Data();
void Init_Attack_Data_2();  // characters 11 to 17
void Init_Attack_Data_3();  // characters 18 to 26
void Init_Attack_Data_4();  // characters 27 to 38
void Init_Attack_Data_5();  // characters 39 to 44
// The motion-timing rows of every character and the BURST attack row of every character.
void Init_Motion_Timing();

// The attack row of a character and action. Readers index with the current action, which
// may be a common action below S_ATT_1: any action outside 10..71, or a character outside
// 0..44, reads as an all-zero row.
const Attack_Data_Record& Attack_Row(int char_no, int action);

// The last motion time (in key frames) that the tables rely on for a character's motion of
// an action: every hit-window time of the action's attack row lies at or below it, and the
// movement and normal-attack timing rows reach it (their End_0, or Loop_Time where the
// recovery runs forward). For special and gauge moves it is the farthest motion time the
// character's own action plays. A motion needs keys 0 to at least this value. 0 means the
// tables place no demand on that motion (its timing belongs to other code).
float Motion_Key_End(int char_no, int action);
