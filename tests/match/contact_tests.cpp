/*
 * Plays single contacts between two fighters and reads back what they leave behind: life, actions,
 * gauge, momentum, hit stop and sparks. The state is global (Player, Saved_Action, Attack_Data,
 * Shot_Pool), so a case resets it through SetUp, changes the few values it is about, makes the
 * call and checks the slots. Row 0 attacks unless a test arms row 1 or fires from one of its
 * banks. A contact changes attacker and defender alike, which is why tests with several cases run
 * SetUp again inside their bodies.
 */
#include "tests/match/contact_fixture.h"

#include "platform/platform.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Indexes into Key_State. SetUp binds them to row 1 through Key_Config, so a test holds a
// direction by writing 0x80 at the index.
constexpr int Right_Key = 0xCD, Down_Key = 0xD0;

// Reaches into character 0's table only. The reference is to the live global record, so a write
// through it is what the next contact reads. The action must not lie below Attack_Row_Base, or the
// index turns negative.
Attack_Data_Record& Record(int action) { return Attack_Data[0][action - Attack_Row_Base]; }

// Row 0 attacks row 1 with a light standing attack of 10 damage whose box covers row 1's body.
struct contact : ::testing::Test {
    // Reset_Fight goes first so that the key bindings and the armed attack are laid over the reset
    // state instead of being wiped by it.
    void SetUp() override
    {
        Reset_Fight();
        Key_Config[3][1] = Right_Key;
        Key_Config[1][1] = Down_Key;
        Arm(S_ATT_1, 10.0f);
    }

    // Keeps the three places that name the attack in step: the record, the slot's Action and
    // Att_Action, and Saved_Action. The record is looked up by action alone, so arming both rows
    // with one action rewrites one record, while each slot keeps its own Att_Damage.
    static void Arm(int action, float damage, int row = 0)
    {
        Attack_Data_Record& rec = Stored_Box(action, 0, 0, 500, 300);
        rec.Damage = damage;
        rec.Knock = 1.0f;
        rec.Hit_Sound = -1;
        rec.Spark_Kind = -1;
        Player_Slot& a = Player[row];
        a.Action = a.Att_Action = action;
        Saved_Action[row] = action;
        a.Att_Damage = damage;
        a.Att_Hit_Stop = 100;
        // The attacker needs this state to connect. Set on the defender instead, 2 makes the hit a
        // positive counter (10 becomes 11) and 3 a negative one (10 becomes 9.5).
        a.Hit_State = 2;
    }

    static float Life_Lost(int row) { return 289.0f - Row_Life(row); }
    // Damage comes off Bar_End; comparing there keeps the float rounding of the life sum out.
    static float Full_Bar_End(int row) { return row == 0 ? 41.0f : 649.0f; }
};

// Row 0 fights as another character with the same attack.
void Attacker_As(int character, int action)
{
    // Copies what Arm stored, since Record reads character 0's table whatever the slot says. Call
    // this after Arm; the other way round the new character would get the record as it was before
    // arming.
    Attack_Data[character][action - Attack_Row_Base] = Record(action);
    Player[0].Table_Char = Player[0].Char_No = character;
}

// Each case changes the setting of one factor of the damage rule; expected values follow the rule's
// numbers in float.
struct Damage_Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and work on globals.
    void (*setup)();
    float damage;
};

