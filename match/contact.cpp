// What a contact does: the catches, parries and counter-throw of the characters that have them, else a
// guard or a hit, with chip, just guards, the stock line, damage, counters, combos, reactions, turning,
// momentum, sound, spark and hit-stop.
#include "match/match.h"

#include "models/models.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

// Settles one contact between the two rows, whether an attack or a projectile made it.
// Melee_Contact and Shot_Contact first offer it to the defender's special answers; when none takes
// it, they pack its numbers into a Contact that Guard_Or_Hit sends down the guard or the hit path.
// Results go straight into Player, Shot_Pool, Momentum and Hit_Stop. Saved_Action is only read
// here and must be filled beforehand, because Player.Action is overwritten while a contact is
// settled and many choices need the action from before. The two rows keep life in different bar
// coordinates, so Row_Life is the common measure.
int Saved_Action[2];
int Guarded_Soft[2];
int S0;
int Cpu_Guard_Level;

namespace {

constexpr float Half_Pi = 1.5707964f;
constexpr float Pi_Over_180 = static_cast<float>(3.14159265358979323846 / 180.0);

// What a contact carries, whether a melee attack or a projectile brought it.
struct Contact {
    int A, D;            // attacker and defender rows
    bool Melee;
    int Bank, Slot;      // the projectile's place (projectile contacts)
    int Requirement;     // guard requirement
    // Life loss does not come from this field: Hit_Damage and Chip_Damage read the attacker's Att_
    // values or the projectile itself.
    float Damage;        // the record's or the projectile's damage: gauge, momentum
    float Knock;
    int Launch;
    int Aura, Aura_Type;
    int Hit_Stop_Ms;
    int Turn_Victim;     // melee only
    int Dir;             // projectile only
};

// The defender's held directions come from the fight's one input reader: the devices offline, the
// input records in a network match, so that both machines guard alike.
bool Left_Held(int row) { return Dir_Held(row, Stick_Left) != 0; }
bool Right_Held(int row) { return Dir_Held(row, Stick_Right) != 0; }
bool Down_Held(int row) { return Dir_Held(row, Stick_Down) != 0; }
// The standing guard asks that down be wholly up: no stick and not a bit of the key's value.
bool Down_Free(int row) { return Stick_Dir[row][Stick_Down] == 0 && Dir_Key_Free(row, Stick_Down) != 0; }

bool Is_Hit_Reaction(int action) { return action == DAM || action == S_DAM || action == J_DAM; }
bool Is_Reaction(int action) { return Is_Hit_Reaction(action) || action == GD || action == S_GD || action == J_GD; }
bool Is_Gauge_Move(int action) { return action >= O_D_1 && action <= O_D_8; }

// Solves Row_Life for 0. With Bar_Start at 20, row 0 gets Bar_End 14, since 14 + 20 - 34 is 0,
// while row 1 gets 20.
void Set_Life_Zero(int row)
{
    Player_Slot& p = Player[row];
    p.Bar_End = row == 0 ? 34.0f - p.Bar_Start : p.Bar_Start;
}

void Stop_In_Phase_3(Player_Slot& p)
{
    p.Motion_Speed = 0.0f;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 3;
}

// An entry into a reaction divides its motion step by Motion_Rate, so a knock of 0 must not reach it.
float Reaction_Rate(float knock) { return knock > 0.0f ? knock : 1.0f; }

// The moves that go on when they connect, guarded or not.
bool Connecting_Gauge_Move(const Player_Slot& a)
{
    return (a.Att_Action == O_D_1 && (a.Table_Char == 3 || a.Table_Char == 32)) ||
           (a.Att_Action == O_D_5 && a.Table_Char == 27);
}

// Holds a row that still has stocks at exactly zero life once it has fallen below. The Stock_Drain
// test keeps a countdown that is already running from being started afresh by the next contact.
void Stock_Line(int row)
{
    Player_Slot& p = Player[row];
    if (p.Stocks > 0 && Row_Life(row) < 0.0f) {
        Set_Life_Zero(row);
        if (p.Stock_Drain <= 0) p.Stock_Drain = Ms_To_Frame(3000);
    }
}

// Gives the attacker the state of a move that has connected: 3 for actions up to J_ATT_4, 4 for
// those after it. The computer player chains from 3 and stock-cancels from 4, so the two numbers
// must keep their meaning there too.
void Attacker_Recoils(int a_row)
{
    Player_Slot& a = Player[a_row];
    a.Cancel_Lock = 0;
    a.Hit_State = Saved_Action[a_row] <= J_ATT_4 ? 3 : 4;
}

// Tries the ground guard, then the air guard, then the computer's random guard. Requirement 3
// refuses all three; 2 accepts either posture, 0 needs down free and 1 needs down held. Every path
// also needs Attack_Flag at 0, and since Hit sets that flag, a row still in its hit reaction
// cannot guard the next blow.
bool Guards(const Contact& c)
{
    if (c.Requirement == 3) return false;
    const Player_Slot& a = Player[c.A];
    const Player_Slot& d = Player[c.D];
    const int saved = Saved_Action[c.D];
    // A row already in a ground guard pose counts as holding away from a melee attack, even with
    // the direction released. The posture must still match.
    const bool guard_pose = c.Melee && (saved == GD || saved == S_GD);
    const bool left = Left_Held(c.D), right = Right_Held(c.D);

    const bool away = (left && d.Facing == 1) || (right && d.Facing == -1) || guard_pose;
    const bool posture = c.Requirement == 2 || (c.Requirement == 0 && Down_Free(c.D)) ||
                         (c.Requirement == 1 && Down_Held(c.D));
    if (away && posture && d.Attack_Flag == 0 && d.Air_Phase <= 0) return true;

    // In the air the posture is not asked. Melee compares the rows' positions, so at equal Pos_X
    // either direction guards; a projectile goes by the way its owner faces.
    if (d.Attack_Flag == 0 && d.Ko_Flag == 0 && d.Air_Phase > 0) {
        const bool air = c.Melee ? ((left || guard_pose) && a.Pos_X >= d.Pos_X) ||
                                       ((right || guard_pose) && a.Pos_X <= d.Pos_X)
                                 : (left && a.Facing == -1) || (right && a.Facing == 1);
        if (air) return true;
    }

    // The computer guards by chance, whatever its posture or direction. A higher Cpu_Guard_Level
    // guards less: with draws from 0 to 9, level 3 succeeds on 3 to 9, or 7 times in 10. Cpu_Flag
    // stands first so that a human row makes no draw.
    return Cpu_Flag[c.D] == 1 && saved != DASH && Rand_N(10) >= Cpu_Guard_Level && d.Ko_Flag == 0 &&
           saved != DAM && saved != J_DAM && d.Attack_Flag == 0;
}

// The victim's turn after a guard or a hit, when `turns` says the rule applies.
void Turn_Victim(const Contact& c, bool turns)
{
    if (!turns) return;
    Player_Slot& d = Player[c.D];
    if (c.Melee) {
        const int a_facing = Player[c.A].Facing;
        // Rule 0 turns the victim toward the attacker, any other value leaves it facing the same
        // way. Yaw is kept at minus Facing times Half_Pi in both branches: an attacker facing 1
        // under rule 0 gives the victim Facing -1 and Yaw +Half_Pi.
        d.Facing = c.Turn_Victim == 0 ? -a_facing : a_facing;
        d.Yaw = d.Model_Yaw = static_cast<float>(c.Turn_Victim == 0 ? a_facing : -a_facing) * Half_Pi;
    } else {
        d.Facing = -c.Dir;
        d.Yaw = d.Model_Yaw = static_cast<float>(c.Dir) * Half_Pi;
    }
}

// The common end of a guard and a hit. It shuts the shots of shooter 37 in the defender's own
// bank, then sets the stop.
void End_Of_Contact(const Contact& c)
{
    for (Shot_Object& shot : Shot_Pool[c.D])
        if (shot.Shooter == 37) shot.Shot_State = 0;
    Hit_Stop = Ms_To_Frame(c.Hit_Stop_Ms);
    // An open just-guard window raises a short stop to 60 ms. Guard closes the window on a plain
    // guard before coming here, so after a guard this concerns just guards alone.
    if (c.Hit_Stop_Ms <= 60 && Player[c.D].Just_Guard_Window != 0) Hit_Stop = Ms_To_Frame(60);
}

float Chip_Damage(const Contact& c)
{
    const Player_Slot& a = Player[c.A];
    const bool vs_43 = Player[c.D].Table_Char == 43;
    if (c.Melee) {
        // Combo_Factor(0) is 1.08, so chip runs 8% above the stored value: 10 becomes 10.8, or
        // 8.64 against character 43. Melee chip may be as low as 0, projectile chip is at least 1,
        // and a melee attacker in Power_Mode 1 takes exactly 1.
        float chip = Combo_Factor(0) * a.Att_Chip;
        if (vs_43) chip *= 0.8f;
        chip = std::max(chip, 0.0f);
        return a.Power_Mode == 1 ? 1.0f : chip;
    }
    float chip = Combo_Factor(0) * Shot_Pool[c.Bank][c.Slot].Chip;
    if (vs_43) chip *= 0.8f;
    return std::max(chip, 1.0f);
}

void Guard(const Contact& c)
{
    Player_Slot& a = Player[c.A];
    Player_Slot& d = Player[c.D];
    // A just guard earns gauge in place of losing life, gives the attacker no momentum and leaves
    // the window open. A plain guard does the opposite in all three.
    const bool just = d.Just_Guard_Latch == 1;
    if (just) {
        Play_Se(13);
        Guarded_Soft[c.D] = 1;
    } else {
        d.Just_Guard_Window = 0;
    }

    a.Combo_Hits = 0;
    Set_Hit_Effect(c.Melee ? c.A : c.Bank, 2);
    Play_Se(5);

    // An airborne defender is pushed up again and stays in the air, so the crouch and stand choice
    // applies to ground rows only.
    if (d.Air_Phase > 0) {
        d.Air_Phase = 8;
        d.Vert_Speed = 11.7647057f;
        d.Action = J_GD;
    } else {
        if (Down_Held(c.D) || (!c.Melee && Cpu_Flag[c.D] == 1 && d.Air_Phase < 0)) {
            d.Air_Phase = -1;
            d.Action = S_GD;
        } else {
            d.Action = GD;
        }
        // The computer may have guarded by its draw with nothing held, so its pose is taken from
        // the attack's requirement. Requirement 2 keeps the pose chosen above.
        if (Cpu_Flag[c.D] == 1) {
            if (c.Requirement == 0) d.Action = GD;
            if (c.Requirement == 1) d.Action = S_GD;
        }
    }

    d.Motion_Rate = Reaction_Rate(c.Knock);
    d.Motion_Speed = 0.0f;
    d.Motion_Phase = 0;
    d.Motion_Pos = 0.0f;
    d.Slide_Speed = 0.0f;

    if (Round_State == 0) {
        if (just) {
            Add_Gauge(c.D, c.Damage / 2.0f);
        } else {
            d.Bar_End -= Chip_Damage(c);
            d.Bar_Target = d.Bar_End;
            d.Bar_Delay = 20;
        }
    }
    // Must follow the chip, since it is the chip that can take life below zero.
    Stock_Line(c.D);

    d.Cancel_Lock = 1;
    d.Action_Lock = 1;
    d.Hit_State = 0;
    const int saved = Saved_Action[c.D];
    Turn_Victim(c, c.Melee ? d.Action == J_GD : saved == J_DAM || saved == J_GD);
    // The flags mark the normals as spent: the computer player starts one only while its flag is
    // 0.
    for (int& flag : d.Hit_Flags) flag = 1;

    // These moves skip ahead to phase 2 when guarded, with the slide stopped.
    if (c.Melee && Connecting_Gauge_Move(a)) {
        a.Slide_State = 0;
        a.Gauge_Move_Flag = 0;
        a.Motion_Pos = 1.0f;
        a.Motion_Speed = 0.0f;
        a.Motion_Phase = 2;
    }

    if (!just) {
        const float step = c.Damage / 2.0f;
        // Row 0 pulls Momentum toward -100 and row 1 toward 100. A guarded attack of damage 20 by
        // row 0 moves it from -95 to -100, stopped by the limit.
        Momentum = c.A == 0 ? std::max(Momentum - step, -100.0f) : std::min(Momentum + step, 100.0f);
    }
    End_Of_Contact(c);
}

// Raises damage by 0.3% for each point of momentum on the attacker's side, so 50 gives 1.15 and
// the limit of 100 gives 1.3. On the other side the factor stays 1.
float Momentum_Factor(int a_row)
{
    const bool on_side = a_row == 0 ? Momentum <= 0.0f : Momentum >= 0.0f;
    return on_side ? 1.0f + 0.003f * std::fabs(Momentum) : 1.0f;
}

// Works out the life a hit costs and also sets the attacker's notices, so it should run once per
// hit. Combo_Hits must already count this hit.
float Hit_Damage(const Contact& c)
{
    Player_Slot& a = Player[c.A];
    const Player_Slot& d = Player[c.D];
    const float base = c.Melee ? a.Att_Damage : Shot_Pool[c.Bank][c.Slot].Damage;
    // A third hit of base 10 with 50 momentum on the attacker's side and Defence_Div 1 gives 0.84
    // * 10 * 1.15 = 9.66. Defence_Div must not be 0.
    float damage = Combo_Factor(a.Combo_Hits) * base * Momentum_Factor(c.A) / d.Defence_Div;
    const int penalty = a.Escape_Penalty;
    // A penalty of 125 halves the damage, and one of 50 leaves 80% of it.
    damage *= 1.0f - 0.5f * static_cast<float>(penalty) / 125.0f;
    if (penalty > 0) a.Penalty_Notice = 31;
    if (d.Table_Char == 43) damage *= 0.8f;

    if (c.Melee) {
        // The floor comes before the counter factors, so a floored hit can still end at 1.1 or
        // 0.95. A move with no damage of its own skips this floor, though the Power_Mode and
        // gauge-move floors below still lift it.
        if (a.Att_Damage != 0.0f) damage = std::max(damage, 1.0f);
        const bool trade = c.A == 1 && S0 == 1;
        if (d.Hit_State == 1 || d.Hit_State == 2 || trade) {
            damage *= 1.1f;
            a.Pos_Counter_Notice = 25;
        } else if (d.Hit_State == 3 || d.Hit_State == 4) {
            damage *= 0.95f;
            a.Neg_Counter_Notice = 25;
        }
        if (a.Power_Mode == 1) {
            damage *= 1.1f;
            damage = std::max(damage, a.Table_Char == 27 ? 6.0f : 3.0f);
        }
        if (Is_Gauge_Move(a.Att_Action)) damage = std::max(damage, 3.0f);
    } else {
        damage = std::max(damage, 1.0f);
        if (d.Hit_State == 1 || d.Hit_State == 2) {
            damage *= 1.1f;
            a.Pos_Counter_Notice = 25;
        } else if ((d.Hit_State == 3 || d.Hit_State == 4) && !(c.Bank == 1 && S0 == 1)) {
            damage *= 0.95f;
            a.Neg_Counter_Notice = 25;
        }
    }
    return damage;
}

// Sends the defender up from the ground. Setting Defence_Div to 1 ends its effect from the next
// hit on; the launching hit was already computed with the old value.
void Launch(const Contact& c)
{
    Player_Slot& d = Player[c.D];
    d.Vert_Speed = c.Knock * 28.571428f;
    d.Air_Phase = 5;
    d.Action = J_DAM;
    d.Air_Stun = 1;
    d.Defence_Div = 1.0f;
    if (c.Melee) Player[c.A].Launch_Made = 1;
}

// The record chooses sound and spark by kind. Kind 0 leaves the choice to the attacker's action,
// tested from the highest threshold down, so it depends on the order of the action numbers; kinds
// outside the listed ones play or show nothing.
void Melee_Sound_And_Spark(int a_row, const Attack_Data_Record& rec)
{
    const int a = Saved_Action[a_row];
    static const int Hit_Sounds[5] = {35, 20, 38, 46, 25};
    if (rec.Hit_Sound >= 1 && rec.Hit_Sound <= 5) {
        Play_Se(Hit_Sounds[rec.Hit_Sound - 1]);
        if (rec.Hit_Sound == 5) Play_Se(25);
    } else if (rec.Hit_Sound == 0) {
        Play_Se(a >= S_ATT_3 ? 2 : a >= S_ATT_2 ? 32 : 31);
    }
    if (rec.Spark_Kind == 1) {
        Set_Hit_Effect(a_row, 10);
    } else if (rec.Spark_Kind == 2) {
        Set_Hit_Effect(a_row, a >= SP_1 ? 12 : 11);
    } else if (rec.Spark_Kind == 0) {
        Set_Hit_Effect(a_row, a >= SP_1 ? 6 : a >= S_ATT_3 ? 1 : a >= S_ATT_2 ? 4 : 5);
    }
}

// Character 32's knock-out stop holds a defender's life at exactly 0; two stopped rows both go down.
void Ko_Stop(const Contact& c, float damage)
{
    const Player_Slot& a = Player[c.A];
    Player_Slot& d = Player[c.D];
    if (a.Table_Char != 32 || a.Ko_Stop_Used != 0 || (a.Power_Mode != 1 && a.Att_Action != O_D_1)) return;
    // Needs the damage already taken from Bar_End: a life of 5 hit for 8 stands at -3 here and is
    // put back to 0.
    if (Row_Life(c.D) < 0.0f) {
        Set_Life_Zero(c.D);
        d.Ko_Stopped = 1;
    }
    if (Player[0].Ko_Stopped == 1 && Player[1].Ko_Stopped == 1) {
        Player[0].Bar_End -= damage;
        Player[1].Bar_End -= damage;
    }
}

// Applies a hit in an order that matters: combo count, damage, life, then the reaction, which
// overwrites state the damage was computed from.
void Hit(const Contact& c)
{
    Player_Slot& a = Player[c.A];
    Player_Slot& d = Player[c.D];
    const Attack_Data_Record& rec = Attack_Row(a.Table_Char, a.Att_Action);

    // Being hit shuts one fixed slot in the bank of characters 9, 27 and 44; -1 means the
    // character has none.
    const int own_slot = d.Table_Char == 9 ? 2 : d.Table_Char == 27 ? 6 : d.Table_Char == 44 ? 1 : -1;
    if (own_slot >= 0) Shot_Pool[c.D][own_slot].Shot_State = 0;

    if (c.Melee) {
        d.Motion_Rate = Reaction_Rate(c.Knock);
    } else {
        Play_Se(2);
        Set_Hit_Effect(c.Bank, 6);
    }
    if (c.Aura == 1) {
        d.Aura_On = 1;
        d.Aura_Kind = c.Aura_Type;
        d.Aura_Timer = 93;
    }
    if (c.Melee) Melee_Sound_And_Spark(c.A, rec);

    const int saved_d = Saved_Action[c.D];
    // Only a defender already in a hit reaction extends the combo. One coming out of a guard
    // reaction starts a new count at 1.
    if (!Is_Hit_Reaction(saved_d)) {
        a.Combo_Hits = 1;
        a.Combo_Damage = 0.0f;
    } else {
        a.Combo_Hits += 1;
        // The display follows only a combo that reaches the length last shown. After a shown 4, a
        // new combo refreshes it from its fourth hit.
        if (a.Combo_Shown <= a.Combo_Hits) {
            a.Combo_Show_Alpha = 0;
            a.Combo_Show_State = 1;
            a.Combo_Shown = a.Combo_Hits;
            a.Max_Combo = std::max(a.Max_Combo, static_cast<float>(a.Combo_Hits));
        }
    }

    const float damage = Hit_Damage(c);
    if (Round_State == 0) {
        d.Bar_End -= damage;
        d.Bar_Target = d.Bar_End;
        d.Bar_Delay = 20;
        if (c.Melee) Ko_Stop(c, damage);
    }
    a.Combo_Damage += damage;
    if (Is_Hit_Reaction(saved_d) && a.Combo_Shown <= a.Combo_Hits) a.Combo_Damage_Shown = a.Combo_Damage;
    a.Max_Damage = std::max(a.Max_Damage, a.Combo_Damage);

    // Brings the defender to the ground first, so that the code below takes its ground branch, and
    // keeps the attacker at least 330 units short of it. With the defender at 500, an attacker
    // facing 1 at 400 is moved to 170.
    if (c.Melee && Connecting_Gauge_Move(a)) {
        a.Slide_State = 0;
        d.Pos_Y = 0.0f;
        d.Air_Phase = 0;
        d.Motion_Speed = 0.0f;
        d.Motion_Pos = 0.0f;
        d.Motion_Phase = 0;
        d.Action = DAM;
        d.Slide_State = 0;
        if (a.Facing == 1 && a.Pos_X >= d.Pos_X - 330.0f) a.Pos_X = d.Pos_X - 330.0f;
        if (a.Facing == -1 && a.Pos_X <= d.Pos_X + 330.0f) a.Pos_X = d.Pos_X + 330.0f;
    }

    // Armour keeps the defender's action going: it still loses life, but is not stopped, locked or
    // turned by this part.
    if (d.Armour == 0) {
        d.Motion_Speed = 0.0f;
        d.Motion_Pos = 0.0f;
        d.Motion_Phase = 0;
        d.Slide_Speed = 0.0f;
        if (c.Melee) {
            d.Pin_Timer = rec.Hold_Frames;
            if (a.Table_Char == 32 && a.Power_Mode == 1) {
                if (a.Action == SP_10) d.Pin_Timer = 100;
                if (a.Action == SP_11) d.Pin_Timer = 20;
            }
        }
        if (d.Air_Phase <= 0) {
            // Air_Phase -1 is a crouch. A launch value other than 0 or 1 leaves the action as it
            // was.
            if (c.Launch == 0) d.Action = d.Air_Phase == -1 ? S_DAM : DAM;
            if (c.Launch == 1) Launch(c);
        } else {
            // A row already in the air is thrown up again whatever the launch value, at 33 times
            // the knock against about 28.6 from the ground. A repeated juggle starts its motion at
            // 0.3, replacing the 0 set above.
            d.Air_Hits += 1;
            d.Air_Motion_Phase = 0;
            if (saved_d == J_DAM) d.Motion_Pos = 0.3f;
            d.Vert_Speed = c.Knock * 33.0f;
            d.Air_Phase = 5;
            d.Action = J_DAM;
            d.Air_Stun = 1;
            d.Defence_Div = 1.0f;
        }
    }
    if (!c.Melee) d.Motion_Rate = Reaction_Rate(c.Knock);
    if (d.Armour == 0) {
        d.Cancel_Lock = 1;
        d.Action_Lock = 1;
        d.Attack_Flag = 1;
        Turn_Victim(c, saved_d == J_DAM || saved_d == J_GD);
    }
    if (!c.Melee) d.Pin_Timer = Shot_Pool[c.Bank][c.Slot].Hold_Frames;
    // This move launches even through armour and whatever its record says, so it comes after the
    // ordinary reaction and overrides it.
    if (c.Melee && a.Att_Action == O_D_1 && a.Table_Char == 44) {
        a.Od_Connected = 1;
        Launch(c);
    }
    for (int& flag : d.Hit_Flags) flag = 1;

    // A hit spends the attacker's momentum where a guard builds it. Row 0 at -30 with damage 20
    // goes to -20, and the limit of 0 stops it from crossing over.
    const float step = c.Damage / 2.0f;
    if (c.A == 0 && Momentum < 0.0f) Momentum = std::min(Momentum + step, 0.0f);
    if (c.A == 1 && Momentum > 0.0f) Momentum = std::max(Momentum - step, 0.0f);
    if (c.Melee && Saved_Action[c.A] == BURST) Momentum = 0.0f;
    End_Of_Contact(c);
}

// Guards may make a random draw, so it is asked just once per contact.
void Guard_Or_Hit(const Contact& c)
{
    if (Guards(c))
        Guard(c);
    else
        Hit(c);
}

void Release_Holds(Player_Slot& d)
{
    if (d.Hold_Flag_A == 1) d.Hold_Flag_A = 0;
    if (d.Hold_Flag_B == 1) d.Hold_Flag_B = 0;
}

// Character 42 answers the attack by throwing the attacker.
void Counter_Throw(int a_row, int d_row, bool low_stance)
{
    Player_Slot& a = Player[a_row];
    Player_Slot& d = Player[d_row];
    d.Invuln_Flag = 1;
    d.Motion_Speed = 0.0f;
    d.Motion_Pos = 1.0f;
    d.Motion_Phase = low_stance ? 6 : 3;
    Attacker_Recoils(a_row);
    Hit_Stop = Ms_To_Frame(200);
    Play_Se(8);

    // The attacker is put in front of the defender, face to face. A defender at 100 facing 1 puts
    // it at 350, or 400 in the low stance, with Facing -1.
    a.Facing = -d.Facing;
    a.Yaw = -90.0f * static_cast<float>(a.Facing) * Pi_Over_180;
    a.Pos_X = d.Pos_X + static_cast<float>(d.Facing) * (low_stance ? 300.0f : 250.0f);
    a.Pos_Y = a.Pos_Z = 0.0f;
    Play_Se(8);

    d.Dir_History[0] = d.Dir_History[1] = 0;
    a.Held = 1;
    a.Cancel_Lock = a.Attack_Flag = a.Action_Lock = 1;
    a.Hit_State = 0;
    a.Super_Flash = 0;
    a.Avoid_Flag = 0;
    for (Player_Slot* p : {&a, &d}) {
        p->Cmd_Lock = 1;
        p->Throw_Lock = 1;
        p->Slide_State = 0;
    }
    Reset_Model_Yaw(0);

    // Builds the blend from the attacker's present pose to a pose from the thrower's own motions.
    // It must come before Action and Motion_Pos are overwritten below, as it reads both.
    if (Motion_Flag[a_row] == 1 && Motion_Table[a_row] && Motion_Table[d_row]) {
        Blend_Pose(&Motion_Table[a_row][a.Action], 0, a.Motion_Pos, a_row);
        Blend_Pose_Key_B(&Motion_Table[d_row][low_stance ? J_DAM : SP_6], 0, 1.0f, a_row);
        Set_Pose_Key_0(&Motion_Table[a_row][BLEND], a_row);
        Set_Pose_Key_1(&Motion_Table[a_row][BLEND], a_row);
    }
    a.Action = BLEND;
    a.Blend_End_Mode = 5;
    a.Motion_Speed = 0.0f;
    a.Motion_Pos = 0.0f;
    a.Motion_Phase = 0;
    d.Throw_Hold_2 = 1;
    d.Throw_Hold = 1;
}

// The parries, the counter-throw and the catch; 1 when one of them answered the attack.
int Melee_Answer(int a_row, int d_row)
{
    Player_Slot& a = Player[a_row];
    Player_Slot& d = Player[d_row];
    if (d.Motion_Phase != 0 && d.Motion_Phase != 1) return 0;
    const int saved = Saved_Action[d_row], live = d.Action, g = a.Att_Guard, c = d.Table_Char;
    // The high stance answers guard kinds 0 and 2, the low one kind 1. Kind 3 passes the parries
    // and the counter-throw, but character 31's catch does not look at the kind.
    const bool high = g == 0 || g == 2;

    const bool parry = ((c == 12 || c == 38) && ((saved == SP_4 && high) || (live == SP_5 && g == 1))) ||
                       (c == 33 && ((saved == SP_1 && high) || (live == SP_2 && g == 1)));
    if (parry) {
        d.Invuln_Flag = 1;
        Stop_In_Phase_3(d);
        Attacker_Recoils(a_row);
        Hit_Stop = Ms_To_Frame(200);
        Play_Se(8);
        return 1;
    }
    if (c == 42 && ((saved == SP_4 && high) || (live == SP_5 && g == 1))) {
        Counter_Throw(a_row, d_row, !(saved == SP_4 && high));
        return 1;
    }
    // The catch pays half the attack's damage as gauge and leaves the defender in Hit_State 3 with
    // Cancel_Lock open, so it can act out of it.
    if (c == 31 && saved == SP_6) {
        Play_Se(13);
        Add_Gauge(d_row, Attack_Row(a.Table_Char, a.Att_Action).Damage / 2.0f);
        Guarded_Soft[d_row] = 1;
        Attacker_Recoils(a_row);
        d.Hit_State = 3;
        d.Cancel_Lock = 0;
        Set_Hit_Effect(a_row, 2);
        Hit_Stop = Ms_To_Frame(200);
        Play_Se(8);
        return 1;
    }
    return 0;
}

// The catches of a projectile; 1 when one of them took it.
int Shot_Answer(int bank, int slot, int a_row, int d_row)
{
    Player_Slot& d = Player[d_row];
    Shot_Object& shot = Shot_Pool[bank][slot];
    if (d.Motion_Phase != 0 && d.Motion_Phase != 1) return 0;
    const int saved = Saved_Action[d_row], c = d.Table_Char;

    if (saved == SP_6 && c == 12 && shot.Shooter != 37) {
        Play_Se(22);
        Stop_In_Phase_3(d);
        // The reflected shot goes to bank 2 + d_row, whose parity makes the defender its owner: a
        // shot of row 0 caught by row 1 lands in bank 3. It is copied before the original is shut,
        // or the copy would be shut as well. Whatever held that slot is replaced.
        Shot_Object& copy = Shot_Pool[2 + d_row][slot];
        copy = shot;
        copy.Dir = -copy.Dir;
        shot.Shot_State = 0;
        if (copy.Shot_Y < 0.0f) copy.Shot_Y = 0.0f;
        if (copy.Shooter == 5) copy.Angle = d.Facing == 1 ? 0.0f : 180.0f;
        Play_Se(8);
        return 1;
    }
    if (saved == SP_6 && c == 31) {
        Play_Se(22);
        Add_Gauge(d_row, shot.Damage / 2.0f);
        Guarded_Soft[d_row] = 1;
        shot.Shot_State = 0;
        d.Hit_State = 3;
        d.Cancel_Lock = 0;
        Set_Hit_Effect(bank, 2);
        Play_Se(8);
        return 1;
    }
    if (saved == SP_4 && c == 31 && shot.Shooter != 37) {
        Play_Se(22);
        Stop_In_Phase_3(d);
        shot.Shot_State = 0;
        Play_Se(8);
        if (Round_State == 0) {
            // Heals twice the combo-scaled chip, so chip 5 with no combo gives 5.4 and restores
            // 10.8. The caps differ because the rows' bars have different coordinates.
            const float heal = std::max(Combo_Factor(Player[a_row].Combo_Hits) * shot.Chip, 1.0f);
            d.Bar_End = std::min(d.Bar_End + 2.0f * heal, d_row == 0 ? 41.0f : 649.0f);
            d.Bar_Trail = d.Bar_Target = d.Bar_End;
        }
        return 1;
    }
    if (saved == SP_12 && c == 38 && shot.Shooter != 37) {
        Play_Se(22);
        Stop_In_Phase_3(d);
        shot.Shot_State = 0;
        Play_Se(8);
        return 1;
    }
    return 0;
}

} // namespace

