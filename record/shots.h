// Projectiles and short-lived effect objects: one record type in fixed global pools. Plain data, so the
// character actions and the scenes fill and clear them without the engine.
#pragma once

struct Shot_Object {
    int Active;            // effect pools only: 1 while the effect is shown
    int Shooter;           // table character that fired it: selects its flight, drawing and collisions
    float Shot_X, Shot_Y, Shot_Z;
    float Shot_Fade;       // size and lifetime of the last phase
    float Shot_Pulse;      // animation value, base of drawn sizes
    float Shot_Growth;     // used only by the drawing
    float Half_W;          // hit box
    float Half_H;
    int Reserved;
    int Shot_State;        // 0 free; 1, 2 live; 100 dying; 101, 102 ball phases; negative: extra phases
    float Angle;           // degrees for drawn rotations, radians for beams
    float Shot_Tilt;
    float Drop_X;
    float Speed;
    int Dir;               // +1 or -1 along x
    int Shot_Count;
    int Shot_Count_Max;
    int Guard;             // 0 standing, 1 crouching, 2 either, 3 unguardable
    float Damage;
    float Chip;
    int Launch;
    float Scale;           // effect pools only
    int Hit_Stop_Ms;
    int Aura;
    int Aura_Type;
    int Clash_Kind;        // 0 ordinary, 1 trades with kind 1, 2 reflects
    int No_Gauge;
    float Knock;
    int Straight;          // 1: moved by the common straight rule
    int Hits_Left;
    float Shot_Alpha;
    float Rise_Speed;
    float Drop_Speed;
    float Bounce_Phase;
    float Bounce_Speed;
    int Beam_Pause;
    int Hold_Frames;       // copied into the victim's Pin_Timer on a hit
};

// Bank r (0, 1) holds row r's projectiles at the slot its attack record names; bank 2 + r those row r
// has reflected. The side of bank b is b mod 2.
constexpr int Shot_Banks = 4;
constexpr int Shot_Slots = 20;
extern Shot_Object Shot_Pool[Shot_Banks][Shot_Slots];
constexpr int Smoke_Slots = 10;
extern Shot_Object Smoke_Sprite_Pool[2][Smoke_Slots];
extern Shot_Object Smoke_Mesh_Pool[2][Smoke_Slots];
extern Shot_Object Landing_Effect[2];
