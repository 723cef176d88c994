// The last stage of a fight frame: best combo, knock-outs, character 43's footing, the just-guard
// aftermath, the life floors, the knock-out wait, the win pose, then the next round or the match end.
#include "match/match.h"

#include "models/models.h"
#include "platform/platform.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

host::local_time Ko_Time;
int Match_Wins[2];
int Arcade_Stage;
int Continue_Count;
int Cpu_Won;
unsigned char Opponent_Chosen;
int Result_Fade = 255;
int Game_Over_Alpha;

namespace {

// Row 0's bar has a different zero point. With Bar_Start 100, row 0 is out below -66 and row 1
// below 100. Landing exactly on the limit is not a knock-out.
bool Life_Below_Zero(int row)
{
    const Player_Slot& p = Player[row];
    return row == 0 ? p.Bar_End < 34.0f - p.Bar_Start : p.Bar_End < p.Bar_Start;
}

// A majority, rounded up for odd counts: 3 rounds need 2 wins and 5 need 3, while 4 need only 2.
int Wins_Needed() { return Rounds - Rounds / 2; }

void Lock_Out(Player_Slot& p)
{
    p.Cancel_Lock = p.Action_Lock = p.Attack_Flag = 1;
    for (int& flag : p.Hit_Flags) flag = 1;
}

// Settles the round for both sides. Its caller checks that Ko_Flag is 0, and setting the flag here
// keeps the win from being counted again on the next frame.
void Knock_Out(int loser)
{
    const int winner = 1 - loser;
    Player_Slot& l = Player[loser];
    Player_Slot& w = Player[winner];
    Set_Win_Pose(winner);
    Ko_Time = host::local_now();
    Round_State = 1;
    Banner_Scale = 4.0f;
    Ko_Wait = Ms_To_Frame(2000);
    l.Ko_Flag = l.Cancel_Lock = l.Action_Lock = l.Attack_Flag = 1;
    l.Motion_Speed = 0.0f;
    l.Air_Motion_Phase = 0;
    l.Motion_Pos = 0.0f;
    l.Vert_Speed = 66.6666641f;
    l.Armour = 0;
    Banner_Alpha = 0.0f;
    // A held loser keeps its action and phase; only a free one is thrown into J_DAM.
    if (l.Held == 0) {
        l.Air_Phase = 5;
        l.Action = J_DAM;
        l.Motion_Rate = l.Shot_Hit == 1 ? 1.8f : Attack_Row(w.Table_Char, w.Att_Action).Knock;
    }
    for (int& flag : l.Hit_Flags) flag = 1;
    Hit_Stop = Ms_To_Frame(350);
    w.Rounds_Won += 1;
    w.Win_Pose_State = 1;
    Keep_Life[winner] = 1;
    // Must follow the increment above, so the deciding round counts toward the match.
    if (w.Rounds_Won >= Wins_Needed()) Match_Wins[winner] += 1;
}

bool Is_Reaction(int action)
{
    return action == J_DAM || action == DAM || action == S_DAM || action == J_GD || action == GD || action == S_GD;
}

void Keep_43_Standing(int row)
{
    Player_Slot& p = Player[row];
    if (p.Table_Char != 43) return;
    // Runs after the knock-out step, so a beaten character keeps its fall action; otherwise the
    // reaction is cancelled and the opponent's combo restarts from zero.
    if (p.Ko_Flag == 0 && Is_Reaction(p.Action)) {
        p.Action = STAND;
        p.Air_Phase = 0;
        p.Pos_Y = 0.0f;
        p.Hit_State = 0;
        p.Cancel_Lock = p.Action_Lock = p.Attack_Flag = p.Cmd_Lock = 0;
        Player[1 - row].Combo_Hits = 0;
        Player[1 - row].Combo_Damage = 0.0f;
        for (int& flag : p.Hit_Flags) flag = 0;
    }
    p.Pos_Y = 0.0f;
}

// Lifts life to exactly the limit that Life_Below_Zero tests. It has to run after the knock-outs,
// or they would never see a value below it.
void Floor_Life(int row)
{
    Player_Slot& p = Player[row];
    const float floor = row == 0 ? 34.0f - p.Bar_Start : p.Bar_Start;
    if (p.Bar_End < floor) p.Bar_End = floor;
}

// Win_Pose_State goes from 1, waiting, to 2, playing, to 3, over. The winner waits here until it
// is on the ground in a plain action.
void Start_Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    const bool plain = (p.Action >= STAND && p.Action <= SIT) || (p.Action >= JUMP && p.Action <= DOWN);
    if (p.Win_Pose_State != 1 || p.Air_Phase > 0 || !plain) return;
    // Both sides are at 1 only after a double knock-out, where each was the other's winner; no
    // pose is played.
    if (Player[0].Win_Pose_State == 1 && Player[1].Win_Pose_State == 1) {
        Player[0].Win_Pose_State = Player[1].Win_Pose_State = 3;
        return;
    }
    // Without a loaded win motion the pose is skipped straight to over, so the round can still
    // move on.
    if (Motion_Flag[row] != 1 || !Motion_Table[row] || Motion_Table[row][WIN_0].Loaded != 1) {
        p.Win_Pose_State = 3;
        return;
    }
    // The current pose has to be captured before Action and Motion_Pos are overwritten below.
    Blend_Pose(&Motion_Table[row][p.Action], 0, p.Motion_Pos, row);
    Blend_Pose_Key_B(&Motion_Table[row][STAND], 0, 0.0f, row);
    Set_Pose_Key_0(&Motion_Table[row][BLEND], row);
    Set_Pose_Key_1(&Motion_Table[row][BLEND], row);
    p.Action = BLEND;
    p.Blend_End_Mode = 8;
    p.Super_Flash = p.Power_Mode = 0;
    p.Ko_Flag = 1;
    p.Cancel_Lock = p.Action_Lock = p.Attack_Flag = 1;
    p.Motion_Speed = 0.0f;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0.0f;
    p.Motion_Phase = 0;
    p.Armour = 0;
    p.Air_Phase = 0;
    p.Win_Pose_State = 2;
    Round_State = 2;
    for (int& flag : p.Hit_Flags) flag = 1;
    p.Invuln_Flag = 1;
}

