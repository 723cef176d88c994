// Where projectiles meet bodies, beams and each other: the box and beam tests, the beam clash,
// projectile against projectile with reflection, batting, and the computer's sidestep.
#include "match/match.h"

#include "models/models.h"
#include "platform/platform.h"
#include "shell/settings.h"

#include <cmath>
#include <initializer_list>

namespace {

// World x and y of a bone, shot or beam corner. The hit tests in this file compare these two axes
// and leave depth out.
struct Point {
    float X, Y;
};

// A rectangle in the beam's own frame, u along it and v across it, which Beam_To_World turns by
// Angle about Origin. Beam_Of fills it and the two triangle tests read it.
struct Beam {
    Point Origin;
    // World z of the bone the beam starts from. Only Beam_Shot_Clash reads it, to choose where
    // along a box's edges to test.
    float Depth;
    float Near, Half_Width; // the rectangle runs from Near to 5000 along the beam, +-Half_Width across
    // Goes to std::cos and std::sin unconverted, so it counts as radians here.
    float Angle;
};

constexpr float Beam_Far = 5000.0f;

// The fourth row of a bone matrix holds its translation, so its first two entries are the bone's
// world x and y.
Point Body_Point(int row, int n) { return {Bone_World[row][n].m[3][0], Bone_World[row][n].m[3][1]}; }

bool In_Box(const Shot_Object& shot, Point p)
{
    // Half_W and Half_H are half sizes and the edges count as inside: with Shot_X 100 and Half_W
    // 50, an x of 50 or 150 still touches.
    return shot.Shot_X - shot.Half_W <= p.X && p.X <= shot.Shot_X + shot.Half_W && shot.Shot_Y - shot.Half_H <= p.Y &&
           p.Y <= shot.Shot_Y + shot.Half_H;
}

// State 0 is a free record and 100 a dying one that is still drawn. Negative states are also drawn
// in places, but they fail this test and so take no part in hits.
bool Live(const Shot_Object& shot) { return shot.Shot_State == 1 || shot.Shot_State == 2; }

// The beam rectangle of a shooter's beam record, or false for a record that is no beam. The clash
// line of character 37 is narrower than its body line.
bool Beam_Of(int bank, int slot, bool clash, Beam& beam)
{
    const Shot_Object& shot = Shot_Pool[bank][slot];
    const host::mat4* point = nullptr;
    // The two cases for character 37 must come before the clash check below, because they are the
    // ones that serve both uses. On a false return the beam is left as the caller passed it.
    if (shot.Shooter == 37 && slot == 1) {
        point = &Bone_World[bank][7];
        beam.Near = 0.0f;
        beam.Half_Width = clash ? 500.0f : 600.0f;
    } else if (shot.Shooter == 37 && slot == 0) {
        point = &Bone_World[bank][8];
        beam.Near = -200.0f;
        beam.Half_Width = 200.0f;
    } else if (clash) {
        return false;
    } else if (shot.Shooter == 43 && slot == 0) {
        // This beam starts from the model's own position, 150 lower, instead of a bone. Point
        // therefore stays null and the block that copies a bone's position is skipped.
        beam.Origin = {Model_World[bank].m[3][0], Model_World[bank].m[3][1] - 150.0f};
        beam.Depth = 0.0f;
        beam.Near = -200.0f;
        beam.Half_Width = 350.0f;
    } else if (shot.Shooter == 27 && slot == 6) {
        point = &Bone_World[bank][8];
        beam.Near = 0.0f;
        beam.Half_Width = 800.0f;
    } else {
        return false;
    }
    if (point) {
        beam.Origin = {point->m[3][0], point->m[3][1]};
        beam.Depth = point->m[3][2];
    }
    beam.Angle = shot.Angle;
    return true;
}

Point Beam_To_World(const Beam& beam, float u, float v)
{
    // A plain rotation: at angle 0 the result is Origin + (u, v), at a quarter turn it is Origin +
    // (-v, u).
    const float c = std::cos(beam.Angle), s = std::sin(beam.Angle);
    return {beam.Origin.X + (u * c - v * s), beam.Origin.Y + (u * s + v * c)};
}

// Positive when p lies to the left of the line from a to b, negative to the right, zero on it. For
// a (0,0), b (1,0) and p (0,1) it gives 1.
float Cross(Point a, Point b, Point p) { return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X); }