TEST_F(contact, melee_damage_follows_every_factor_of_the_rule)
{
    // The combo factor loses 0.08 for each earlier hit: 9 of them leave 0.28, so 10 becomes 2.8.
    // With 12 the formula alone would give 0.4, and 1 is expected. The full penalty of 125 halves
    // the damage. Damage of exactly 0 stays 0, while 0.4 is raised to 1, so the minimum must not
    // be applied to zero.
    const Damage_Case cases[] = {
        {"first hit", [] {}, 10.0f},
        {"tenth hit", [] { Player[0].Combo_Hits = 9; Saved_Action[1] = DAM; }, 10.0f * (1.0f - 0.08f * 9.0f)},
        {"thirteenth hit floors the factor", [] { Player[0].Combo_Hits = 12; Saved_Action[1] = DAM; }, 1.0f},
        {"momentum on the attacker's side", [] { Momentum = -100.0f; }, 10.0f * 1.3f},
        {"momentum on the other side", [] { Momentum = 50.0f; }, 10.0f},
        {"defence divisor", [] { Player[1].Defence_Div = 1.3f; }, 10.0f / 1.3f},
        {"full escape penalty", [] { Player[0].Escape_Penalty = 125; }, 5.0f},
        {"against character 43", [] { Player[1].Table_Char = 43; }, 8.0f},
        {"positive counter", [] { Player[1].Hit_State = 2; }, 11.0f},
        {"negative counter", [] { Player[1].Hit_State = 3; }, 9.5f},
        {"power mode floor", [] { Player[0].Power_Mode = 1; Player[0].Att_Damage = 1.0f; }, 3.0f},
        {"power mode floor of character 27",
         [] { Player[0].Power_Mode = 1; Player[0].Att_Damage = 1.0f; Attacker_As(27, S_ATT_1); }, 6.0f},
        {"zero damage deals nothing", [] { Player[0].Att_Damage = 0.0f; }, 0.0f},
        {"small damage is raised to 1", [] { Player[0].Att_Damage = 0.4f; }, 1.0f},
    };
    for (const Damage_Case& c : cases) {
        SetUp();
        c.setup();
        // A contact reports 1 even when it deals no damage, and the defender still goes to DAM.
        ASSERT_EQ(Melee_Contact(0), 1) << c.name;
        // EXPECT_FLOAT_EQ accepts 4 units in the last place, about 0.00024 at a value near 649.
        EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (c.damage)) << c.name;
        EXPECT_EQ(Player[1].Action, DAM) << c.name;
    }
}

// When both attacks connect in one frame, row 0's contact has moved its Hit_State on; row 1's hit still
// counts as a positive counter.
TEST_F(contact, the_second_attack_of_a_trade_is_a_positive_counter)
{
    // Outside a trade this state on the defender means a negative counter and 9.5 damage. Here the
    // hit must count as positive, 10 * 1.1 = 11.
    Player[0].Hit_State = 3;
    Arm(S_ATT_1, 10.0f, 1);
    S0 = 1;
    ASSERT_EQ(Melee_Contact(1), 1);
    EXPECT_FLOAT_EQ(Player[0].Bar_End, Full_Bar_End(0) - (11.0f));
    EXPECT_EQ(Player[1].Pos_Counter_Notice, 25);
}

TEST_F(contact, a_gauge_move_deals_at_least_three_even_with_no_damage)
{
    // The same zero damage on S_ATT_1 deals nothing, so the minimum of 3 depends on the action.
    Arm(O_D_2, 0.0f);
    ASSERT_EQ(Melee_Contact(0), 1);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (3.0f));
}

TEST_F(contact, the_escape_penalty_shows_its_notice)
{
    // A fifth of the full 125 costs a fifth of the half: 1 - 0.5 * 0.2 = 0.9, so 9 damage. Penalty
    // and notice both belong to the attacker.
    Player[0].Escape_Penalty = 25;
    Melee_Contact(0);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (10.0f * (1.0f - 0.5f * 25.0f / 125.0f)));
    EXPECT_EQ(Player[0].Penalty_Notice, 31);
}

struct Guard_Case {
    const char* name;
    // Goes into the attacker's Att_Guard. On the ground 0 is refused by a crouching guard, 1 by a
    // standing one, 2 is stopped while crouching, and 3 goes through a held guard.
    int requirement;
    bool right, down, air;
    int action; // the defender's action afterwards; DAM or J_DAM when it was hit
};

