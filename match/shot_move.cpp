// Projectile flight: the common rule of the plain straight projectiles, each shooter's own flight, and
// the freeing of projectiles that leave the view. The shooters' rules are tested in a fixed order, and
// a rule sees the state that an earlier rule of the same frame left.
#include "match/match.h"

#include "models/models.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

#include <cmath>

namespace {

constexpr float Pi_Over_180 = 0.017453292f;
// A projectile this far beyond the camera eye in its direction of travel has left the view.
constexpr float View_Reach = 2000.0f;
constexpr float Wall = 4000.0f;
// Character 8's and character 3's drops start from this height.
constexpr float Drop_Height = 5000.0f;
// Characters 19 and 22 lose a hit each time this span has run out.
constexpr int Count_Ms = 500;

struct Point {
    float X, Y;
};

Point Body_Point(int row, int n) { return {Bone_World[row][n].m[3][0], Bone_World[row][n].m[3][1]}; }

// Degrees such that a step of -cos and -sin along them moves toward p.
float Aim_Toward(const Shot_Object& shot, Point p)
{
    return Get_Angle(shot.Shot_X, shot.Shot_Y, p.X, p.Y) / Deg_Const + 180.0f;
}

float Sin_Deg(float degrees) { return std::sin(degrees * Pi_Over_180); }
float Cos_Deg(float degrees) { return std::cos(degrees * Pi_Over_180); }

// value += step, back to 0 at the limit or beyond.
void Cycle(float& value, float step, float limit)
{
    value += step;
    if (value >= limit) value = 0.0f;
}

// The drawn spin of degrees: 30 a frame backward.
void Spin_Back(float& angle)
{
    angle -= 30.0f;
    if (angle <= -360.0f) angle += 360.0f;
}

// The radian spin: 0.1 a frame forward.
void Spin_Forward(float& angle)
{
    angle += 0.1f;
    if (angle >= 6.28f) angle -= 6.28f;
}

bool Off_View(const Shot_Object& shot)
{
    return (shot.Dir == 1 && shot.Shot_X > Camera_Pos.x + View_Reach) ||
           (shot.Dir == -1 && shot.Shot_X < Camera_Pos.x - View_Reach);
}

void Free(Shot_Object& shot) { shot.Shot_State = 0; }

void Free_Off_View(Shot_Object& shot)
{
    if (Off_View(shot)) Free(shot);
}

// x on the fixed 640 x 480 screen, whatever the window's size: both machines of a network match free
// a projectile at the same frame.
float Screen_X(const Shot_Object& shot)
{
    host::mat4 view, proj;
    Fight_View_Projection(view, proj);
    const host::viewport screen{0, 0, 640, 480, 0.0f, 1.0f};
    return host::project(host::vec3{0.0f, 0.0f, 0.0f}, screen, proj, view,
                         host::translation(shot.Shot_X, shot.Shot_Y, shot.Shot_Z))
        .x;
}

// Freed when its screen x is margin or more beyond either edge of the screen.
void Free_Off_Screen(Shot_Object& shot, float margin)
{
    const float x = Screen_X(shot);
    if (x >= 640.0f + margin || x <= -margin) Free(shot);
}

bool Is(const Shot_Object& shot, int a, int b) { return shot.Shot_State == a || shot.Shot_State == b; }

void Straight_Flight(Shot_Object& shot)
{
    Spin_Back(shot.Angle);
    Cycle(shot.Shot_Pulse, 2.0f, 10.0f);
    Spin_Forward(shot.Angle);
    shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
    if (shot.Shooter == 7) {
        if ((shot.Dir == 1 && shot.Shot_X > Wall) || (shot.Dir == -1 && shot.Shot_X < -Wall)) shot.Shot_State = 100;
    } else {
        Free_Off_View(shot);
    }
}

// Character 3's O_D_2: up out of the view, a pause, then down at Drop_X with a jolt on landing.
void Rise_And_Drop(Shot_Object& shot)
{
    if (shot.Shot_Count == 0 || shot.Shot_Count == 2) {
        shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
        shot.Shot_Y += Sin_Deg(shot.Angle) * shot.Speed;
    }
    if (shot.Shot_Y >= Drop_Height && shot.Shot_Count == 0) {
        shot.Angle = -35.0f;
        shot.Shot_X = shot.Drop_X;
        shot.Shot_Y = Drop_Height;
        shot.Shot_Count = 1;
        shot.Shot_State = 100;
        shot.Shot_Count_Max = 0;
    } else if (shot.Shot_Count == 1) {
        shot.Shot_Count_Max += 1;
        if (shot.Shot_Count_Max > 62) shot.Shot_Count = 2;
        shot.Shot_State = 1;
    } else if (shot.Shot_Y < 0.0f && shot.Shot_Count == 2) {
        shot.Angle = -45.0f;
        shot.Shot_Y = 0.0f;
        shot.Shot_Count = 3;
        shot.Shot_State = 100;
        Play_Se(10);
        Play_Se(10);
        Camera_Jolt = 1;
    }
    if (shot.Shot_Count >= 3) {
        shot.Shot_Y = 0.0f;
        shot.Shot_Count += 1;
        if (shot.Shot_Count > 125) Free(shot);
    }
}

// Character 4's weapon: out toward the opponent's point 2 for Shot_Count frames, then back to the
// thrower's point 0.
void Returning_Weapon(Shot_Object& shot, int side, int opp)
{
    if (shot.Shot_Count_Max == 0) {
        shot.Shot_Tilt = Aim_Toward(shot, Body_Point(opp, 2));
        shot.Shot_Count -= 1;
        if (shot.Shot_Count <= 0) shot.Shot_Count_Max = 1;
        shot.Shot_X += 40.0f * static_cast<float>(shot.Dir);
        shot.Shot_Y -= Sin_Deg(shot.Shot_Tilt) * 25.0f;
    } else if (shot.Shot_Count_Max == 1) {
        const Point home = Body_Point(side, 0);
        shot.Shot_Tilt = Aim_Toward(shot, home);
        shot.Shot_X -= Cos_Deg(shot.Shot_Tilt) * 40.0f;
        shot.Shot_Y -= Sin_Deg(shot.Shot_Tilt) * 40.0f;
        if (std::fabs(shot.Shot_X - home.X) < 100.0f && std::fabs(shot.Shot_Y - home.Y) < 100.0f) Free(shot);
    }
}

// Character 5: a dropped projectile falls to the floor and then flies on.
void Fall_Then_Fly(Shot_Object& shot)
{
    if (shot.Shot_State == -100) {
        if (shot.Shot_Y > 0.0f) shot.Shot_Y -= 20.0f;
        if (shot.Shot_Y <= 0.0f) {
            shot.Shot_Y = 0.0f;
            shot.Shot_State = 2;
        }
        Free_Off_View(shot);
    }
    if (Is(shot, 1, 2)) {
        shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
        Free_Off_View(shot);
    }
}

// Characters 6 and 36: wait in state 2, then fly at the opponent's point 2; character 6 keeps
// turning toward it for 20 frames.
void Homing(Shot_Object& shot, int opp)
{
    const bool steers = shot.Shooter == 6;
    if (shot.Shot_State == 2) {
        shot.Shot_Count -= 1;
        if (shot.Shot_Count <= 0) {
            shot.Angle = Aim_Toward(shot, Body_Point(opp, 2));
            shot.Shot_State = 1;
            shot.Shot_Count = 20;
        }
    }
    if (!Is(shot, 1, 2)) return;
    Cycle(shot.Shot_Pulse, 2.0f, 10.0f);
    if (shot.Shot_State == 1) {
        float step = 200.0f;
        if (steers) {
            shot.Shot_Count -= 1;
            if (shot.Shot_Count >= 0) shot.Angle = Aim_Toward(shot, Body_Point(opp, 2));
            step = 60.0f;
        }
        shot.Shot_X -= Cos_Deg(shot.Angle) * step;
        shot.Shot_Y -= Sin_Deg(shot.Angle) * step;
    }
    Free_Off_View(shot);
}

void Character_7(Shot_Object& shot)
{
    if (shot.Shot_State != 1) return;
    Cycle(shot.Shot_Pulse, 0.5f, 3.0f);
    shot.Shot_X += 80.0f * static_cast<float>(shot.Dir);
    shot.Shot_Y -= shot.Speed;
    if (shot.Shot_Y <= 0.0f) {
        shot.Shot_Y = 0.0f;
        Free(shot);
        return;
    }
    Free_Off_View(shot);
}

void Character_8(Shot_Object& shot, int slot)
{
    if (slot == 0 && shot.Shot_State == 1) {
        Cycle(shot.Shot_Pulse, 0.5f, 3.0f);
        Spin_Forward(shot.Angle);
        shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
        shot.Shot_Y += std::sin(-shot.Angle) * shot.Speed;
        Free_Off_View(shot);
    } else if (slot == 1) {
        // Rises out of the view, moves ahead by its count and comes straight down.
        if (shot.Shot_State == -1) {
            if (shot.Shot_Y < Drop_Height) {
                shot.Shot_Y += 100.0f;
            } else {
                shot.Shot_Y = Drop_Height;
                shot.Shot_X += static_cast<float>((shot.Shot_Count + 1) * 600 * shot.Dir);
                shot.Shot_State = 1;
            }
        }
        if (shot.Shot_State == 1) {
            shot.Shot_Y -= 150.0f;
            if (shot.Shot_Y <= 0.0f) {
                shot.Shot_Y = 0.0f;
                shot.Shot_State = 100;
            }
        }
    } else if (slot == 2 && shot.Shot_State == 1) {
        Spin_Back(shot.Angle);
        Cycle(shot.Shot_Pulse, 2.0f, 10.0f);
        shot.Shot_X += 60.0f * static_cast<float>(shot.Dir);
        shot.Shot_Y -= shot.Speed;
        if (shot.Shot_Y <= 0.0f) {
            shot.Shot_Y = 0.0f;
            shot.Shot_State = 100;
        }
        Free_Off_View(shot);
    }
}

// Characters 10 and 33: a dying projectile drifts on while it fades.
void Fading(Shot_Object& shot)
{
    if (shot.Shot_State != 100) return;
    shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
    shot.Shot_Fade -= 1.0f;
    if (shot.Shot_Fade <= 0.0f) Free(shot);
}

void Character_11(Shot_Object& shot, int slot)
{
    if (slot == 1 && Is(shot, 1, 100)) {
        shot.Shot_Count -= 1;
        if (shot.Shot_Count <= 0) Free(shot);
    } else if (slot >= 4 && slot <= 9 && Is(shot, 1, 100)) {
        shot.Shot_X += Sin_Deg(shot.Angle) * static_cast<float>(shot.Dir) * shot.Speed;
        shot.Shot_Y -= Cos_Deg(shot.Angle) * shot.Speed;
        if (Off_View(shot) || shot.Shot_Y < 0.0f) Free(shot);
    } else if (slot == 3 && shot.Shot_State == 1) {
        Cycle(shot.Shot_Pulse, 0.5f, 2.0f);
        shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
        shot.Shot_Y -= shot.Speed;
        if (shot.Shot_Y <= 0.0f) {
            shot.Shot_Y = 0.0f;
            Free(shot);
            return;
        }
        Free_Off_View(shot);
    }
}

// Character 17's ball: it sinks to a floor of 100, bounces back off a hit and is batted about.
void Ball(Shot_Object& shot)
{
    const float dir = static_cast<float>(shot.Dir);
    if (shot.Shot_State == 1) {
        shot.Shot_X += dir * shot.Speed;
        shot.Shot_Y -= shot.Drop_Speed;
        if (shot.Shot_Y < 100.0f) shot.Shot_Y = 100.0f;
    }
    if (shot.Shot_State == 101) {
        shot.Shot_X += dir * shot.Speed;
        shot.Shot_Y += shot.Rise_Speed;
        shot.Rise_Speed *= 0.909090877f;
        if (shot.Rise_Speed < 10.0f) {
            shot.Rise_Speed = 10.0f;
            shot.Shot_State = 102;
        }
    }
    if (shot.Shot_State == 102) {
        shot.Shot_X += dir * shot.Speed;
        shot.Shot_Y -= shot.Rise_Speed;
        shot.Rise_Speed *= 1.1f;
        if (shot.Rise_Speed > 200.0f) shot.Rise_Speed = 200.0f;
        if (shot.Shot_Y <= 100.0f) {
            shot.Speed *= 0.5f;
            shot.Shot_Y = 100.0f;
        }
    }
    if (shot.Shot_State == 100) {
        shot.Rise_Speed = shot.Speed * 1.25f;
        shot.Speed *= 0.5f;
        shot.Dir = -shot.Dir;
        shot.Shot_State = 101;
    }
    shot.Angle += shot.Speed * 0.5f;
    Free_Off_Screen(shot, 100.0f);
}

// Character 19's missile: a human steers it with the stick, a computer's flies straight; each
// 31 frames costs it a hit.
void Missile(Shot_Object& shot, int side)
{
    if (shot.Shot_State != 1) return;
    Cycle(shot.Shot_Pulse, 0.5f, 2.0f);
    if (Cpu_Flag[side] != 1) {
        if (Dir_Held(side, Stick_Up)) shot.Shot_Y += 50.0f;
        if (Dir_Held(side, Stick_Down)) {
            shot.Shot_Y -= 50.0f;
            if (shot.Shot_Y < 50.0f) shot.Shot_Y = 50.0f;
        }
        if (Dir_Held(side, Stick_Right)) shot.Shot_X += 50.0f;
        if (Dir_Held(side, Stick_Left)) shot.Shot_X -= 50.0f;
    } else {
        shot.Shot_X += 50.0f * static_cast<float>(shot.Dir);
    }
    Free_Off_Screen(shot, 500.0f);
    // A freed slot stays free: its count must not bring it back as a dying missile.
    if (shot.Shot_State == 0) return;
    shot.Shot_Count -= 1;
    if (shot.Shot_Count < 0) {
        shot.Shot_Count = Ms_To_Frame(Count_Ms);
        shot.Hits_Left -= 1;
        if (shot.Hits_Left < 0) shot.Shot_State = 100;
    }
}

// Character 22's aura: it sits on the row of its bank, and its box is there one frame in five.
void Aura(Shot_Object& shot, int bank)
{
    if (shot.Shot_State != 1) return;
    const Player_Slot& p = Player[bank];
    Cycle(shot.Shot_Pulse, 0.5f, 2.0f);
    shot.Dir = p.Facing;
    shot.Shot_X = p.Pos_X;
    shot.Shot_Y = p.Pos_Y + 550.0f;
    shot.Shot_Z = p.Pos_Z;
    const bool open = shot.Shot_Count_Max == 0;
    shot.Half_W = open ? 600.0f : 0.0f;
    shot.Half_H = open ? 300.0f : 0.0f;
    shot.Shot_Count_Max += 1;
    if (shot.Shot_Count_Max >= Ms_To_Frame(80)) shot.Shot_Count_Max = 0;
    shot.Shot_Count -= 1;
    if (shot.Shot_Count < 0) {
        shot.Shot_Count = Ms_To_Frame(Count_Ms);
        shot.Hits_Left -= 1;
        if (shot.Hits_Left < 0) shot.Shot_State = 100;
    }
}

// Character 25: bounces along the floor, each bounce lower and slower, Shot_Count bounces in all.
void Bouncing(Shot_Object& shot)
{
    if (shot.Shot_State != 1) return;
    const int n = shot.Shot_Count;
    shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed * static_cast<float>(n) / 3.0f;
    if (shot.Bounce_Phase == 0.0f) {
        shot.Shot_Y += shot.Bounce_Speed;
        shot.Bounce_Speed *= 0.909090877f;
        if (shot.Bounce_Speed < 10.0f) {
            shot.Bounce_Speed = 10.0f;
            shot.Bounce_Phase = 1.0f;
        }
    } else if (shot.Bounce_Phase == 1.0f) {
        shot.Shot_Y -= shot.Bounce_Speed;
        shot.Bounce_Speed *= 1.1f;
        if (shot.Shot_Y <= 0.0f) {
            Play_Se(44);
            shot.Bounce_Phase = 0.0f;
            if (n > 0) {
                shot.Bounce_Speed = 25.0f * static_cast<float>(n);
                shot.Shot_Count -= 1;
            }
        }
    }
    if (Off_View(shot) || shot.Shot_Count <= 0) Free(shot);
}

// Character 31: grows for ten frames, its box with it.
void Growing(Shot_Object& shot)
{
    shot.Shot_Z += 1.0f;
    shot.Half_W = shot.Shot_Z * 100.0f;
    shot.Half_H = shot.Shot_Z * 66.666664f;
    if (shot.Shot_Z >= 10.0f) Free(shot);
}

// Character 37's beam turns with its shooter and lives two turns of its phase.
void Turning_Beam(Shot_Object& shot, int side)
{
    shot.Dir = Player[side].Facing;
    if (shot.Beam_Pause > 0) {
        shot.Beam_Pause -= 1;
        if (shot.Beam_Pause == 0) shot.Shot_State = 1;
    }
    if (shot.Dir == 1) {
        Spin_Forward(shot.Angle);
    } else if (shot.Dir == -1) {
        shot.Angle -= 0.1f;
        if (shot.Angle <= -6.28f) shot.Angle += 6.28f;
    }
    shot.Shot_Tilt += 0.1f;
    if (shot.Shot_Tilt >= 6.28f) {
        shot.Shot_Count += 1;
        if (shot.Shot_Count == 2) Free(shot);
        shot.Shot_Tilt -= 6.28f;
    }
}

void Short_Beam(Shot_Object& shot)
{
    shot.Shot_Count += 1;
    if (shot.Shot_Count >= 18) Free(shot);
}

void Character_39(Shot_Object& shot, int slot)
{
    if (shot.Shot_State != 1) return;
    if (slot == 0 || slot == 1) {
        shot.Shot_Count -= 1;
        if (shot.Shot_Count <= 0) shot.Shot_State = 100;
    } else if (slot == 2) {
        shot.Shot_Y += Sin_Deg(shot.Shot_Tilt) * shot.Speed;
        shot.Shot_Count -= 1;
        if (shot.Shot_Count <= 0) shot.Shot_State = 100;
        if (shot.Shot_Y <= 0.0f) {
            shot.Shot_Y = 0.0f;
            Free(shot);
        }
    }
}

void Shooter_Flight(Shot_Object& shot, int bank, int slot)
{
    const int side = bank % 2, opp = 1 - side;
    const bool live_or_dying = Is(shot, 1, 100);
    switch (shot.Shooter) {
    case 3:
        if (slot == 1 && live_or_dying) Rise_And_Drop(shot);
        break;
    case 4:
        if (slot == 2 && live_or_dying) Returning_Weapon(shot, side, opp);
        break;
    case 5:
        Fall_Then_Fly(shot);
        break;
    case 6:
    case 36:
        if (slot >= 1 && slot <= 6) Homing(shot, opp);
        break;
    case 7:
        Character_7(shot);
        break;
    case 8:
        Character_8(shot, slot);
        break;
    case 10:
    case 33:
        Fading(shot);
        break;
    case 11:
        Character_11(shot, slot);
        break;
    case 17:
        if (slot == 0) Ball(shot);
        break;
    case 19:
        Missile(shot, side);
        break;
    case 22:
        if (slot == 1) Aura(shot, bank);
        break;
    case 25:
        if (slot == 1) Bouncing(shot);
        break;
    case 28:
        if (slot == 0 && live_or_dying) {
            shot.Shot_X += static_cast<float>(shot.Dir) * shot.Speed;
            Free_Off_View(shot);
        }
        break;
    case 31:
        if (slot == 3 && live_or_dying) Growing(shot);
        break;
    case 37:
        if (slot == 1 && live_or_dying) Turning_Beam(shot, side);
        if (slot == 0 && live_or_dying) Short_Beam(shot);
        break;
    case 39:
        Character_39(shot, slot);
        break;
    case 43:
        if (slot == 0 && live_or_dying) Short_Beam(shot);
        break;
    default:
        break;
    }
}

} // namespace

void Shot_Move()
{
    for (int bank = 0; bank < Shot_Banks; ++bank) {
        // A time stop holds both banks of the stopped row.
        if (Player[bank % 2].Halted > 0) continue;
        for (int slot = 0; slot < Shot_Slots; ++slot) {
            Shot_Object& shot = Shot_Pool[bank][slot];
            if (shot.Shot_State == 0) continue;
            if (shot.Straight == 1 && shot.Shot_State == 1) Straight_Flight(shot);
            if (shot.Shot_State == 0) continue;
            Shooter_Flight(shot, bank, slot);
        }
    }
}
