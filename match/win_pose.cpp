// The win-pose variant, chosen at the deciding knock-out from the winner's finishing attack.
#include "match/match.h"

#include "record/player.h"
#include "movedata/movedata.h"

// Sets the variant from the last attack, or from remaining life for character 27; when no
// condition matches, the earlier value stays, so any reset is the caller's job.
void Set_Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    const int a = p.Att_Action;
    switch (p.Char_No) {
    case 3:
        if (a == SP_9 || a == SP_10) p.Win_Pose_Variant = 1;
        break;
    case 12:
        if (a == SP_4 || a == SP_5) p.Win_Pose_Variant = 1;
        break;
    case 20:
        if (a == SP_7 || a == O_D_2) p.Win_Pose_Variant = 1;
        break;
    case 22:
        if (a == SP_6 || a == SP_7 || a == SP_8) p.Win_Pose_Variant = 2;
        break;
    case 27: {
        // The two rows' bars run in opposite directions. For row 0, a Bar_End of 70 and a
        // Bar_Start of 30 give 70 + 30 - 34 = 66, below 72, so variant 1.
        const float life = row == 0 ? p.Bar_End + p.Bar_Start - 34 : p.Bar_End - p.Bar_Start;
        if (life < 72) p.Win_Pose_Variant = 1;
        break;
    }
    case 28:
        if (a == SP_6) p.Win_Pose_Variant = 1;
        if (a == SP_4) p.Win_Pose_Variant = 2;
        break;
    case 32:
        if (a == SP_13) p.Win_Pose_Variant = 1;
        break;
    case 42:
        if (a == O_D_1) p.Win_Pose_Variant = 1;
        break;
    default: break;
    }
}
