// The live attack's hit box, built from the attack record and this frame's bone matrices, tested
// against the opponent's body points, a projectile to bat, or the opponent's projectiles to break.
#include "match/match.h"

#include "models/models.h"

namespace {

struct Hit_Box {
    float Left, Right, Low, High; // world units
};

struct Point {
    float X, Y;
};

// Reads the bone's world position from the translation row of its matrix. A bone number outside 0
// to 99 gives the world origin instead of an out-of-bounds read; the row is not checked.
Point Body_Point(const host::mat4 (&bones)[4][100], int row, int bone)
{
    if (bone < 0 || bone >= 100) return {0.0f, 0.0f};
    return {bones[row][bone].m[3][0], bones[row][bone].m[3][1]};
}

bool Is_Grown_Bone(int on, int bone) { return on == 1 && (bone == 8 || bone == 18); }

// One stored box (left, top, right, bottom) in the attacker's frame: around a body point when
// bone_on is set, else as stored.
void Local_Box(int row, const std::int32_t (&box)[4], bool bone_on, int bone, float grow, float& left,
               float& right, float& low, float& high)
{
    const Player_Slot& a = Player[row];
    // The four numbers change meaning here. As stored they are offsets from Pos_X and Pos_Y, with
    // box[1] the low edge and box[3] the high; around a bone they are distances outward, with
    // box[3] below and box[1] above.
    if (!bone_on) {
        left = static_cast<float>(box[0]);
        low = static_cast<float>(box[1]);
        right = static_cast<float>(box[2]);
        high = static_cast<float>(box[3]);
        return;
    }
    const Point p = Body_Point(Bone_World, row, bone);
    // Multiplying by Facing makes forward positive: an attacker at 100 facing -1 with the bone at
    // 60 gets 40. The cast drops the fraction toward zero.
    const int bx = static_cast<int>((p.X - a.Pos_X) * static_cast<float>(a.Facing));
    const int by = static_cast<int>(p.Y - a.Pos_Y);
    // With bx 50, by 100, box {10, 20, 30, 40} and grow 2, this gives left 30, right 80, low 20
    // and high 140; the right side is not scaled.
    left = static_cast<float>(bx) - static_cast<float>(box[0]) * grow;
    right = static_cast<float>(bx) + static_cast<float>(box[2]);
    low = static_cast<float>(by) - static_cast<float>(box[3]) * grow;
    high = static_cast<float>(by) + static_cast<float>(box[1]) * grow;
}

bool Window_Open(float pos, float open, float close) { return open <= pos && pos <= close; }

// grow is 2 for the left, top and bottom sides of a grown character 16's bone boxes, else 1.
Hit_Box Attack_Box(int row, float grow)
{
    const Player_Slot& a = Player[row];
    // The shapes come from the attack being tested (Att_Action), while the switches and windows
    // for boxes 2 and 3 come from the current Action.
    const Attack_Data_Record& rec = Attack_Row(a.Table_Char, a.Att_Action);
    const Attack_Data_Record& cur = Attack_Row(a.Table_Char, a.Action);
    float left, right, low, high;
    Local_Box(row, rec.Box_1, rec.Bone_On_1 == 1, rec.Bone_1, grow, left, right, low, high);
    // A later box overwrites all four sides, so one box is live at a time, and box 3 wins if both
    // windows are open.
    if (cur.Hit_2_On == 1 && Window_Open(a.Motion_Pos, cur.Open_2, cur.Close_2))
        Local_Box(row, rec.Box_2, rec.Bone_On_2 == 1, rec.Bone_2, grow, left, right, low, high);
    if (cur.Hit_3_On == 1 && Window_Open(a.Motion_Pos, cur.Open_3, cur.Close_3))
        Local_Box(row, rec.Box_3, rec.Bone_On_3 == 1, rec.Bone_3, grow, left, right, low, high);
    Hit_Box world;
    if (a.Facing == 1) {
        world.Left = a.Pos_X + left;
        world.Right = a.Pos_X + right;
    } else {
        // Mirroring swaps the sides to keep Left below Right: at Pos_X 500, a local 20 to 120
        // becomes 380 to 480.
        world.Left = a.Pos_X - right;
        world.Right = a.Pos_X - left;
    }
    world.Low = a.Pos_Y + low;
    world.High = a.Pos_Y + high;
    return world;
}

bool Inside(const Hit_Box& box, Point p)
{
    return box.Left <= p.X && p.X <= box.Right && box.Low <= p.Y && p.Y <= box.High;
}

bool Overlaps(const Hit_Box& box, float x, float y, float half_w, float half_h)
{
    return x - half_w <= box.Right && box.Left <= x + half_w && y - half_h <= box.High && box.Low <= y + half_h;
}

// Overwrites the shared Hit_Angle with the bone's direction of travel since the previous matrices,
// turned by about a quarter circle, so the last call made decides.
void Travel_Angle(int row, int bone)
{
    const Point prev = Body_Point(Bone_World_Prev, row, bone);
    const Point now = Body_Point(Bone_World, row, bone);
    Hit_Angle = Get_Angle(prev.X, prev.Y, now.X, now.Y) + 1.57f;
}

} // namespace