void Restore_Music_Volume()
{
    if (Player[0].Time_Stop > 0 || Player[1].Time_Stop > 0) Apply_Music_Volume();
}

bool Poses_Over()
{
    return Player[0].Win_Pose_State == 3 || Player[1].Win_Pose_State == 3 ||
           (Player[0].Win_Pose_State == 1 && Player[1].Win_Pose_State == 1);
}

bool Run_Complete()
{
    if (Team_Flag == 1) return Arcade_Stage == 10;
    // At this difficulty the run ends at stage 12 if a continue was used, otherwise at 13.
    if (Difficulty >= 3) return (Arcade_Stage == 12 && Continue_Count != 0) || Arcade_Stage == 13;
    return Arcade_Stage == 10;
}

void End_Match()
{
    Restore_Music_Volume();
    // This choice stands for a match between two players; the computer-opponent paths below
    // replace it.
    Scene_No = Quotes_On == 1 && Cpu_Flag[1] == 0 ? 11 : 4;
    for (Player_Slot* p : {&Player[0], &Player[1]}) {
        for (int i = 0; i < 6; ++i) p->Team_Picks[i] = p->Team_Order[i];
        p->Swing_Ready = 0;
        p->Order_Count = 0;
        for (int& mark : p->Order_Marks) mark = 0;
    }
    Result_Fade = 255;
    for (int kind = 0; kind < 4; ++kind) Button_Latch[kind][0] = Button_Latch[kind][1] = 1;
    Cpu_Won = 0;
    if (Cpu_Flag[1] != 1) return;

    const bool player_won = Player[0].Rounds_Won >= Wins_Needed() && Player[1].Rounds_Won < Wins_Needed();
    // Tested first, so if a double knock-out gives both sides enough wins, the computer takes the
    // match and Arcade_Stage stays put.
    if (Player[1].Rounds_Won >= Wins_Needed()) {
        Cpu_Won = 1;
        Opponent_Chosen = 0;
        Result_Fade = 255;
        Scene_No = 11;
        Player[0].Swing_Ready = Player[1].Swing_Ready = 0;
        return;
    }
    Opponent_Chosen = 0;
    if (Run_Complete()) {
        Player[0].Char_No = 0;
        Player[1].Char_No = 2;
        Game_Over_Alpha = 255;
        Scene_No = 10;
    } else {
        Result_Fade = 255;
        Scene_No = 11;
        Player[0].Swing_Ready = Player[1].Swing_Ready = 0;
    }
    // Raised last because Run_Complete must judge the stage just fought.
    if (player_won) Arcade_Stage += 1;
}

} // namespace