// Inside or on an edge.
bool In_Triangle(Point a, Point b, Point c, Point p)
{
    // A point inside lies on the same side of all three edges, so mixed signs mean outside. A zero
    // adds to neither flag, which lets edge points pass, and either winding of the corners works.
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

// The rectangle is cut along the diagonal from (Near, +Half_Width) to (Far, -Half_Width). This
// half holds the near end and the -Half_Width side, In_T2 holds the rest, and points on the
// diagonal pass in both.
bool In_T1(const Beam& beam, Point p)
{
    return In_Triangle(Beam_To_World(beam, beam.Near, beam.Half_Width), Beam_To_World(beam, beam.Near, -beam.Half_Width),
                       Beam_To_World(beam, Beam_Far, -beam.Half_Width), p);
}

bool In_T2(const Beam& beam, Point p)
{
    return In_Triangle(Beam_To_World(beam, Beam_Far, beam.Half_Width), Beam_To_World(beam, beam.Near, beam.Half_Width),
                       Beam_To_World(beam, Beam_Far, -beam.Half_Width), p);
}

void Body_Contact(int bank, const Shot_Object& shot, int target, Point p)
{
    // The gauge goes to the shooter's side: banks 0 and 2 belong to player 0, banks 1 and 3 to
    // player 1. Damage 35 adds 17.5, and nothing is added outside round state 0 or for a shot
    // marked No_Gauge.
    if (Round_State == 0 && shot.No_Gauge == 0) Add_Gauge(bank % 2, shot.Damage / 2.0f);
    // The target loses these two states on contact whatever the round state, even when no gauge is
    // given.
    Player[target].Power_Mode = 0;
    Player[target].Super_Flash = 0;
    Contact_Point[0] = p.X;
    Contact_Point[1] = p.Y;
}

// The index of the first body point of the target inside the box, or -1.
int Touching_Point(int bank, int slot)
{
    const Shot_Object& shot = Shot_Pool[bank][slot];
    // A record without a proper direction touches nobody.
    if (shot.Dir != 1 && shot.Dir != -1) return -1;
    const int target = 1 - (bank % 2);
    const int count = Body_Point_Count(Player[target].Table_Char);
    // Points are tried in index order, so the contact point comes from the lowest index inside the
    // box, not from the one nearest its centre.
    for (int n = 0; n < count; ++n)
        if (In_Box(shot, Body_Point(target, n))) return n;
    return -1;
}

bool Boxes_Meet(const Shot_Object& a, const Shot_Object& b)
{
    // Corners are tried both ways round, because a small box wholly inside a large one is found
    // only through the small one's corners.
    for (const Shot_Object* one : {&a, &b}) {
        const Shot_Object& other = one == &a ? b : a;
        for (const float dx : {-1.0f, 1.0f})
            for (const float dy : {-1.0f, 1.0f})
                if (In_Box(other, {one->Shot_X + dx * one->Half_W, one->Shot_Y + dy * one->Half_H})) return true;
    }
    return false;
}

void Lose_Hit(Shot_Object& shot)
{
    // Zero left is still alive and the hit after that kills: with Hits_Left 1, the first loss
    // leaves 0 and the second gives -1 and state 100.
    shot.Hits_Left -= 1;
    if (shot.Hits_Left < 0) shot.Shot_State = 100;
}

// Projectile against projectile, in the own record's turn.
void Shot_Clash(int bank, int slot)
{
    // Shot_Stage gives both records of a pair a turn, so two shots that survive their first
    // meeting can lose hits again in the same pass. It also means a rule written for one order of
    // kinds still applies when the other record is the one in turn.
    Shot_Object& own = Shot_Pool[bank][slot];
    const int side = bank % 2, opp = 1 - side;
    for (int j = 0; j < Shot_Slots; ++j) {
        for (const int k : {opp, opp + 2}) {
            Shot_Object& other = Shot_Pool[k][j];
            if (!Live(other) || !Boxes_Meet(own, other)) continue;
            // A shot of clash kind 2 reflects: the other shot moves to this side's second bank, in
            // its old slot number, and flies back. Whatever that slot held is overwritten.
            if (own.Clash_Kind == 2 && other.Clash_Kind != 2 && other.Shooter != 37 && Live(own)) {
                Shot_Object& copy = Shot_Pool[2 + side][j];
                // Read before the copy, since own may itself be the record in bank 2 + side, slot
                // j, which the copy replaces.
                const int own_dir = own.Dir;
                // Must come before the original is cleared, so that the copy keeps its live state.
                copy = other;
                copy.Dir = -other.Dir;
                other.Shot_State = 0;
                if (copy.Shot_Y < 0.0f) copy.Shot_Y = 0.0f;
                if (copy.Shooter == 5) copy.Angle = own_dir == 1 ? 0.0f : 180.0f;
                // The reflector is spent. Being no longer live, it also fails the kind 0 test that
                // follows.
                own.Shot_State = 100;
            }
            // A kind 0 shot loses a hit to any live shot it meets, but own pays as well only if it
            // is kind 0 too. Own's loss comes first, and the other still pays if that loss killed
            // own.
            if (other.Clash_Kind == 0 && other.Shooter != 37 && Live(own)) {
                if (own.Clash_Kind == 0 && Live(other)) Lose_Hit(own);
                Lose_Hit(other);
            }
            if (other.Clash_Kind == 1 && other.Shooter != 37 && own.Clash_Kind == 1) {
                Lose_Hit(other);
                Lose_Hit(own);
            }
        }
    }
}

} // namespace

