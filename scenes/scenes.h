// The scenes around the fight: title, select, order and versus, options, results, continue, game over.
#pragma once

// 1 once the order screen has chosen the computer opponent of the current arcade stage.
extern unsigned char Opponent_Chosen;

// The stage lighting of each stage number 0..8: red, green, blue on a 0 to 255 scale.
extern float Stage_Color[9][3];