void Round_End()
{
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        // Done before the knock-outs set Ko_Flag, so the finishing hit still counts toward the
        // best combo.
        if (Player[1 - row].Ko_Flag == 0 && p.Combo_Shown >= p.Best_Combo) p.Best_Combo = p.Combo_Shown;
    }
    if (Game_Mode != 2) {
        // Both rows are checked, so both can fall in one frame and each gains a round. Row 0 is
        // handled last, and its call sets the shared values.
        for (const int loser : {1, 0})
            if (Life_Below_Zero(loser) && Player[loser].Ko_Flag == 0) Knock_Out(loser);
    }
    Keep_43_Standing(0);
    Keep_43_Standing(1);
    for (int row = 0; row < 2; ++row) {
        if (Guarded_Soft[row] != 1) continue;
        Player[row].Just_Guard_Latch = 0;
        Player[row].Just_Guard_Timer = 0;
        Player[row].Just_Guard_Window = 5;
    }
    Floor_Life(0);
    Floor_Life(1);

    if (Ko_Wait > 0) {
        // The call that reaches zero carries on: a wait of 3 returns twice and proceeds on the
        // third call.
        Ko_Wait -= 1;
        if (Ko_Wait > 0) return;
    }

    if (Round_State == 1 || Round_State == 2) {
        for (int row = 0; row < 2; ++row) {
            Player_Slot& p = Player[row];
            if (p.Win_Pose_State == 1) Lock_Out(p);
            Start_Win_Pose(row);
            // Button 0 or 1 from either player ends the poses for both.
            if (Button_Down(row, 0) || Button_Down(row, 1))
                Player[0].Win_Pose_State = Player[1].Win_Pose_State = 3;
            if (Poses_Over() && p.Rounds_Won >= Wins_Needed()) End_Match();
        }
    }

    if (Poses_Over()) {
        Restore_Music_Volume();
        // End_Match moves Scene_No away from 3, so a match that ended just above neither loads
        // another round nor is decided twice.
        if (Rounds > Round_Count && Scene_No == 3) {
            Load_Char_Data();
        } else if (Scene_No == 3 && Player[0].Rounds_Won < Wins_Needed() && Player[1].Rounds_Won < Wins_Needed()) {
            // Every round has been fought and neither side has its wins: the side with more rounds takes
            // the match rather than the fight standing still.
            const int winner = Player[1].Rounds_Won > Player[0].Rounds_Won ? 1 : 0;
            // Raised before End_Match, which reads Rounds_Won to tell who won. With 3 rounds and a
            // 1 to 0 score, the leader is set to 2; equal scores go to row 0.
            Player[winner].Rounds_Won = Wins_Needed();
            Match_Wins[winner] += 1;
            End_Match();
        }
    }
}