int Shot_Hit_Test(int bank, int slot)
{
    const Shot_Object& shot = Shot_Pool[bank][slot];
    // Character 37's shots are beams, so Beam_Hit_Test judges them instead of the box.
    if (shot.Shooter == 37) return 0;
    const int n = Touching_Point(bank, slot);
    if (n < 0) return 0;
    const int target = 1 - (bank % 2);
    Body_Contact(bank, shot, target, Body_Point(target, n));
    return 1;
}

// The same box test without Body_Contact, so Cpu_Evade_Shot can ask about a touch without giving
// gauge or changing the target.
int Shot_Touch_Test(int bank, int slot) { return Touching_Point(bank, slot) >= 0 ? 1 : 0; }

int Beam_Hit_Test(int bank, int slot)
{
    Beam beam{};
    if (!Beam_Of(bank, slot, false, beam)) return 0;
    const int target = 1 - (bank % 2);
    const int count = Body_Point_Count(Player[target].Table_Char);
    // The body points all go through the first half before the second is tried, so a contact in
    // the first half wins even over a lower point index in the other.
    for (bool (*const half)(const Beam&, Point) : {In_T1, In_T2}) {
        for (int n = 0; n < count; ++n) {
            const Point p = Body_Point(target, n);
            if (!half(beam, p)) continue;
            Shot_Object& shot = Shot_Pool[bank][slot];
            Body_Contact(bank, shot, target, p);
            shot.Beam_Pause = 3;
            return 1;
        }
    }
    return 0;
}

int Beam_Shot_Clash(int bank, int slot, int other_bank, int other_slot)
{
    Beam beam{};
    if (!Beam_Of(bank, slot, true, beam)) return 0;
    const Shot_Object& other = Shot_Pool[other_bank][other_slot];
    const float x = other.Shot_X, y = other.Shot_Y, w = other.Half_W, h = other.Half_H;
    // The first corner is repeated at the end so that four steps of i to i + 1 go round the closed
    // outline.
    const Point corners[5] = {{x - w, y + h}, {x - w, y - h}, {x + w, y - h}, {x + w, y + h}, {x - w, y + h}};
    // Depth slides one test point along each edge: 1000 gives t 0, the corners themselves, 0 gives
    // the midpoints and -1000 the next corners. At depth 500, t is 0.25, so an edge from y 200
    // down to -200 is tested at 100.
    const float t = (1000.0f - beam.Depth) / 2000.0f;
    Point tests[4];
    for (int i = 0; i < 4; ++i)
        tests[i] = {corners[i].X + t * (corners[i + 1].X - corners[i].X),
                    corners[i].Y + t * (corners[i + 1].Y - corners[i].Y)};
    for (bool (*const half)(const Beam&, Point) : {In_T1, In_T2})
        for (const Point& p : tests)
            if (half(beam, p)) return 1;
    return 0;
}

void Beam_Clash_Stage()
{
    for (int b = 0; b < Shot_Banks; ++b) {
        for (int s = 0; s < Shot_Slots; ++s) {
            Shot_Object& beam = Shot_Pool[b][s];
            // Dying beams stay in the loop because the kind 1 rule below does not ask for a live
            // beam, while the kind 0 rule does.
            if (!Live(beam) && beam.Shot_State != 100) continue;
            const int opp = 1 - (b % 2);
            for (int j = 0; j < Shot_Slots; ++j) {
                for (const int k : {opp, opp + 2}) {
                    Shot_Object& other = Shot_Pool[k][j];
                    if (!Live(other) || Beam_Shot_Clash(b, s, k, j) != 1) continue;
                    // A beam ends the shot at once, whatever Hits_Left says, and loses nothing
                    // itself.
                    if (other.Clash_Kind == 0 && other.Shooter != 37 && Live(beam)) other.Shot_State = 100;
                    if (other.Clash_Kind == 1 && other.Shooter != 37 && beam.Clash_Kind == 1) other.Shot_State = 100;
                }
            }
        }
    }
}

void Shot_Stage()
{
    for (int b = 0; b < Shot_Banks; ++b) {
        for (int s = 0; s < Shot_Slots; ++s) {
            if (!Live(Shot_Pool[b][s])) continue;
            Shot_Clash(b, s);
            // Shot_Clash may just have ended this shot, so its state is read again before it can
            // hit a body.
            if (!Live(Shot_Pool[b][s]) || !Shot_Target_Open(b)) continue;
            // The beam test runs only when the box test fails, so a shot makes one contact at most
            // in a pass. Contact_Point is already set when Shot_Contact runs.
            if (Shot_Hit_Test(b, s) == 1 || Beam_Hit_Test(b, s) == 1) Shot_Contact(b, s);
        }
    }
}