TEST_F(contact, guards_by_direction_and_height)
{
    // Row 1 faces -1: holding right is holding away from row 0.
    const Guard_Case cases[] = {
        {"standing guard", 0, true, false, false, GD},
        {"standing guard refused by down", 0, true, true, false, DAM},
        {"crouching guard", 1, true, true, false, S_GD},
        {"crouching attack on a standing guard", 1, true, false, false, DAM},
        {"either guard while crouching", 2, true, true, false, S_GD},
        {"no direction", 0, false, false, false, DAM},
        {"unguardable", 3, true, false, false, DAM},
        {"air guard away from the attacker", 1, true, false, true, J_GD},
        {"air without a direction", 0, false, false, true, J_DAM},
    };
    for (const Guard_Case& c : cases) {
        SetUp();
        Player[0].Att_Guard = c.requirement;
        // Keys are only ever pressed here. The release between cases comes from SetUp, without
        // which "no direction" would inherit the keys of the case before.
        if (c.right) Key_State[Right_Key] = 0x80;
        if (c.down) Key_State[Down_Key] = 0x80;
        if (c.air) {
            Player[1].Air_Phase = 11;
            Player[1].Pos_Y = 100.0f;
        }
        // A guarded attack is a contact too, so the return value cannot tell a guard from a hit;
        // the defender's action can.
        ASSERT_EQ(Melee_Contact(0), 1) << c.name;
        EXPECT_EQ(Player[1].Action, c.action) << c.name;
    }
}

// In a network match both machines decide the guard from the input records, never from their own
// keyboards, or the two would fight different fights.
TEST_F(contact, a_network_guard_reads_the_input_records)
{
    Net_Mode = 2;
    Input_P1 = Input_P2 = Input_Record{};
    // A slot holds its value as decimal text, so 0x80 is written as "128". Key_State stays
    // untouched, which leaves this record as the only source the guard can come from.
    std::snprintf(Input_P2.Slot[6 + Stick_Right], sizeof Input_P2.Slot[0], "%d", 0x80);
    Melee_Contact(0);
    EXPECT_EQ(Player[1].Action, GD);

    SetUp();
    Net_Mode = 2;
    Input_P1 = Input_P2 = Input_Record{};
    Key_State[Right_Key] = 0x80; // this machine's keyboard: not the player's input in a network match
    Melee_Contact(0);
    EXPECT_EQ(Player[1].Action, DAM);
    // Leaves the global in the mode where the other guard tests can use the keyboard. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    Net_Mode = 0;
}

TEST_F(contact, a_guard_costs_chip_and_moves_momentum_toward_the_attacker)
{
    Key_State[Right_Key] = 0x80;
    Player[0].Att_Chip = 10.0f;
    Momentum = -98.0f;
    Melee_Contact(0);
    EXPECT_EQ(Player[1].Action, GD);
    // The combo rule reads 1 - 0.08 * (hits - 1). A guard counts no hit, so 0 hits give 1.08 and
    // the chip of 10 costs 10.8.
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (1.08f * 10.0f));
    EXPECT_EQ(Momentum, -100.0f);
    EXPECT_EQ(Player[1].Bar_Delay, 20);
    EXPECT_EQ(Player[0].Combo_Hits, 0);
    // The 100 is the Att_Hit_Stop that Arm stored, in milliseconds, turned into frames.
    EXPECT_EQ(Hit_Stop, Ms_To_Frame(100));
}

TEST_F(contact, a_just_guard_costs_nothing_and_gives_half_the_damage_as_gauge)
{
    Key_State[Right_Key] = 0x80;
    Player[0].Att_Chip = 10.0f;
    // Set on top of the held direction, this turns the guard into a just guard. Chip and momentum,
    // which an ordinary guard changes, must then stay as they are.
    Player[1].Just_Guard_Latch = 1;
    Momentum = -20.0f;
    Melee_Contact(0);
    EXPECT_EQ(Life_Lost(1), 0.0f);
    EXPECT_FLOAT_EQ(Player[1].Gauge, 5.0f);
    EXPECT_EQ(Guarded_Soft[1], 1);
    EXPECT_EQ(Momentum, -20.0f);
}

TEST_F(contact, chip_never_knocks_out_a_player_with_stocks)
{
    Key_State[Right_Key] = 0x80;
    Player[0].Att_Chip = 10.0f;
    Player[1].Stocks = 1;
    // The chip of 10.8 is more than the 5 left. Life has to stop at exactly 0 and the drain of a
    // stock begins instead of a knockout.
    Player[1].Bar_End = 360.0f + 5.0f; // life 5
    Melee_Contact(0);
    EXPECT_EQ(Row_Life(1), 0.0f);
    EXPECT_EQ(Player[1].Stock_Drain, 187);
}