float Hit_Angle;

int Body_Point_Count(int table_char) { return table_char == 15 ? 18 : 17; }

// Returns 1 on contact and then also awards gauge, ends the defender's power mode and stores the
// contact point. Hit_Angle is rewritten even on a miss.
int Attack_Hit_Test(int row)
{
    Player_Slot& a = Player[row];
    // Even rows face row 1 and odd rows face row 0, so row 2 also attacks row 1.
    const int d_row = 1 - (row % 2);
    Player_Slot& d = Player[d_row];
    if (a.Att_Action < S_ATT_1 || a.Att_Action > O_D_8) return 0;
    const Attack_Data_Record& rec = Attack_Row(a.Table_Char, a.Att_Action);
    const Attack_Data_Record& cur = Attack_Row(a.Table_Char, a.Action);

    Hit_Angle = 0.0f;
    if (a.Grown == 1) {
        if (rec.Bone_On_1 == 1) Travel_Angle(row, rec.Bone_1);
        if (rec.Bone_On_2 == 1) Travel_Angle(row, rec.Bone_2);
    }
    if (rec.Bone_On_1 == 1) Travel_Angle(row, rec.Bone_1);
    if (cur.Hit_2_On == 1 && Window_Open(a.Motion_Pos, cur.Open_2, cur.Close_2)) Travel_Angle(row, rec.Bone_2);
    if (cur.Hit_3_On == 1 && Window_Open(a.Motion_Pos, cur.Open_3, cur.Close_3)) Travel_Angle(row, rec.Bone_3);

    const bool grown_reach =
        a.Grown == 1 && (Is_Grown_Bone(rec.Bone_On_1, rec.Bone_1) || Is_Grown_Bone(rec.Bone_On_2, rec.Bone_2));
    const Hit_Box box = Attack_Box(row, grown_reach ? 2.0f : 1.0f);

    Point contact{};
    bool found = false;
    const int count = Body_Point_Count(d.Table_Char);
    // Stops at the first body point inside the box, leaving it in contact; the later fallbacks run
    // only if none was.
    for (int i = 0; i < count && !found; ++i) {
        contact = Body_Point(Bone_World, d_row, i);
        found = Inside(box, contact);
    }
    if (!found) {
        contact = {Model_World[d_row].m[3][0], Model_World[d_row].m[3][1]};
        found = Inside(box, contact);
    }
    const Point p15 = Body_Point(Bone_World, d_row, 15), p16 = Body_Point(Bone_World, d_row, 16);
    const Point middle{(p15.X + p16.X) / 2.0f, (p15.Y + p16.Y) / 2.0f};
    if (!found && d.Char_No == 18) {
        contact = middle;
        found = Inside(box, contact);
    }
    if (!found && d.Action == DASH) {
        // A dashing defender is also tested at ground height, so a low box can connect there, but
        // the contact is reported at the body's middle.
        found = Inside(box, {middle.X, 0.0f});
        contact = middle;
    }
    if (!found) return 0;

    if (Round_State == 0 && rec.No_Gauge == 0 && a.Power_Mode == 0) Add_Gauge(row, rec.Damage / 2.0f);
    d.Power_Mode = 0;
    d.Super_Flash = 0;
    Contact_Point[0] = contact.X;
    Contact_Point[1] = contact.Y;
    return 1;
}

// Tests only slot 0 of the bank, as a square reaching 150 units each way from the shot's centre.
// Shot_State is not read.
int Attack_Shot_Test(int row, int bank)
{
    if (bank < 0 || bank >= Shot_Banks) return 0;
    const Shot_Object& shot = Shot_Pool[bank][0];
    return Overlaps(Attack_Box(row, 1.0f), shot.Shot_X, shot.Shot_Y, 150.0f, 150.0f) ? 1 : 0;
}

// Works through Shot_State alone; the return value is 0 on every path.
int Attack_Break_Shots(int row)
{
    const Player_Slot& a = Player[row];
    const int d_row = 1 - (row % 2);
    const Attack_Data_Record& rec = Attack_Row(a.Table_Char, a.Att_Action);
    if (Player[d_row].Char_No == 37 || rec.Break_Shots == 0) return 0;
    const Hit_Box box = Attack_Box(row, 1.0f);
    for (int slot = 0; slot < Shot_Slots; ++slot) {
        for (const int bank : {d_row, d_row + 2}) {
            Shot_Object& shot = Shot_Pool[bank][slot];
            if (shot.Shot_State != 1 && shot.Shot_State != 2) continue;
            if (!Overlaps(box, shot.Shot_X, shot.Shot_Y, shot.Half_W, shot.Half_H)) continue;
            // Clash_Kind 0 yields to any nonzero Break_Shots, other kinds only to 100. State 100
            // also keeps the shot out of later passes of this test.
            if (shot.Clash_Kind == 0 || rec.Break_Shots == 100) shot.Shot_State = 100;
        }
    }
    return 0;
}