void Batting_Stage()
{
    for (int r = 0; r < 2; ++r) {
        Player_Slot& p = Player[r];
        for (const int bank : {r, r + 2}) {
            Shot_Object& ball = Shot_Pool[bank][0];
            // Any state but 0 will do, so a dying ball can be batted back to life.
            if (ball.Shooter != 17 || ball.Shot_State == 0 || p.Hit_State != 2 || Attack_Shot_Test(r, bank) != 1)
                continue;
            const bool power_swing = p.Table_Char == 17 && Saved_Action[r] == O_D_1;
            // The flag is set by either kind of swing but stops only the power swing, so that one
            // cannot bat a ball while it is set.
            if (p.Ball_Batted == 1 && power_swing) continue;
            p.Ball_Batted = 1;
            const float v = p.Att_Damage * 5.0f;
            ball.Shot_State = 1;
            ball.Dir = p.Facing;
            ball.Aura = 0;
            ball.Aura_Type = 2;
            ball.Guard = 2;
            ball.Shot_Z = 0.0f;
            ball.Shot_Fade = 7.0f;
            ball.Shot_Pulse = 0.0f;
            ball.Shot_Growth = 7.0f;
            ball.Half_W = ball.Half_H = 200.0f;
            ball.Launch = 0;
            // Five times the attack's damage, held between 35 and 200: damage 30 gives 150, 60
            // gives 200 and 5 gives 25, raised to 35 below.
            ball.Speed = v > 200.0f ? 200.0f : v;
            if (p.Air_Phase > 0) {
                // Taken before the lower limit is applied: an air hit of damage 5 drops at 15,
                // although the ball then flies at 35.
                ball.Drop_Speed = ball.Speed * 0.6f;
            } else {
                ball.Shot_Y += 10.0f;
                ball.Drop_Speed = 0.0f;
            }
            if (ball.Speed < 35.0f) ball.Speed = 35.0f;
            ball.Angle = 0.0f;
            ball.Damage = 35.0f;
            ball.Chip = 3.0f;
            ball.Knock = 1.2f;
            ball.Hit_Stop_Ms = 100;
            ball.Straight = 0;
            ball.Shot_Alpha = 1.0f;
            // Runs last because it overrides values just set. Drop_Speed is not among them and
            // keeps what the attack's damage gave.
            if (power_swing) {
                ball.Half_W = ball.Half_H = 250.0f;
                ball.Speed = 200.0f;
                ball.Damage = 75.0f;
                ball.Chip = 15.0f;
                ball.Launch = 1;
                ball.Knock = 2.0f;
                ball.Hit_Stop_Ms = 300;
            }
        }
    }
}

int Cpu_Evade_Shot(int row)
{
    Player_Slot& p = Player[row];
    if (Difficulty < 2) return 1;
    // The range test depends on the order of the action constants from SP_1 to O_D_8.
    if (p.Action == J_DAM || p.Action == BOUND || p.Action == DOWN || (p.Action >= SP_1 && p.Action <= O_D_8)) return 1;
    if (p.Air_Phase != 0 || p.Action_Lock != 0 || p.Hit_State != 0) return 1;
    for (int b = 0; b < Shot_Banks; ++b) {
        const int target = 1 - (b % 2);
        const Player_Slot& t = Player[target];
        for (int s = 0; s < Shot_Slots; ++s) {
            if (!Live(Shot_Pool[b][s])) continue;
            // A target that is thrown, down, invulnerable or already avoiding is passed over
            // before any roll is made.
            if (t.Throw_Lock != 0 || t.Action == DOWN || t.Action == BOUND || t.Invuln_Timer > 0 || t.Super_Flash != 0 ||
                t.Avoid_Flag != 0 || t.Down_Flag != 0 || t.Burst_Flag != 0)
                continue;
            // Rolled before the touch and side tests, so shots aimed at the other player use up
            // rolls too. Moving it would change the random sequence.
            if (Rand_N(3) == 0) continue;
            if (Shot_Touch_Test(b, s) != 1 || target != row) continue;
            // The row is also the target here, so this flag makes the check above skip later shots
            // at it in the same call. Action_Lock then stops the next call at the top.
            p.Avoid_Flag = 1;
            Play_Se(43);
            p.Action = AVOID;
            p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
            p.Motion_Speed = 0.0f;
            p.Motion_Phase = 0;
            p.Motion_Pos = 0.0f;
        }
    }
    return 1;
}