TEST_F(contact, a_parry_answers_the_attack_instead_of_hitting)
{
    for (const int parrier : {12, 33, 38}) {
        SetUp();
        Player[1].Table_Char = parrier;
        // Action and Saved_Action must agree. The stance that parries is SP_1 for character 33 and
        // SP_4 for the other two.
        Saved_Action[1] = Player[1].Action = parrier == 33 ? SP_1 : SP_4;
        ASSERT_EQ(Melee_Contact(0), 1);
        EXPECT_EQ(Life_Lost(1), 0.0f) << parrier;
        EXPECT_EQ(Player[1].Motion_Phase, 3) << parrier;
        EXPECT_EQ(Player[1].Invuln_Flag, 1) << parrier;
        EXPECT_EQ(Player[0].Hit_State, 3) << parrier;
        EXPECT_EQ(Hit_Stop, 12) << parrier;
    }
    // A low attack is answered only by the low stance.
    SetUp();
    Player[1].Table_Char = 12;
    Saved_Action[1] = Player[1].Action = SP_4;
    // No direction is held, so once the parry does not apply nothing else softens the attack and
    // the full 10 is lost.
    Player[0].Att_Guard = 1;
    Melee_Contact(0);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (10.0f));
}

TEST_F(contact, a_guarded_rush_ends_and_a_clean_hit_goes_on)
{
    Arm(O_D_1, 10.0f);
    Attacker_As(3, O_D_1);
    Player[0].Motion_Phase = 1;
    Player[0].Slide_State = 2;
    Key_State[Right_Key] = 0x80;
    Melee_Contact(0);
    EXPECT_EQ(Player[0].Motion_Phase, 2);
    EXPECT_EQ(Player[0].Slide_State, 0);

    SetUp();
    // SetUp has armed S_ATT_1 again, so the rush and its character must be set up anew, in this
    // order.
    Arm(O_D_1, 10.0f);
    Attacker_As(3, O_D_1);
    Player[0].Motion_Phase = 1;
    // Starts away from the expected -130, so that value can only come from the contact placing row
    // 0 at 330 short of 200.
    Player[0].Pos_X = 0.0f;
    Melee_Contact(0);
    EXPECT_EQ(Player[0].Motion_Phase, 1);
    EXPECT_EQ(Player[0].Hit_State, 4);
    EXPECT_EQ(Player[1].Action, DAM);
    EXPECT_EQ(Player[0].Pos_X, 200.0f - 330.0f);
}

TEST_F(contact, a_hit_moves_momentum_back_toward_zero_and_a_burst_resets_it)
{
    // Negative momentum is row 0's side. Its own hit gives that lead back and stops at 0 without
    // crossing over, while momentum on row 1's side is left alone unless the attack is a burst.
    Momentum = -3.0f;
    Melee_Contact(0);
    EXPECT_EQ(Momentum, 0.0f);

    SetUp();
    Momentum = 40.0f;
    Melee_Contact(0);
    EXPECT_EQ(Momentum, 40.0f);

    SetUp();
    Arm(BURST, 10.0f);
    Momentum = 40.0f;
    Melee_Contact(0);
    EXPECT_EQ(Momentum, 0.0f);
}

TEST_F(contact, a_launch_and_an_air_hit_send_the_victim_up)
{
    Record(S_ATT_1).Launch = 1;
    // The knock scales the launch: 0.7 * 28.571428 is a vertical speed of 20. A victim already in
    // the air gets 33 below, with the knock at 1.
    Record(S_ATT_1).Knock = 0.7f;
    Melee_Contact(0);
    EXPECT_EQ(Player[1].Action, J_DAM);
    EXPECT_FLOAT_EQ(Player[1].Vert_Speed, 0.7f * 28.571428f);
    EXPECT_EQ(Player[0].Launch_Made, 1);

    SetUp();
    Player[1].Air_Phase = 5;
    Player[1].Pos_Y = 100.0f;
    Saved_Action[1] = Player[1].Action = J_DAM;
    Melee_Contact(0);
    EXPECT_FLOAT_EQ(Player[1].Vert_Speed, 33.0f);
    EXPECT_FLOAT_EQ(Player[1].Motion_Pos, 0.3f);
    EXPECT_EQ(Player[1].Air_Hits, 1);
}