// Each hit after the first takes 8% off: 1, 0.92, 0.84 and so on, down to the floor of 0.1 from
// the thirteenth hit. A count of 0 gives 1.08.
float Combo_Factor(int hits)
{
    return std::max(1.0f - 0.08f * static_cast<float>(hits - 1), 0.1f);
}

float Row_Life(int row)
{
    const Player_Slot& p = Player[row];
    return row == 0 ? p.Bar_End + p.Bar_Start - 34.0f : p.Bar_End - p.Bar_Start;
}

// The caller has to ask this before Shot_Contact, which does not test the defender's protection
// itself.
int Shot_Target_Open(int bank)
{
    const Player_Slot& d = Player[1 - (bank % 2)];
    return !(d.Throw_Lock != 0 || d.Action == DOWN || d.Action == BOUND || d.Invuln_Timer > 0 ||
             d.Super_Flash != 0 || d.Avoid_Flag != 0 || d.Down_Flag != 0 || d.Burst_Flag != 0 ||
             d.Invuln_Flag != 0);
}

void Shot_Contact(int bank, int slot)
{
    const int a_row = bank % 2, d_row = 1 - a_row;
    Recent_Hit = 62;
    if (Shot_Answer(bank, slot, a_row, d_row)) return;

    Player_Slot& d = Player[d_row];
    Shot_Object& shot = Shot_Pool[bank][slot];
    Release_Holds(d);
    // Hits_Left counts the contacts still to come after this one: 0 ends the shot now, 2 lets it
    // touch three times. The slot's values are still read below, so ending it must not wipe them.
    shot.Hits_Left -= 1;
    if (shot.Hits_Left < 0) shot.Shot_State = 100;
    d.Shot_Hit = 1;
    d.Pass_Flag = 0;

    Contact c{};
    c.A = a_row;
    c.D = d_row;
    c.Melee = false;
    c.Bank = bank;
    c.Slot = slot;
    c.Requirement = shot.Guard;
    c.Damage = shot.Damage;
    c.Knock = shot.Knock;
    c.Launch = shot.Launch;
    c.Aura = shot.Aura;
    c.Aura_Type = shot.Aura_Type;
    c.Hit_Stop_Ms = shot.Hit_Stop_Ms;
    c.Dir = shot.Dir;
    Guard_Or_Hit(c);
}