TEST_F(contact, an_armoured_defender_takes_the_damage_but_keeps_its_action)
{
    Player[1].Armour = 1;
    Player[1].Action = SP_3;
    Melee_Contact(0);
    EXPECT_EQ(Player[1].Action, SP_3);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (10.0f));
    EXPECT_EQ(Player[0].Combo_Hits, 1);
}

TEST_F(contact, skipped_defenders_are_not_touched)
{
    void (*const skips[])() = {
        [] { Player[1].Throw_Lock = 1; },  [] { Saved_Action[1] = DOWN; }, [] { Player[1].Invuln_Timer = 1; },
        [] { Player[1].Avoid_Flag = 1; },  [] { Player[1].Down_Flag = 1; }, [] { Player[1].Invuln_Flag = 1; },
        [] { Player[1].Super_Flash = 1; },
    };
    for (auto skip : skips) {
        // Gives each flag a fresh fight. Otherwise the first one would still be set and hide a
        // later flag that had stopped working.
        SetUp();
        skip();
        EXPECT_EQ(Melee_Contact(0), 0);
        EXPECT_EQ(Life_Lost(1), 0.0f);
    }
    // A burst reaches through Invuln_Flag.
    SetUp();
    Player[1].Invuln_Flag = 1;
    Player[0].Burst_Flag = 1;
    EXPECT_EQ(Melee_Contact(0), 1);
}

// ---- Projectiles ----

Shot_Object& Fire(int bank, float damage)
{
    Shot_Object& shot = Shot_Pool[bank][0];
    shot.Shot_State = 1;
    shot.Damage = damage;
    shot.Chip = 0.5f;
    shot.Knock = 1.0f;
    shot.Dir = bank % 2 == 0 ? 1 : -1;
    shot.Hit_Stop_Ms = 100;
    return shot;
}

TEST_F(contact, a_projectile_deals_at_least_one_and_its_chip_at_least_one)
{
    Fire(0, 0.2f);
    Shot_Contact(0, 0);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (1.0f));
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 100);
    EXPECT_EQ(Player[1].Shot_Hit, 1);

    SetUp();
    Fire(0, 8.0f);
    // Guarded, the chip of 0.5 comes to 0.5 * 1.08 = 0.54 and is raised to 1.
    Key_State[Right_Key] = 0x80;
    Shot_Contact(0, 0);
    EXPECT_EQ(Player[1].Action, GD);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (1.0f));
}

TEST_F(contact, a_projectile_with_hits_left_survives_a_contact)
{
    Fire(0, 8.0f).Hits_Left = 1;
    Shot_Contact(0, 0);
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 1);
    EXPECT_EQ(Shot_Pool[0][0].Hits_Left, 0);
}

TEST_F(contact, character_12_reflects_a_projectile_into_its_own_reflected_bank)
{
    Player[1].Table_Char = 12;
    Saved_Action[1] = Player[1].Action = SP_6;
    // Below the floor on purpose: the reflected copy must start at height 0. It moves from bank 0
    // to odd bank 3, so it now belongs to row 1 and its direction is turned.
    Fire(0, 8.0f).Shot_Y = -20.0f;
    Shot_Contact(0, 0);
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
    EXPECT_EQ(Shot_Pool[3][0].Shot_State, 1);
    EXPECT_EQ(Shot_Pool[3][0].Dir, -1);
    EXPECT_EQ(Shot_Pool[3][0].Shot_Y, 0.0f);
    EXPECT_EQ(Life_Lost(1), 0.0f);
}

TEST_F(contact, character_31_heals_from_a_projectile_up_to_full)
{
    Player[1].Table_Char = 31;
    Saved_Action[1] = Player[1].Action = SP_4;
    Player[1].Bar_End = 649.0f - 20.0f;
    Fire(0, 8.0f).Chip = 3.0f;
    Shot_Contact(0, 0);
    EXPECT_FLOAT_EQ(Player[1].Bar_End, Full_Bar_End(1) - (20.0f - 2.0f * (1.08f * 3.0f))); // no combo yet: the factor of 0 hits

    Player[1].Bar_End = 649.0f - 2.0f;
    // No SetUp runs between the two contacts, so the stance is put back by hand. The heal of 2 *
    // 1.08 * 3 = 6.48 is more than the 2 missing and has to stop at full life.
    Player[1].Motion_Phase = 0;
    Fire(0, 8.0f).Chip = 3.0f;
    Shot_Contact(0, 0);
    EXPECT_EQ(Player[1].Bar_End, 649.0f);
}

TEST_F(contact, a_projectile_of_row_1_on_a_trading_row_0_is_not_a_negative_counter)
{
    Fire(1, 10.0f);
    Player[0].Hit_State = 3;
    S0 = 1;
    Shot_Contact(1, 0);
    EXPECT_FLOAT_EQ(Player[0].Bar_End, Full_Bar_End(0) - (10.0f));

    SetUp();
    // With the rest unchanged bank 3 gets 10 * 0.95 = 9.5, so the exception for bank 1 does not
    // extend to row 1's reflected shots.
    Fire(3, 10.0f);
    Player[0].Hit_State = 3;
    S0 = 1;
    Shot_Contact(3, 0);
    EXPECT_FLOAT_EQ(Player[0].Bar_End, Full_Bar_End(0) - (9.5f));
}

// ---- Hit tests ----

TEST_F(contact, a_bone_box_is_placed_around_its_point_and_mirrored_with_facing)
{
    // Bone 5 of row 0 at x -100, height 150: a box reaching 50 forward, 20 back, 30 up and down.
    Attack_Data_Record& rec = Record(S_ATT_1);
    rec.Bone_On_1 = 1;
    rec.Bone_1 = 5;
    rec.Box_1[0] = 20;
    rec.Box_1[1] = 30;
    rec.Box_1[2] = 50;
    rec.Box_1[3] = 30;
    // Row 3 of the matrix holds the translation. The box then spans x -120 to -50 and height 120
    // to 180, edges included.
    Bone_World[0][5].m[3][0] = -100.0f;
    Bone_World[0][5].m[3][1] = 150.0f;

    struct Point_Case {
        float x, y;
        int expected;
    } cases[] = {
        {-50.0f, 150.0f, 1}, // the forward edge counts
        {-49.0f, 150.0f, 0},
        {-120.0f, 180.0f, 1},
        {-121.0f, 150.0f, 0},
        {-100.0f, 120.0f, 1},
        {-100.0f, 119.0f, 0},
    };
    for (const Point_Case& c : cases) {
        Place_Body(1, c.x, c.y);
        EXPECT_EQ(Attack_Hit_Test(0), c.expected) << c.x << ", " << c.y;
    }

    // Facing -1 from x = 0: the same bone box reaches toward lower x.
    Player[0].Pos_X = 0.0f;
    Player[0].Facing = -1;
    // The bone's own position is not mirrored, only the reaches around it, so the box now spans x
    // -150 to -80.
    Bone_World[0][5].m[3][0] = -100.0f;
    Place_Body(1, -150.0f, 150.0f);
    EXPECT_EQ(Attack_Hit_Test(0), 1);
    Place_Body(1, -151.0f, 150.0f);
    EXPECT_EQ(Attack_Hit_Test(0), 0);
}

TEST_F(contact, the_model_root_and_the_dash_point_are_tested_after_the_body)
{
    Place_Body(1, 2000.0f, 100.0f);
    Model_World[1].m[3][0] = 100.0f;
    Model_World[1].m[3][1] = 50.0f;
    EXPECT_EQ(Attack_Hit_Test(0), 1);
    EXPECT_EQ(Contact_Point[0], 100.0f);
    EXPECT_EQ(Contact_Point[1], 50.0f);

    // High body points, root out of reach: only a dashing defender's floor point is inside.
    Place_Body(1, 100.0f, 900.0f);
    Model_World[1].m[3][0] = 3000.0f;
    EXPECT_EQ(Attack_Hit_Test(0), 0);
    Player[1].Action = DASH;
    EXPECT_EQ(Attack_Hit_Test(0), 1);
    // The hit was found at the floor point, but the reported contact keeps the body's height.
    EXPECT_EQ(Contact_Point[1], 900.0f);
}