// Returns 1 when the attack touched, even if it was parried or guarded, and 0 when the defender
// was protected or out of reach.
int Melee_Contact(int a_row)
{
    const int d_row = 1 - a_row;
    Player_Slot& a = Player[a_row];
    Player_Slot& d = Player[d_row];
    const int saved = Saved_Action[d_row];
    // Invuln_Flag yields to a bursting attacker; the other protections do not.
    if (d.Throw_Lock != 0 || saved == DOWN || saved == BOUND || d.Invuln_Timer > 0 || d.Super_Flash != 0 ||
        d.Avoid_Flag != 0 || d.Down_Flag != 0 || d.Burst_Flag != 0 || (d.Invuln_Flag != 0 && a.Burst_Flag != 1))
        return 0;
    if (Attack_Hit_Test(a_row) != 1) return 0;

    Recent_Hit = 62;
    a.Contact_Timer = 18;
    if (Melee_Answer(a_row, d_row)) return 1;

    const Attack_Data_Record& rec = Attack_Row(a.Table_Char, a.Att_Action);
    Release_Holds(d);
    // The live action is read on purpose here: if the attacker has itself been put into a
    // reaction, that state must not be overwritten with a connecting move's.
    if (!Is_Reaction(a.Action)) {
        if (a.Action <= J_ATT_4) {
            a.Cancel_Lock = 0;
            a.Hit_State = 3;
        } else {
            a.Hit_State = 4;
        }
        if (rec.Contact_As_Normal == 1) {
            a.Cancel_Lock = 0;
            a.Hit_State = 3;
        }
    }
    d.Shot_Hit = 0;
    d.Pass_Flag = 0;

    // The empty braces zero the projectile fields, which a melee contact leaves unset.
    Contact c{};
    c.A = a_row;
    c.D = d_row;
    c.Melee = true;
    c.Requirement = a.Att_Guard;
    c.Damage = rec.Damage;
    c.Knock = rec.Knock;
    c.Launch = rec.Launch;
    c.Aura = rec.Aura;
    c.Aura_Type = rec.Aura_Type;
    c.Hit_Stop_Ms = a.Att_Hit_Stop;
    c.Turn_Victim = rec.Turn_Victim;
    Guard_Or_Hit(c);
    return 1;
}