TEST_F(contact, gauge_comes_only_from_a_contact_outside_power_mode_in_the_fight)
{
    Attack_Hit_Test(0);
    EXPECT_FLOAT_EQ(Player[0].Gauge, 5.0f);
    Player[0].Power_Mode = 1;
    Attack_Hit_Test(0);
    EXPECT_FLOAT_EQ(Player[0].Gauge, 5.0f);
    // Cleared so that Round_State alone blocks the third call. Nothing is reset between the calls,
    // so a gauge still at 5 proves that the last two added nothing.
    Player[0].Power_Mode = 0;
    Round_State = 1;
    Attack_Hit_Test(0);
    EXPECT_FLOAT_EQ(Player[0].Gauge, 5.0f);
}

TEST_F(contact, attacks_break_projectiles_as_their_record_allows)
{
    struct Break_Case {
        int break_shots, clash_kind, victim_char, state;
    } cases[] = {
        {0, 0, 0, 1}, {1, 0, 0, 100}, {1, 1, 0, 1}, {1, 2, 0, 1}, {100, 2, 0, 100}, {100, 0, 37, 1},
    };
    for (const Break_Case& c : cases) {
        SetUp();
        Record(S_ATT_1).Break_Shots = c.break_shots;
        Player[1].Char_No = c.victim_char;
        // A slot other than 0, so the search must go beyond the first shot of a bank.
        Shot_Object& shot = Shot_Pool[3][4];
        shot.Shot_State = 1;
        shot.Clash_Kind = c.clash_kind;
        shot.Shot_X = 350.0f; // its box reaches back to the attack's right edge at 300
        shot.Half_W = 50.0f;
        shot.Half_H = 10.0f;
        shot.Shot_Y = 100.0f;
        Attack_Break_Shots(0);
        EXPECT_EQ(shot.Shot_State, c.state) << c.break_shots << " " << c.clash_kind << " " << c.victim_char;
    }
}

TEST_F(contact, batting_tests_only_slot_0_with_a_fixed_box)
{
    Shot_Pool[0][0].Shot_X = 450.0f; // 150 to the left of it is the attack's right edge
    Shot_Pool[0][0].Shot_Y = 100.0f;
    // The copy stays in reach when slot 0 moves to 451, whose left edge is then 301. The result of
    // 0 therefore shows that slot 1 was not considered.
    Shot_Pool[0][1] = Shot_Pool[0][0];
    EXPECT_EQ(Attack_Shot_Test(0, 0), 1);
    Shot_Pool[0][0].Shot_X = 451.0f;
    EXPECT_EQ(Attack_Shot_Test(0, 0), 0);
}

// ---- Hit sparks ----

TEST_F(contact, sparks_particles_and_flashes_by_kind)
{
    struct Spark_Case {
        int type, particle_state, flash_state;
    } cases[] = {{1, 1, 0}, {2, 0, 0}, {6, 1, 1}, {10, 0, 0}, {11, 2, 0}, {12, 0, 1}};
    for (const Spark_Case& c : cases) {
        SetUp();
        Seed_Rand(7u);
        Contact_Point[0] = 12.0f;
        Contact_Point[1] = 34.0f;
        Set_Hit_Effect(0, c.type);
        // Row 0 attacks, but the effects are stored with the row that was hit.
        const Hit_Spark_Block& block = Player[1].Hit_Spark;
        EXPECT_EQ(block.Spark_Type[0], c.type);
        EXPECT_EQ(block.Spark_Pos[0][0], 12.0f);
        EXPECT_EQ(block.Particle_State[29], c.particle_state) << c.type;
        EXPECT_EQ(block.Hit_Flash_State[0], c.flash_state) << c.type;
        EXPECT_EQ(Player[0].Hit_Spark.Spark_Type[0], 0);
    }
}

TEST_F(contact, a_full_spark_block_still_makes_particles)
{
    Set_Hit_Effect(0, 2);
    Set_Hit_Effect(2, 2); // bank 2 acts for row 0 as well
    EXPECT_EQ(Player[1].Hit_Spark.Spark_Type[1], 2);
    // Two entries are taken already, so these eight fill the block of ten. The next effect finds
    // no entry free and the last one stays as it was.
    for (int i = 2; i < 10; ++i) Set_Hit_Effect(0, 4);
    Set_Hit_Effect(0, 1);
    EXPECT_EQ(Player[1].Hit_Spark.Spark_Type[9], 4);
    EXPECT_EQ(Player[1].Hit_Spark.Particle_State[0], 1);
}

} // namespace
