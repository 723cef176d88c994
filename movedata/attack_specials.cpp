// The special moves (SP_n), gauge moves (O_D_n) and the fourth normals of every character.
// The command, button, posture and projectile slot of each move are the character's move
// list; the windows lie where the character's own action arms them, within the motion time
// that action plays (the last column). Rows whose action arms its hit by its own rule keep
// zero window times; projectile, stance and grab rows carry no hit of their own.
// Bones: 0 the root, 1 the body, 7 and 8 the hands, 15 and 16 the feet, 22 the weapon.
#include "movedata/fill.h"

#include <iterator>

namespace {

// action, {windows}, hit-stop ms, damage, chip, knock, guard, launch,
//     command, button, posture, projectile slot, farthest motion time
// Character 0: a grappler: charging strikes, two ground throws, a low strike, an air grab; gauge:
// a rising air grab with a dive.
const Move_Spec Specials_00[] = {
    {SP_1, {{1.65f, 1.95f, {300, 200, 300, 200}, 15}}, 100, 35.0f, 4.0f, 1.4f, 1, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.6f, 1.95f, {350, 300, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 3, 2, 0, No_Shot, 4.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 3, 0, 0, No_Shot, 4.0f},
    {SP_5, {{0.8f, 1.6f, {350, 250, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 15, 1, 0, No_Shot, 4.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 6, 2, 1, No_Shot, 4.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 1, 2, 0, No_Shot, 5.0f},
};

// Character 1: dashing strikes in three lengths, rising strikes, a wind-up strike; gauge: a rush.
const Move_Spec Specials_01[] = {
    {SP_1, {{1.2f, 2.6f, {300, 200, 500, Box_Base + 50}, 16}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 13, 0, 2, No_Shot, 4.0f},
    {SP_2, {{1.2f, 2.6f, {400, 250, 350, Box_Base + 150}, 15}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 13, 1, 2, No_Shot, 4.0f},
    {SP_3, {{1.2f, 2.6f, {350, 300, 450, Box_Base + 100}, 16}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 2, No_Shot, 4.0f},
    {SP_4, {{1.2f, 2.6f, {300, 350, 300, Box_Base + 50}, 15}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 14, 0, 2, No_Shot, 4.0f},
    {SP_5, {{1.2f, 2.6f, {400, 200, 400, Box_Base + 150}, 16}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 1, 2, No_Shot, 4.0f},
    {SP_6, {{1.2f, 2.6f, {350, 250, 500, Box_Base + 100}, 15}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 2, 2, No_Shot, 4.0f},
    {SP_7, {{1.3f, 2.6f, {300, 300, 350, Box_Base + 50}, 16}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 16, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{1.0f, 3.0f, {400, 350, 600, Box_Base + 150}, 15}}, 200, 30.0f, 14.0f, 2.0f, 2, 0, 1, 2, 0, No_Shot, 4.0f},
};

// Character 2: a counter stance that releases a lunge, a plain strike; gauge: a five-strike rush.
const Move_Spec Specials_02[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 0, 0, No_Shot, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, No_Shot, 2.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, No_Shot, 2.0f},
    {SP_4, {{1.0f, 1.8f, {350, 300, 350, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_5, {{0.5f, 1.8f, {300, 350, 450, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 0, 0, 0, No_Shot, 3.0f},
    {O_D_1, {{0.6f, 1.0f, {450, 300, 700, Box_Base + 200}, 8}}, 150, 30.0f, 12.0f, 1.5f, 2, 0, 1, 2, 0, No_Shot, 2.0f},
};

// Character 3: thrown projectiles, aerial strikes, diving slams and their follow-ons; gauge: a
// power-mode rush, a large projectile.
const Move_Spec Specials_03[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 3.0f},
    {SP_3, {{1.1f, 1.9f, {300, 200, 300, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 0, 1, 13, 2, 1, No_Shot, 2.0f},
    {SP_4, {{0.9f, 1.0f, {400, 250, 400, Box_Base + 150}, 8}, {1.95f, 2.05f, {400, 250, 400, Box_Base + 150}, 7}}, 100, 20.0f, 5.0f, 1.8f, 2, 1, 13, 1, 0, No_Shot, 4.0f},
    {SP_5, {{2.4f, 3.6f, {350, 300, 500, Box_Base + 100}, 7}}, 100, 20.0f, 3.0f, 1.4f, 2, 0, 7, 2, 0, No_Shot, 5.0f},
    {SP_6, {{5.0f, 6.0f, {300, 350, 350, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 3, 1, 14, 0, 0, No_Shot, 8.0f},
    {SP_7, {{5.0f, 6.0f, {400, 200, 450, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 3, 1, 14, 1, 0, No_Shot, 8.0f},
    {SP_8, {{5.0f, 6.0f, {350, 250, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 3, 1, 14, 2, 0, No_Shot, 8.0f},
    {SP_10, {{3.0f, 4.0f, {400, 350, 500, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 7, 0, 0, No_Shot, 5.0f},
    {SP_11, {{5.0f, 6.0f, {350, 200, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 3, 1, 0, 1, 0, No_Shot, 8.0f},
    {SP_12, {{5.0f, 6.0f, {300, 250, 450, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 3, 1, 0, 1, 0, No_Shot, 8.0f},
    {O_D_1, {{1.0f, 1.0f, {500, 450, 800, Box_Base + 250}, 8}}, 300, 80.0f, 10.0f, 3.0f, 2, 1, 1, 2, 0, No_Shot, 1.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, 1, 3.0f},
};

// Character 4: a planted thrust, a diving jump, a lunge, a hand projectile; gauge: a steerable
// flurry.
const Move_Spec Specials_04[] = {
    {SP_1, {{2.0f, 2.0f, {300, 250, 400, Box_Base + 50}, 7}}, 100, 20.0f, 4.0f, 1.6f, 2, 0, 13, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.8f, 2.0f, {400, 300, 500, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 2.0f},
    {SP_3, {{1.2f, 1.9f, {350, 350, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 1, 0, No_Shot, 3.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 2, 3.0f},
    {O_D_1, {{1.8f, 2.0f, {400, 400, 900, Box_Base + 150}, 8}}, 250, 30.0f, 8.0f, 2.5f, 2, 0, 6, 2, 0, No_Shot, 2.0f},
};

// Character 5: a dropping projectile, a steered flight; gauge: a rising strike.
const Move_Spec Specials_05[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 2.0f},
    {SP_3, {{0.0f, 0.0f, {400, 300, 400, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 1, 2, No_Shot, 2.0f},
    {O_D_1, {{1.2f, 2.0f, {450, 350, 500, Box_Base + 200}, 8}}, 200, 75.0f, 6.0f, 2.0f, 2, 1, 6, 2, 0, No_Shot, 3.0f},
};

// Character 6: hand projectiles, an advancing strike, a rising multi-hit, teleports; gauge: aimed
// and air projectiles.
const Move_Spec Specials_06[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 1.2f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 1.2f},
    {SP_3, {{0.6f, 1.4f, {300, 250, 450, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 1, 0, No_Shot, 2.0f},
    {SP_4, {{0.3f, 1.0f, {400, 300, 300, Box_Base + 150}, 8}}, 100, 20.0f, 2.0f, 1.4f, 1, 0, 7, 0, 0, No_Shot, 2.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 0, 0, No_Shot, 1.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, No_Shot, 1.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, No_Shot, 1.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 1, 1.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 1, 10, 3.0f},
};

// Character 7: hand projectiles; gauge: an advancing flurry.
const Move_Spec Specials_07[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 3.0f},
    {O_D_1, {{2.8f, 3.1f, {400, 450, 700, Box_Base + 150}, 8}}, 300, 30.0f, 13.0f, 3.0f, 2, 0, 1, 2, 0, No_Shot, 5.0f},
};

// Character 8: a leaping dive, a status projectile, traps; gauge: an air projectile, a charging
// rush.
const Move_Spec Specials_08[] = {
    {SP_1, {{1.5f, 2.5f, {350, 250, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 5.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 0, 0, 1, 3.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, 1, 3.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, 1, 3.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 6, 2, 1, 2, 3.0f},
    {O_D_2, {{1.2f, 1.9f, {500, 400, 800, Box_Base + 250}, 7}}, 250, 50.0f, 10.0f, 2.5f, 2, 1, 1, 2, 0, No_Shot, 4.0f},
};

// Character 9: projectiles and traps; gauge: a rocking rush armed by its own rule.
const Move_Spec Specials_09[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 1.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 1, 1.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 0, 0, 2, 5.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, 2, 5.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, 2, 5.0f},
    {O_D_1, {{0.0f, 0.0f, {450, 300, 700, Box_Base + 200}, 8}}, 150, 30.0f, 13.0f, 1.5f, 2, 0, 1, 2, 0, No_Shot, 2.0f},
};

// Character 10: blade slashes; gauge: a large projectile, a rush, a steerable air flurry.
const Move_Spec Specials_10[] = {
    {SP_1, {{1.2f, 2.0f, {300, 350, 450, Box_Base + 50}, 22}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 7, 0, 2, No_Shot, 3.0f},
    {SP_2, {{1.2f, 2.0f, {400, 200, 300, Box_Base + 150}, 22}}, 100, 35.0f, 2.0f, 1.4f, 1, 1, 7, 2, 2, No_Shot, 3.0f},
    {SP_3, {{1.2f, 1.9f, {350, 250, 400, Box_Base + 100}, 22}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_4, {{1.2f, 1.9f, {300, 300, 500, Box_Base + 50}, 22}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_5, {{1.3f, 2.0f, {400, 350, 350, Box_Base + 150}, 22}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 13, 1, 0, No_Shot, 3.0f},
    {SP_6, {{1.5f, 2.0f, {350, 200, 450, Box_Base + 100}, 22}}, 100, 35.0f, 3.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 2.0f},
    {SP_7, {{1.5f, 2.0f, {300, 250, 300, Box_Base + 50}, 22}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 14, 0, 0, No_Shot, 3.0f},
    {SP_8, {{1.2f, 1.9f, {400, 300, 400, Box_Base + 150}, 22}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 16, 1, 0, No_Shot, 2.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 1, 4.0f},
    {O_D_2, {{1.5f, 2.9f, {450, 300, 500, Box_Base + 200}, 22}}, 150, 45.0f, 6.0f, 1.5f, 2, 1, 3, 2, 0, No_Shot, 4.0f},
    {O_D_3, {{0.9f, 1.1f, {400, 350, 700, Box_Base + 150}, 22}}, 200, 30.0f, 12.0f, 2.0f, 2, 0, 1, 0, 1, No_Shot, 8.0f},
};

// Character 11: chargeable projectiles, a three-step combination, a rising strike, air
// projectiles; gauge: a blast, an air fan.
const Move_Spec Specials_11[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 3.0f},
    {SP_3, {{0.9f, 1.0f, {400, 200, 450, Box_Base + 150}, 7}, {2.9f, 3.0f, {400, 200, 450, Box_Base + 150}, 8}, {4.9f, 5.0f, {400, 200, 450, Box_Base + 150}, 7}}, 100, 20.0f, 2.0f, 1.4f, 2, 0, 14, 0, 0, No_Shot, 6.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, 2, 2.0f},
    {SP_5, {{1.2f, 2.0f, {300, 300, 400, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 7, 2, 0, No_Shot, 3.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 1, 3, 3.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 1, 3, 3.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 1, 3.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 1, 4, 3.0f},
};

// Character 12: dashing strikes, counter and reflector stances, leaping kicks, a low strike;
// gauge: a dash strike.
const Move_Spec Specials_12[] = {
    {SP_1, {{1.2f, 2.0f, {0, 250, 800, 1200}, Fixed_Box}}, 100, 35.0f, 5.0f, 1.8f, 1, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.2f, 2.0f, {0, 250, 900, 1200}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 1, 0, No_Shot, 2.0f},
    {SP_3, {{1.3f, 2.0f, {0, 300, 900, 1250}, Fixed_Box}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_4, {{1.2f, 2.0f, {400, 200, 350, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 2.0f},
    {SP_5, {{1.2f, 2.0f, {350, 250, 450, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 1, 0, No_Shot, 2.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, No_Shot, 2.0f},
    {SP_7, {{1.6f, 2.6f, {400, 350, 400, Box_Base + 150}, 7}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 7, 2, 0, No_Shot, 5.0f},
    {SP_8, {{2.0f, 3.5f, {350, 200, 500, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 6.0f},
    {SP_9, {{1.2f, 2.5f, {300, 250, 350, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 15, 1, 0, No_Shot, 5.0f},
    {SP_10, {{1.2f, 2.0f, {0, 250, 850, 1200}, Fixed_Box}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 3.0f},
    {O_D_1, {{0.3f, 1.0f, {450, 350, 500, Box_Base + 200}, 8}}, 200, 45.0f, 7.0f, 2.0f, 2, 1, 6, 2, 0, No_Shot, 3.0f},
};

// Character 13: dashing strikes, jumping kicks, a repeated two-hit strike, dashes through; gauge:
// an air dash.
const Move_Spec Specials_13[] = {
    {SP_1, {{1.2f, 2.0f, {300, 200, 350, Box_Base + 50}, 16}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_2, {{1.2f, 2.0f, {400, 250, 450, Box_Base + 150}, 15}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 13, 2, 0, No_Shot, 4.0f},
    {SP_3, {{2.6f, 3.8f, {350, 300, 300, Box_Base + 100}, 16}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 14, 0, 2, No_Shot, 4.0f},
    {SP_4, {{2.6f, 3.8f, {300, 350, 400, Box_Base + 50}, 15}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 14, 2, 2, No_Shot, 4.0f},
    {SP_5, {{1.9f, 2.0f, {400, 200, 500, Box_Base + 150}, 16}, {2.9f, 3.0f, {400, 200, 500, Box_Base + 150}, 15}}, 100, 20.0f, 2.0f, 1.4f, 2, 0, 13, 1, 2, No_Shot, 5.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 3, 0, No_Shot, 4.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 3, 0, No_Shot, 4.0f},
    {O_D_1, {{0.95f, 1.0f, {500, 300, 600, Box_Base + 250}, 15}}, 150, 65.0f, 5.0f, 1.5f, 2, 1, 1, 2, 1, No_Shot, 1.0f},
};

// Character 14: a dashing strike, a command throw, step-in strikes; gauge: a two-hit combination.
const Move_Spec Specials_14[] = {
    {SP_1, {{1.2f, 1.9f, {350, 350, 400, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 1, 0, 0, No_Shot, 4.0f},
    {SP_4, {{1.3f, 2.0f, {350, 300, 450, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 4.0f},
    {SP_5, {{1.3f, 2.0f, {300, 350, 300, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 14, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{0.95f, 1.05f, {400, 450, 700, Box_Base + 150}, 8}}, 300, 40.0f, 14.0f, 3.0f, 2, 1, 1, 2, 0, No_Shot, 5.0f},
};

// Character 15: dashing strikes, rising multi-hit leaps, a command throw; gauge: a four-strike
// rush.
const Move_Spec Specials_15[] = {
    {SP_1, {{2.2f, 2.9f, {400, 300, 450, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_2, {{2.2f, 2.9f, {350, 350, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 13, 2, 0, No_Shot, 4.0f},
    {SP_3, {{0.9f, 1.0f, {300, 200, 400, Box_Base + 50}, 7}}, 100, 20.0f, 3.0f, 1.4f, 0, 0, 13, 0, 1, No_Shot, 2.0f},
    {SP_4, {{0.9f, 1.0f, {400, 250, 500, Box_Base + 150}, 8}}, 100, 20.0f, 5.0f, 1.8f, 0, 0, 13, 2, 1, No_Shot, 2.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 5, 1, 0, No_Shot, 3.0f},
    {O_D_1, {{1.9f, 2.0f, {450, 400, 800, Box_Base + 200}, 8}}, 250, 30.0f, 12.0f, 2.5f, 2, 0, 1, 2, 0, No_Shot, 4.0f},
};

// Character 16: a projectile, the growth switch; gauge: a rising volley, the growth, the grown
// form's armoured rush.
const Move_Spec Specials_16[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 3.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0, No_Shot, 6.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 10, 3.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, No_Shot, 7.0f},
    {O_D_3, {{1.0f, 1.0f, {400, 450, 800, Box_Base + 150}, 8}}, 300, 70.0f, 11.0f, 3.0f, 2, 1, 0, 0, 0, No_Shot, 1.0f},
};

// Character 17: a ball drop, bat swings; gauge: a full swing.
const Move_Spec Specials_17[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 2, 0, 1.0f},
    {SP_2, {{1.4f, 2.6f, {300, 250, 400, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 14, 0, 2, No_Shot, 4.0f},
    {SP_3, {{1.4f, 2.6f, {400, 300, 500, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 1, 2, No_Shot, 4.0f},
    {SP_4, {{1.4f, 2.6f, {350, 350, 350, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 2, 2, No_Shot, 4.0f},
    {O_D_1, {{1.2f, 1.9f, {400, 300, 500, Box_Base + 150}, 8}}, 150, 55.0f, 8.0f, 1.5f, 2, 1, 1, 2, 0, No_Shot, 3.0f},
};

// Character 18: a status projectile, leaping dives; gauge: a swinging rush.
const Move_Spec Specials_18[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_2, {{1.9f, 2.0f, {350, 200, 450, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 2.0f},
    {SP_3, {{1.9f, 2.0f, {400, 200, 450, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 1, 0, No_Shot, 2.0f},
    {SP_4, {{1.9f, 2.0f, {350, 250, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 14, 2, 0, No_Shot, 2.0f},
    {O_D_1, {{0.9f, 2.0f, {450, 450, 600, Box_Base + 200}, 8}}, 300, 30.0f, 6.0f, 3.0f, 2, 0, 1, 2, 0, No_Shot, 2.0f},
};

// Character 19: dashing strikes, hop-back strikes, air dashes, a flying two-hit kick; gauge: a
// rising rush, a steered projectile.
const Move_Spec Specials_19[] = {
    {SP_1, {{1.2f, 1.9f, {400, 250, 300, Box_Base + 150}, 16}}, 100, 35.0f, 5.0f, 1.8f, 1, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.2f, 1.9f, {350, 300, 400, Box_Base + 100}, 15}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_3, {{1.5f, 2.5f, {300, 350, 500, Box_Base + 50}, 16}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 14, 0, 0, No_Shot, 5.0f},
    {SP_4, {{1.5f, 2.5f, {400, 200, 350, Box_Base + 150}, 15}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 2, 0, No_Shot, 5.0f},
    {SP_5, {{2.0f, 2.0f, {350, 250, 450, Box_Base + 100}, 16}}, 100, 35.0f, 3.0f, 1.4f, 0, 1, 14, 0, 1, No_Shot, 3.0f},
    {SP_6, {{2.0f, 2.0f, {300, 300, 300, Box_Base + 50}, 15}}, 100, 40.0f, 3.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 3.0f},
    {SP_7, {{2.0f, 3.0f, {400, 350, 400, Box_Base + 150}, 16}, {3.1f, 4.0f, {400, 350, 400, Box_Base + 150}, 15}}, 100, 20.0f, 5.0f, 1.8f, 2, 1, 6, 1, 0, No_Shot, 6.0f},
    {O_D_1, {{1.8f, 2.0f, {400, 300, 250, 350}, 15}, {2.9f, 3.0f, {400, 300, 250, 350}, 16}, {3.9f, 4.0f, {400, 300, 250, 350}, 15}}, 150, 35.0f, 5.0f, 1.5f, 2, 1, 7, 2, 0, No_Shot, 5.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, 0, 3.0f},
};

// Character 20: repeated punches, air dives, heavy strikes, a pass-through dash, a paused strike;
// gauge: a strike, a leaping strike.
const Move_Spec Specials_20[] = {
    {SP_1, {{0.5f, 1.0f, {300, 200, 350, Box_Base + 50}, 7}}, 100, 20.0f, 3.0f, 1.4f, 2, 0, 13, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.0f, 1.0f, {400, 250, 450, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 0, 1, 13, 1, 1, No_Shot, 1.0f},
    {SP_3, {{1.0f, 1.0f, {350, 300, 300, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 0, 1, 13, 2, 1, No_Shot, 1.0f},
    {SP_4, {{0.5f, 1.0f, {300, 350, 400, Box_Base + 50}, 8}}, 100, 20.0f, 4.0f, 1.6f, 2, 0, 13, 2, 0, No_Shot, 3.0f},
    {SP_5, {{1.6f, 3.0f, {400, 200, 500, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 7, 0, 0, No_Shot, 6.0f},
    {SP_6, {{1.2f, 2.5f, {350, 250, 350, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 2, 0, No_Shot, 5.0f},
    {SP_7, {{2.2f, 2.9f, {300, 300, 450, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 14, 1, 0, No_Shot, 3.0f},
    {SP_8, {{1.6f, 3.0f, {400, 350, 300, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 1, 1, 7, 2, 0, No_Shot, 6.0f},
    {O_D_1, {{1.2f, 1.9f, {400, 350, 800, Box_Base + 150}, 8}}, 200, 70.0f, 13.0f, 2.0f, 2, 1, 1, 2, 0, No_Shot, 2.0f},
    {O_D_2, {{1.2f, 2.0f, {500, 400, 500, Box_Base + 250}, 7}}, 250, 65.0f, 8.0f, 2.5f, 2, 1, 6, 0, 1, No_Shot, 3.0f},
};

// Character 21: a dash, a command throw, rising and jumping attacks, long jumps, an air dive; no
// gauge move.
const Move_Spec Specials_21[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0, No_Shot, 4.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 3, 2, 0, No_Shot, 7.0f},
    {SP_4, {{1.2f, 1.9f, {350, 300, 450, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_5, {{1.2f, 1.9f, {300, 350, 300, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 13, 2, 0, No_Shot, 4.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, No_Shot, 2.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, No_Shot, 2.0f},
    {SP_8, {{1.2f, 2.8f, {300, 300, 350, Box_Base + 50}, 8}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 0, 2, 0, No_Shot, 3.0f},
};

// Character 22: the back throw, projectiles, rising slashes, a jumping kick, jumping grabs; gauge:
// a double slash, a large projectile.
const Move_Spec Specials_22[] = {
    {S_ATT_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0, No_Shot, 2.0f},
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 11, 0, 0, 0, 4.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 11, 2, 0, 0, 4.0f},
    {SP_3, {{1.6f, 2.6f, {300, 200, 400, Box_Base + 50}, 22}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 9, 0, 0, No_Shot, 5.0f},
    {SP_4, {{1.6f, 2.8f, {400, 250, 500, Box_Base + 150}, 22}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 9, 2, 0, No_Shot, 5.0f},
    {SP_5, {{1.5f, 3.0f, {350, 300, 350, Box_Base + 100}, 22}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 16, 1, 0, No_Shot, 5.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 6, 0, 0, No_Shot, 6.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 6, 1, 0, No_Shot, 6.0f},
    {SP_8, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 6, 2, 0, No_Shot, 6.0f},
    {O_D_1, {{1.6f, 2.8f, {500, 450, 500, Box_Base + 250}, 22}}, 300, 65.0f, 9.0f, 3.0f, 2, 1, 1, 2, 0, No_Shot, 5.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 2, 1, 4.0f},
};

// Character 23: two stances with follow-up lunges, rising uppercuts, an air two-hit; gauge: a
// rising rush.
const Move_Spec Specials_23[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 3, 0, No_Shot, 1.0f},
    {SP_2, {{1.2f, 2.0f, {400, 300, 350, Box_Base + 150}, 15}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 0, 0, 0, No_Shot, 3.0f},
    {SP_3, {{1.2f, 2.0f, {350, 350, 450, Box_Base + 100}, 16}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 0, 0, 0, No_Shot, 3.0f},
    {SP_4, {{1.2f, 2.0f, {300, 200, 300, Box_Base + 50}, 15}}, 100, 40.0f, 3.0f, 1.4f, 1, 1, 0, 0, 0, No_Shot, 3.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 3, 0, No_Shot, 1.0f},
    {SP_6, {{1.2f, 2.0f, {350, 300, 500, Box_Base + 100}, 15}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 0, 0, 0, No_Shot, 3.0f},
    {SP_7, {{1.2f, 2.0f, {300, 350, 350, Box_Base + 50}, 16}, {4.6f, 5.0f, {300, 350, 350, Box_Base + 50}, 15}}, 100, 20.0f, 4.0f, 1.6f, 2, 1, 0, 0, 0, No_Shot, 6.0f},
    {SP_8, {{1.2f, 2.0f, {400, 200, 450, Box_Base + 150}, 15}, {4.9f, 5.0f, {400, 200, 450, Box_Base + 150}, 16}}, 100, 20.0f, 2.0f, 1.4f, 2, 1, 0, 0, 0, No_Shot, 6.0f},
    {SP_9, {{0.9f, 1.0f, {350, 250, 300, Box_Base + 100}, 16}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 7, 0, 0, No_Shot, 3.0f},
    {SP_10, {{0.9f, 1.0f, {300, 300, 400, Box_Base + 50}, 15}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 7, 2, 0, No_Shot, 3.0f},
    {SP_11, {{0.6f, 1.0f, {400, 350, 500, Box_Base + 150}, 16}, {1.9f, 2.1f, {400, 350, 500, Box_Base + 150}, 15}}, 100, 20.0f, 5.0f, 1.8f, 0, 1, 14, 2, 1, No_Shot, 3.0f},
    {O_D_1, {{0.6f, 1.0f, {400, 400, 600, Box_Base + 150}, 15}}, 250, 40.0f, 7.0f, 2.5f, 2, 1, 3, 2, 0, No_Shot, 3.0f},
};

// Character 24: dashing strikes, an anti-air catch; gauge: a strike and a held pose.
const Move_Spec Specials_24[] = {
    {SP_1, {{1.2f, 1.9f, {350, 200, 300, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_2, {{1.2f, 1.9f, {300, 250, 400, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 2, 0, No_Shot, 4.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 7, 0, 0, No_Shot, 5.0f},
    {O_D_1, {{1.2f, 1.9f, {450, 350, 700, Box_Base + 200}, 8}}, 200, 60.0f, 5.0f, 2.0f, 2, 1, 1, 2, 0, No_Shot, 4.0f},
};

// Character 25: a charged blast, a lob, a short blast; gauge: a command grab ended by an
// explosion.
const Move_Spec Specials_25[] = {
    {SP_1, {{1.0f, 1.8f, {400, 350, 350, Box_Base + 150}, 7}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 11, 2, 0, No_Shot, 4.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, 1, 3.0f},
    {SP_3, {{1.2f, 1.9f, {300, 250, 300, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 13, 0, 0, No_Shot, 2.0f},
    {O_D_1, {{3.0f, 3.5f, {500, 300, 800, Box_Base + 250}, 8}}, 150, 80.0f, 14.0f, 1.5f, 2, 1, 3, 2, 0, No_Shot, 5.0f},
};

// Character 26: multi-hit rushes, dashing attacks with a chain stance, a jumping attack; gauge: a
// rising flurry.
const Move_Spec Specials_26[] = {
    {SP_1, {{1.0f, 1.0f, {300, 300, 400, Box_Base + 50}, 7}}, 100, 20.0f, 3.0f, 1.4f, 2, 0, 14, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.0f, 1.0f, {400, 350, 500, Box_Base + 150}, 8}}, 100, 20.0f, 5.0f, 1.8f, 2, 0, 14, 2, 0, No_Shot, 2.0f},
    {SP_3, {{1.4f, 2.6f, {350, 200, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_4, {{1.4f, 2.6f, {300, 250, 450, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 2, 0, No_Shot, 5.0f},
    {SP_5, {{1.0f, 2.0f, {400, 300, 300, Box_Base + 150}, 7}, {2.9f, 3.0f, {400, 300, 300, Box_Base + 150}, 8}}, 100, 20.0f, 2.0f, 1.4f, 1, 1, 13, 1, 0, No_Shot, 4.0f},
    {O_D_1, {{2.0f, 2.0f, {400, 450, 900, Box_Base + 150}, 8}}, 300, 30.0f, 12.0f, 3.0f, 2, 0, 1, 2, 0, No_Shot, 5.0f},
};

// Character 27: two stances: projectiles, leaps, blasts, dashing strikes, a command grab; gauge: a
// rising multi-hit, a run-through, a dive, a rush, a beam.
const Move_Spec Specials_27[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, 0, 2.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 2.0f},
    {SP_4, {{1.4f, 2.8f, {350, 200, 500, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 7, 1, 2, No_Shot, 4.0f},
    {SP_5, {{1.5f, 3.5f, {300, 250, 350, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 0, 1, 14, 2, 1, No_Shot, 6.0f},
    {SP_6, {{0.5f, 1.0f, {400, 300, 450, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 15, 1, 0, No_Shot, 3.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 0, 0, 5, 2.0f},
    {SP_8, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, 5, 2.0f},
    {SP_9, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, 5, 2.0f},
    {SP_10, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 5, 3, 0, No_Shot, 3.0f},
    {SP_11, {{0.5f, 1.0f, {0, 200, 750, 1150}, Fixed_Box}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 0, 0, No_Shot, 1.0f},
    {SP_12, {{0.5f, 1.0f, {0, 200, 800, 1150}, Fixed_Box}, {1.4f, 2.0f, {0, 200, 800, 1150}, Fixed_Box}}, 100, 20.0f, 2.0f, 1.4f, 1, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_13, {{2.2f, 2.9f, {0, 250, 900, 1200}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 15, 2, 0, No_Shot, 4.0f},
    {SP_14, {{1.5f, 3.0f, {300, 300, 500, Box_Base + 50}, 8}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 4.0f},
    {SP_15, {{1.5f, 3.0f, {400, 350, 350, Box_Base + 150}, 7}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 14, 1, 0, No_Shot, 4.0f},
    {SP_16, {{1.5f, 3.0f, {350, 200, 450, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 2, 0, No_Shot, 4.0f},
    {SP_17, {{1.0f, 1.0f, {300, 250, 300, Box_Base + 50}, 7}, {2.0f, 2.0f, {300, 250, 300, Box_Base + 50}, 8}, {3.0f, 3.0f, {300, 250, 300, Box_Base + 50}, 7}}, 100, 20.0f, 4.0f, 1.6f, 1, 0, 5, 1, 0, No_Shot, 6.0f},
    {SP_19, {{1.2f, 2.0f, {0, 300, 700, 1100}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 6, 0, 0, No_Shot, 4.0f},
    {SP_20, {{1.2f, 2.0f, {0, 300, 800, 1100}, Fixed_Box}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 6, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{1.4f, 2.6f, {450, 400, 500, Box_Base + 200}, 8}}, 250, 75.0f, 10.0f, 2.5f, 2, 1, 3, 2, 0, No_Shot, 10.0f},
    {O_D_3, {{2.2f, 3.0f, {500, 300, 900, Box_Base + 250}, 8}}, 150, 65.0f, 11.0f, 1.5f, 2, 1, 1, 0, 0, No_Shot, 4.0f},
    {O_D_4, {{0.6f, 1.0f, {450, 350, 600, Box_Base + 200}, 7}}, 200, 60.0f, 6.0f, 2.0f, 2, 1, 6, 2, 1, No_Shot, 1.0f},
    {O_D_5, {{1.0f, 1.0f, {400, 400, 800, Box_Base + 150}, 8}}, 250, 55.0f, 12.0f, 2.5f, 2, 1, 1, 2, 0, No_Shot, 1.0f},
    {O_D_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, No_Shot, 4.0f},
};

// Character 28: dashing strikes, rising and falling attacks, a body attack; gauge: a flurry, a
// projectile.
const Move_Spec Specials_28[] = {
    {SP_1, {{1.4f, 2.6f, {400, 200, 500, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 4.0f},
    {SP_2, {{1.4f, 2.6f, {350, 250, 350, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 1, 0, No_Shot, 4.0f},
    {SP_3, {{0.9f, 1.0f, {300, 300, 450, Box_Base + 50}, 7}, {2.6f, 3.0f, {300, 300, 450, Box_Base + 50}, 8}}, 100, 20.0f, 3.0f, 1.4f, 2, 1, 7, 1, 0, No_Shot, 4.0f},
    {SP_4, {{1.1f, 2.0f, {400, 350, 300, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 0, 1, 13, 2, 1, No_Shot, 4.0f},
    {SP_6, {{2.2f, 3.5f, {300, 250, 500, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 5, 2, 0, No_Shot, 6.0f},
    {O_D_1, {{1.9f, 2.05f, {500, 350, 600, Box_Base + 250}, 8}}, 200, 30.0f, 8.0f, 2.0f, 2, 0, 1, 2, 0, No_Shot, 4.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, 0, 4.0f},
};

// Character 29: an armoured charge, an invulnerable lunge; gauge: a held charge released as a
// projectile.
const Move_Spec Specials_29[] = {
    {SP_1, {{0.9f, 1.0f, {300, 350, 300, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 13, 2, 0, No_Shot, 1.0f},
    {SP_2, {{1.4f, 2.8f, {400, 200, 400, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 7, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{1.5f, 2.8f, {400, 300, 700, Box_Base + 150}, 8}}, 150, 70.0f, 6.0f, 1.5f, 2, 1, 1, 2, 0, No_Shot, 4.0f},
};

// Character 30: an armoured strike, a quick strike; gauge: the time stop.
const Move_Spec Specials_30[] = {
    {SP_1, {{1.2f, 2.0f, {350, 300, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_2, {{1.2f, 1.9f, {300, 350, 450, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 14, 2, 0, No_Shot, 3.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, No_Shot, 1.0f},
};

// Character 31: dashing strikes, a quick strike, absorbing stances, a blast, a two-hit strike;
// gauge: a twin shot.
const Move_Spec Specials_31[] = {
    {SP_1, {{1.2f, 1.9f, {400, 250, 400, Box_Base + 150}, 7}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.2f, 1.9f, {350, 300, 500, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_3, {{0.5f, 1.0f, {300, 350, 350, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 0, 0, 0, No_Shot, 2.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, No_Shot, 3.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, 3, 4.0f},
    {SP_6, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 1, 0, No_Shot, 3.0f},
    {SP_7, {{0.6f, 1.0f, {400, 350, 500, Box_Base + 150}, 7}, {2.5f, 3.0f, {400, 350, 500, Box_Base + 150}, 8}}, 100, 20.0f, 5.0f, 1.8f, 2, 1, 16, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 0, 3.0f},
};

// Character 32: the fourth normals, an uppercut, rushes with fixed hit times, jumping attacks,
// ground strikes, airborne charges, a dashing strike; gauge: a rush, a rising charge.
const Move_Spec Specials_32[] = {
    {S_ATT_4, {{0.0f, 0.0f, {300, 200, 300, Box_Base + 100}, 8}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0, 0, 0, 0, No_Shot, 2.0f},
    {D_ATT_4, {{0.0f, 0.0f, {300, 100, 350, Box_Base + 50}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0, 0, 0, 0, No_Shot, 0.0f},
    {J_ATT_4, {{0.0f, 0.0f, {300, 300, 300, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0, 0, 0, 0, No_Shot, 0.0f},
    {SP_1, {{1.2f, 2.0f, {300, 200, 450, Box_Base + 50}, 7}}, 100, 20.0f, 3.0f, 1.4f, 2, 0, 7, 1, 0, No_Shot, 4.0f},
    {SP_2, {{0.0f, 0.0f, {0, 300, 650, 1150}, Fixed_Box}}, 100, 35.0f, 5.0f, 1.8f, 1, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_3, {{0.0f, 0.0f, {0, 300, 700, 1150}, Fixed_Box}, {2.9f, 3.0f, {0, 300, 700, 1150}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 1, 0, No_Shot, 4.0f},
    {SP_4, {{0.0f, 0.0f, {0, 300, 750, 1150}, Fixed_Box}, {2.9f, 3.0f, {0, 300, 750, 1150}, Fixed_Box}, {5.0f, 6.0f, {0, 300, 750, 1150}, Fixed_Box}}, 100, 20.0f, 4.0f, 1.6f, 2, 1, 13, 2, 0, No_Shot, 7.0f},
    {SP_5, {{1.5f, 3.0f, {400, 200, 350, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 3.0f},
    {SP_6, {{1.5f, 3.5f, {350, 250, 450, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 5.0f},
    {SP_7, {{1.5f, 3.5f, {300, 300, 300, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 1, 1, 14, 1, 0, No_Shot, 5.0f},
    {SP_8, {{1.5f, 3.5f, {400, 350, 400, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 14, 2, 0, No_Shot, 5.0f},
    {SP_9, {{1.0f, 1.9f, {350, 200, 500, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 16, 2, 0, No_Shot, 2.0f},
    {SP_10, {{0.5f, 1.0f, {300, 250, 350, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 15, 2, 0, No_Shot, 1.0f},
    {SP_11, {{1.8f, 2.0f, {400, 300, 450, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 11, 0, 2, No_Shot, 4.0f},
    {SP_12, {{1.8f, 2.0f, {350, 350, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 11, 2, 2, No_Shot, 4.0f},
    {SP_13, {{2.2f, 2.9f, {300, 200, 400, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 0, 1, 0, No_Shot, 3.0f},
    {O_D_1, {{1.0f, 1.0f, {400, 350, 500, Box_Base + 150}, 8}}, 200, 40.0f, 11.0f, 2.0f, 2, 1, 1, 2, 0, No_Shot, 1.0f},
    {O_D_2, {{1.9f, 2.0f, {500, 400, 700, Box_Base + 250}, 7}}, 250, 30.0f, 6.0f, 2.5f, 2, 0, 3, 0, 0, No_Shot, 6.0f},
};

// Character 33: counter stances; gauge: a double projectile.
const Move_Spec Specials_33[] = {
    {SP_1, {{1.4f, 2.6f, {350, 350, 500, Box_Base + 100}, 22}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 4.0f},
    {SP_2, {{1.4f, 2.6f, {300, 200, 350, Box_Base + 50}, 22}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 14, 1, 0, No_Shot, 4.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 1, 4.0f},
};

// Character 34: dashing strikes, jumping attacks, a strike played over two motions, projectiles;
// gauge: a charging strike, a volley.
const Move_Spec Specials_34[] = {
    {SP_1, {{1.4f, 2.6f, {400, 300, 300, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 1, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.4f, 2.6f, {350, 350, 400, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 3.0f},
    {SP_3, {{1.3f, 2.2f, {300, 200, 500, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 7, 0, 2, No_Shot, 3.0f},
    {SP_4, {{1.3f, 2.2f, {400, 250, 350, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 7, 2, 2, No_Shot, 3.0f},
    {SP_5, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, No_Shot, 2.0f},
    {SP_6, {{1.3f, 2.0f, {300, 350, 300, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 3, 1, 0, 0, 0, No_Shot, 2.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 11, 0, 0, 0, 3.0f},
    {SP_8, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 11, 2, 0, 0, 3.0f},
    {O_D_1, {{1.2f, 1.9f, {500, 450, 700, Box_Base + 250}, 8}}, 300, 80.0f, 7.0f, 3.0f, 2, 1, 1, 2, 0, No_Shot, 4.0f},
    {O_D_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 1, 0, 10, 3.0f},
};

// Character 36: charging rushes (the fight set-up rewrites them by difficulty), homing bolts;
// gauge: a long held hit.
const Move_Spec Specials_36[] = {
    {SP_1, {{0.9f, 1.0f, {800, 450, 500, 350}, 0}}, 100, 30.0f, 3.0f, 1.6f, 2, 1, 13, 0, 2, No_Shot, 2.0f},
    {SP_2, {{0.9f, 1.0f, {800, 450, 500, 350}, 0}}, 100, 30.0f, 3.0f, 1.6f, 2, 1, 13, 1, 2, No_Shot, 2.0f},
    {SP_3, {{0.9f, 1.0f, {800, 450, 500, 350}, 0}}, 100, 30.0f, 3.0f, 1.6f, 2, 1, 13, 2, 2, No_Shot, 2.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, 1, 1.0f},
    {O_D_1, {{0.9f, 2.8f, {300, 850, 3000, 950}, 1}}, 20, 20.0f, 3.0f, 5.0f, 2, 0, 1, 2, 0, No_Shot, 3.0f},
};

// Character 37: beams, vanishing strikes; gauge: a large beam.
const Move_Spec Specials_37[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 2, 0, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 2, 0, 2.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 2, 0, 2.0f},
    {SP_4, {{1.2f, 2.0f, {400, 300, 500, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 0, 2, No_Shot, 3.0f},
    {SP_5, {{2.0f, 2.0f, {350, 350, 350, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 14, 1, 2, No_Shot, 3.0f},
    {SP_6, {{1.2f, 2.0f, {300, 200, 450, Box_Base + 50}, 8}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 14, 2, 2, No_Shot, 3.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 2, 0, 1, 1.0f},
};

// Character 38: armoured rushes, parry stances, jumping attacks, a low strike, a catching stance,
// projectiles; gauge: double strikes.
const Move_Spec Specials_38[] = {
    {SP_1, {{1.2f, 1.9f, {0, 250, 750, 1200}, Fixed_Box}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.2f, 1.9f, {0, 250, 850, 1200}, Fixed_Box}}, 100, 35.0f, 5.0f, 1.8f, 2, 1, 13, 1, 0, No_Shot, 2.0f},
    {SP_3, {{1.2f, 2.0f, {0, 250, 950, 1200}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_4, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 14, 0, 0, No_Shot, 2.0f},
    {SP_5, {{1.2f, 2.0f, {400, 300, 400, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 1, 0, No_Shot, 2.0f},
    {SP_7, {{1.6f, 2.6f, {300, 200, 350, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 7, 2, 0, No_Shot, 5.0f},
    {SP_8, {{1.5f, 3.5f, {400, 250, 450, Box_Base + 150}, 8}}, 100, 35.0f, 5.0f, 1.8f, 0, 1, 14, 2, 1, No_Shot, 6.0f},
    {SP_9, {{1.2f, 2.5f, {350, 300, 300, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 15, 1, 0, No_Shot, 5.0f},
    {SP_10, {{1.2f, 1.9f, {300, 350, 400, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_11, {{0.3f, 1.0f, {400, 200, 500, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 3.0f},
    {SP_12, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 14, 2, 0, No_Shot, 4.0f},
    {SP_13, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 0, 0, 2, 4.0f},
    {SP_14, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 1, 1, 0, 2, 4.0f},
    {O_D_1, {{1.5f, 2.0f, {400, 450, 600, Box_Base + 150}, 8}, {3.5f, 4.0f, {400, 450, 600, Box_Base + 150}, 7}}, 300, 30.0f, 10.0f, 3.0f, 2, 0, 1, 2, 0, No_Shot, 5.0f},
};

// Character 39: floor projectiles, air kicks, air shots; gauge: a rush with a wave.
const Move_Spec Specials_39[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 3.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, 0, 3.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 3.0f},
    {SP_4, {{1.2f, 1.9f, {350, 200, 350, Box_Base + 100}, 15}}, 100, 35.0f, 3.0f, 1.4f, 0, 1, 14, 0, 1, No_Shot, 2.0f},
    {SP_5, {{1.2f, 1.9f, {300, 250, 450, Box_Base + 50}, 16}}, 100, 40.0f, 4.0f, 1.6f, 0, 1, 14, 1, 1, No_Shot, 2.0f},
    {SP_6, {{2.0f, 3.0f, {400, 300, 300, Box_Base + 150}, 15}}, 100, 35.0f, 2.0f, 1.4f, 0, 1, 14, 2, 1, No_Shot, 3.0f},
    {SP_7, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 1, 2, 3.0f},
    {SP_8, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 1, 2, 3.0f},
    {SP_9, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 1, 2, 3.0f},
    {O_D_1, {{1.0f, 2.0f, {450, 400, 700, Box_Base + 200}, 15}}, 250, 30.0f, 8.0f, 2.5f, 2, 0, 1, 2, 0, No_Shot, 4.0f},
};

// Character 40: multi-hit strikes, an aimed dive, a steered drop; gauge: an advancing strike.
const Move_Spec Specials_40[] = {
    {SP_1, {{1.2f, 2.0f, {400, 200, 350, Box_Base + 150}, 16}}, 100, 20.0f, 2.0f, 1.4f, 2, 0, 13, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.2f, 2.0f, {350, 250, 450, Box_Base + 100}, 15}}, 100, 20.0f, 3.0f, 1.4f, 2, 0, 13, 1, 0, No_Shot, 2.0f},
    {SP_3, {{1.0f, 2.0f, {300, 300, 300, Box_Base + 50}, 16}}, 100, 40.0f, 3.0f, 1.4f, 1, 1, 14, 2, 2, No_Shot, 2.0f},
    {SP_4, {{1.1f, 2.0f, {400, 350, 400, Box_Base + 150}, 15}}, 100, 35.0f, 5.0f, 1.8f, 0, 1, 13, 2, 1, No_Shot, 4.0f},
    {O_D_1, {{2.2f, 2.9f, {450, 300, 600, Box_Base + 200}, 15}}, 150, 75.0f, 10.0f, 1.5f, 2, 1, 1, 2, 0, No_Shot, 5.0f},
};

// Character 41: jumping attacks, ground strikes, a heavy strike; gauge: a slow strike, a drop.
const Move_Spec Specials_41[] = {
    {SP_1, {{1.2f, 2.0f, {300, 350, 400, Box_Base + 50}, 7}}, 100, 40.0f, 4.0f, 1.6f, 2, 1, 7, 0, 0, No_Shot, 3.0f},
    {SP_2, {{1.2f, 2.0f, {400, 200, 500, Box_Base + 150}, 8}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 7, 2, 0, No_Shot, 3.0f},
    {SP_3, {{1.2f, 1.9f, {0, 300, 700, 1200}, Fixed_Box}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_4, {{1.2f, 1.9f, {0, 200, 800, 1100}, Fixed_Box}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_5, {{1.2f, 1.9f, {400, 350, 300, Box_Base + 150}, 7}}, 100, 35.0f, 5.0f, 1.8f, 1, 1, 13, 1, 0, No_Shot, 2.0f},
    {O_D_1, {{0.4f, 1.0f, {500, 450, 700, Box_Base + 250}, 8}}, 300, 50.0f, 8.0f, 3.0f, 2, 1, 1, 2, 0, No_Shot, 2.0f},
    {O_D_2, {{1.0f, 2.0f, {450, 300, 900, Box_Base + 200}, 7}}, 150, 45.0f, 14.0f, 1.5f, 2, 1, 6, 2, 1, No_Shot, 2.0f},
};

// Character 42: dashing strikes, catching grabs; gauge: a ten-stage command grab.
const Move_Spec Specials_42[] = {
    {SP_1, {{1.2f, 1.9f, {350, 300, 450, Box_Base + 100}, 7}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 13, 0, 0, No_Shot, 2.0f},
    {SP_2, {{1.2f, 1.9f, {300, 350, 300, Box_Base + 50}, 8}}, 100, 40.0f, 4.0f, 1.6f, 1, 1, 13, 1, 0, No_Shot, 2.0f},
    {SP_3, {{1.2f, 1.9f, {400, 200, 400, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 13, 2, 0, No_Shot, 2.0f},
    {SP_4, {{0.0f, 0.0f, {350, 250, 500, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 2, 1, 6, 0, 0, No_Shot, 4.0f},
    {SP_5, {{0.0f, 0.0f, {300, 300, 350, Box_Base + 50}, 7}}, 100, 40.0f, 3.0f, 1.4f, 2, 1, 6, 1, 0, No_Shot, 4.0f},
    {O_D_1, {{}}, 0, 0.0f, 0.0f, 1.4f, 0, 0, 1, 2, 0, No_Shot, 9.0f},
};

// Character 43: projectile throws; no gauge move.
const Move_Spec Specials_43[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 2.0f},
};

// Character 44: blasts from a supply of charges, the reload, jumping attacks; gauge: an advance
// with a volley.
const Move_Spec Specials_44[] = {
    {SP_1, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 0, 0, 0, 2.0f},
    {SP_2, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 1, 0, 0, 2.0f},
    {SP_3, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 2, 0, 0, 2.0f},
    {SP_4, {{}}, 0, 0.0f, 0.0f, 0, 0, 0, 13, 3, 0, No_Shot, 3.0f},
    {SP_5, {{1.2f, 2.0f, {400, 200, 450, Box_Base + 150}, 7}}, 100, 35.0f, 2.0f, 1.4f, 2, 1, 14, 0, 0, No_Shot, 4.0f},
    {SP_6, {{1.2f, 2.0f, {350, 250, 300, Box_Base + 100}, 8}}, 100, 35.0f, 3.0f, 1.4f, 1, 1, 14, 2, 0, No_Shot, 4.0f},
    {O_D_1, {{1.4f, 2.6f, {500, 300, 500, Box_Base + 250}, 8}}, 150, 65.0f, 13.0f, 1.5f, 2, 1, 1, 2, 0, No_Shot, 6.0f},
};

}  // namespace

// Turns a character number into a view of that character's table: a pointer to its first Move_Spec
// and the number of rows. Nothing is copied or allocated. The tables are constants with static
// storage, so the pointer stays valid for the whole run and the caller must neither free it nor
// write through it. They sit in an unnamed namespace, which makes this function the way other
// source files reach them. A number without a table gives a null pointer with count 0, so a caller
// should walk the rows by the count and not test the first row beforehand.
Move_List Special_Moves(int char_no)
{
    // The numbers have a gap at 35, so the tables are picked by explicit cases rather than by
    // indexing an array of tables. A new character needs both a table above and a case here;
    // without the case its number falls to the default and the character has no special moves. The
    // row count comes from std::size on the array itself, so adding or removing a row needs no
    // change here.
    switch (char_no) {
    // Seven rows. SP_3, SP_4, SP_6 and O_D_1 have empty windows and damage 0 but still carry knock
    // 1.4, unlike the empty projectile rows of later tables, where knock is 0. SP_3 and SP_4 share
    // command 3 and differ by button, 2 against 0. Times are points in the motion: SP_1 hits from
    // 1.65 to 1.95 of a motion that runs to 3.0.
    case 0: return {Specials_00, int(std::size(Specials_00))};
    // Eight rows. SP_1 to SP_6 are a grid of commands 13 and 14 with buttons 0, 1 and 2, all in
    // posture 2 and all with the window 1.2 to 2.6. SP_7 and O_D_1 use posture 0. The gauge row
    // trades damage for chip: 30 and 14, where SP_1 has 40 and 3, and its window is the longest
    // here, from 1.0 to 3.0.
    case 1: return {Specials_01, int(std::size(Specials_01))};
    // Six rows. SP_1, SP_2 and SP_3 are the same stance row on buttons 0, 1 and 2 of command 14:
    // no window, no damage and no knock. The hits of this character lie in SP_4, SP_5 and O_D_1.
    // The gauge row stores a single window, 0.6 to 1.0, with damage 30, so those values describe
    // one strike and not the sum of the rush.
    case 2: return {Specials_02, int(std::size(Specials_02))};
    // Thirteen rows, with SP_10 following SP_8 because no row has the action SP_9. SP_2 and SP_3
    // share command 13 and button 2 and are told apart by posture, 0 against 1. SP_11 and SP_12
    // are equal in command, button and posture, so the action is what separates them. SP_4 has two
    // windows, 0.9 to 1.0 on bone 8 and 1.95 to 2.05 on bone 7, under one damage value of 20. The
    // window of O_D_1 starts and ends at 1.0, which is also the end of its motion.
    case 3: return {Specials_03, int(std::size(Specials_03))};
    // Five rows. SP_2 and O_D_1 both hit from 1.8 to 2.0 in a motion that ends at 2.0, so there is
    // no room to move these windows later without a longer motion. SP_1 starts and ends its window
    // at 2.0, a single point in a motion that goes on to 3.0. SP_4 has no window and names
    // projectile slot 2 instead.
    case 4: return {Specials_04, int(std::size(Specials_04))};
    // Four rows. SP_3 shows the difference between an empty window and one with zero times: its
    // times are 0.0, yet it keeps a box, bone 7 and damage 35, because the action arms the hit by
    // its own rule. SP_1 and SP_2 have nothing in the window at all, since their hit belongs to
    // the projectile in slot 0.
    case 5: return {Specials_05, int(std::size(Specials_05))};
    // Nine rows. SP_5, SP_6 and SP_7 have neither a window nor a projectile and differ by button
    // alone, 0, 1 and 2 on command 14. The two gauge rows share command 1 but differ in both
    // button and posture, and they use slots 1 and 10. Slot numbers therefore need not follow one
    // another, and a slot should not be taken as a row index.
    case 6: return {Specials_06, int(std::size(Specials_06))};
    // Three rows. SP_1 and SP_2 use the same slot 0 and the same motion end 3.0, so the button, 0
    // or 2, is what sets them apart. O_D_1 hits from 2.8 to 3.1, a stretch of 0.3 a little past
    // the middle of a motion that ends at 5.0, with hit-stop 300 and launch 0.
    case 7: return {Specials_07, int(std::size(Specials_07))};
    // Seven rows drawing on three projectile slots: slot 0 for SP_2, slot 1 shared by SP_3, SP_4
    // and SP_5, and slot 2 for O_D_1. A change to slot 1 therefore touches three moves at once.
    // Both gauge rows use button 2; command and posture separate them, 6 with posture 1 for O_D_1
    // and 1 with posture 0 for O_D_2.
    case 8: return {Specials_08, int(std::size(Specials_08))};
    // Six rows. Buttons and slots run in opposite order on command 13: SP_1 takes button 2 with
    // slot 0, SP_2 takes button 0 with slot 1. SP_3, SP_4 and SP_5 share slot 2. The times of
    // O_D_1 are zero, but its box, bone 8, damage 30 and hit-stop 150 are still the values to
    // tune; the zeros are not a sign of an unused row.
    case 9: return {Specials_09, int(std::size(Specials_09))};
    // Eleven rows, the last three being gauge moves. Every hit in this table is tied to bone 22,
    // so the boxes follow the weapon and not a hand or foot. O_D_1 is the one row without a window
    // and uses slot 1. O_D_3 opens from 0.9 to 1.1 in a motion that runs to 8.0, so its stored
    // window covers 0.2 of it.
    case 10: return {Specials_10, int(std::size(Specials_10))};
    // Nine rows. Posture splits moves with the same input: SP_1 and SP_6 are both command 13 with
    // button 0, but posture 0 leads to slot 0 and posture 1 to slot 3. The gauge rows do the same
    // with slots 1 and 4. SP_3 has three windows, 0.9 to 1.0, 2.9 to 3.0 and 4.9 to 5.0, on bones
    // 7, 8 and 7, and a single damage value of 20 for the row.
    case 11: return {Specials_11, int(std::size(Specials_11))};
    // Eleven rows. SP_1, SP_2, SP_3 and SP_10 hold Fixed_Box where other rows hold a bone number,
    // and their boxes begin with 0, so their box numbers are not interchangeable with those of the
    // bone rows. SP_1 and SP_10 have the same command, button and posture, 13, 0 and 0, so a
    // search by input alone would stop at SP_1. SP_6 and SP_8 share command 14 and button 2 and
    // differ by posture.
    case 12: return {Specials_12, int(std::size(Specials_12))};
    // Eight rows. SP_6 and SP_7 use button 3, on commands 13 and 14, and have no window. SP_5 hits
    // twice, from 1.9 to 2.0 on bone 16 and from 2.9 to 3.0 on bone 15, with damage 20 where the
    // single-window SP rows have 35 or 40. The window of O_D_1 is short and late: 0.95 to 1.0 in a
    // motion that ends at 1.0.
    case 13: return {Specials_13, int(std::size(Specials_13))};
    // Five rows without an SP_3, so the third row is SP_4. A row's place in the table is not its
    // action number: index 2 gives SP_4 here, and code that wants a certain move has to compare
    // the action field. SP_2 and O_D_1 share command 1 and posture 0 and differ by button, 0
    // against 2.
    case 14: return {Specials_14, int(std::size(Specials_14))};
    // Six rows. Commands and buttons repeat across postures: SP_1 and SP_3 are both 13 with button
    // 0, SP_2 and SP_4 both 13 with button 2. In posture 0 they hit from 2.2 to 2.9 with damage 35
    // and launch 1; in posture 1 from 0.9 to 1.0 with damage 20 and launch 0. Reading the input
    // without the posture would mix the two pairs up.
    case 15: return {Specials_15, int(std::size(Specials_15))};
    // Five rows, going from SP_1 straight to SP_4. SP_4 and O_D_3 have 0 for command, button and
    // posture alike, so those three fields cannot tell them apart. O_D_1 names slot 10 while SP_1
    // uses slot 0. O_D_3 has a window that starts and ends at 1.0, the last point of its motion,
    // with damage 70 and hit-stop 300.
    case 16: return {Specials_16, int(std::size(Specials_16))};
    // Five rows. SP_2, SP_3 and SP_4 share the window 1.4 to 2.6 and posture 2 and take buttons 0,
    // 1 and 2 of command 14; bones 8, 7 and 8 and the boxes differ. A change of timing to one of
    // them breaks the match with the other two. SP_1 is also in posture 2, while O_D_1 needs
    // posture 0.
    case 17: return {Specials_17, int(std::size(Specials_17))};
    // Five rows. SP_2, SP_3 and SP_4 have the last 0.1 of their motion as the window, 1.9 to 2.0
    // with an end at 2.0. O_D_1 plays to the same end but opens at 0.9, so its window is 1.1 long,
    // eleven times as much. It pays for that with launch 0 and damage 30 against 35.
    case 18: return {Specials_18, int(std::size(Specials_18))};
    // Nine rows. Command 14 serves four moves: SP_3 and SP_4 in posture 0, SP_5 and SP_6 in
    // posture 1. The posture 1 pair has windows of a single point, 2.0 to 2.0. SP_7 has two
    // windows with a gap of 0.1 between 3.0 and 3.1, which keeps them two separate stretches on
    // bones 16 and 15. O_D_1 has three windows with the same box, whose last number is a plain 350
    // without Box_Base.
    case 19: return {Specials_19, int(std::size(Specials_19))};
    // Ten rows. SP_3 and SP_4 share command 13 and button 2: posture 1 gives a window at the
    // single point 1.0, posture 0 one from 0.5 to 1.0. SP_2 and SP_3 both have that point window
    // at the very end of a motion of 1.0. SP_5 and SP_8 have equal times, 1.6 to 3.0 of 6.0, and
    // differ by button, bone, box and strength.
    case 20: return {Specials_20, int(std::size(Specials_20))};
    // Seven rows, none with a gauge action, and no SP_3. A search for an O_D_n action here finds
    // nothing, so the caller must cope with a miss even when the list is not empty. SP_1, SP_2,
    // SP_6 and SP_7 have no window; of these SP_2 alone carries a knock of 1.4 and plays to 7.0.
    case 21: return {Specials_21, int(std::size(Specials_21))};
    // Eleven rows, and the first is S_ATT_4, not a special move, so the first row cannot be
    // assumed to be SP_1. That row has no window, damage or command of its own. The four rows with
    // a window, SP_3, SP_4, SP_5 and O_D_1, are tied to bone 22. SP_6, SP_7 and SP_8 are alike
    // except for buttons 0, 1 and 2 and carry knock 1.4 without a hit.
    case 22: return {Specials_22, int(std::size(Specials_22))};
    // Twelve rows. The stances SP_1 and SP_5 sit on button 3 of commands 13 and 14. SP_2, SP_3,
    // SP_4, SP_6, SP_7 and SP_8 all have 0 for command, button and posture, so their input fields
    // say nothing about which stance leads to which row; the action has to. SP_7 and SP_8 open
    // first at 1.2 to 2.0, then again at 4.6 to 5.0 and 4.9 to 5.0.
    case 23: return {Specials_23, int(std::size(Specials_23))};
    // Four rows. SP_1, SP_2 and O_D_1 share the times 1.2 to 1.9 in a motion of 4.0; what makes
    // the gauge row stronger is hit-stop 200 against 100 and damage 60 against 35 and 40. SP_3 has
    // no window and no damage but keeps knock 1.4 and a longer motion, to 5.0.
    case 24: return {Specials_24, int(std::size(Specials_24))};
    // Four rows. SP_2 is the one row with a projectile and it names slot 1, so slot 0 is not
    // referred to from this table. O_D_1 opens late, from 3.0 to 3.5 of a motion that ends at 5.0,
    // and puts damage 80 and chip 14 into that window.
    case 25: return {Specials_25, int(std::size(Specials_25))};
    // Six rows. SP_1, SP_2 and O_D_1 have windows that start and end at the same time, 1.0, 1.0
    // and 2.0, together with low damage of 20, 20 and 30 and launch 0. SP_3 and SP_4 share the
    // window 1.4 to 2.6, but SP_4 plays on to 5.0 instead of 4.0. SP_5 has a long first window,
    // 1.0 to 2.0, and a short second one, 2.9 to 3.0.
    case 26: return {Specials_26, int(std::size(Specials_26))};
    // The longest list, 24 rows, without an SP_18 or an O_D_2. The same inputs occur twice:
    // command 13 with button 0 in posture 0 is both SP_1 and SP_11, command 14 with buttons 0, 1
    // and 2 is SP_7 to SP_9 and again SP_14 to SP_16, and O_D_5 and O_D_6 match too. The table has
    // no field for the stance, so whoever looks up by input must settle that elsewhere. SP_17 has
    // three point windows at 1.0, 2.0 and 3.0 on bones 7, 8 and 7.
    case 27: return {Specials_27, int(std::size(Specials_27))};
    // Seven rows, with SP_6 following SP_4. SP_3 hits from 0.9 to 1.0 and from 2.6 to 3.0 with
    // bones 7 and 8. O_D_1 opens for 0.15, from 1.9 to 2.05, with damage 30 and launch 0. O_D_2
    // has no window and uses slot 0; it shares command 1 with O_D_1 and is told apart by button 0
    // against 2.
    case 28: return {Specials_28, int(std::size(Specials_28))};
    // Three rows, all on button 2 in posture 0, so the command, 13, 7 or 1, is what tells them
    // apart. The window of SP_1 fills the last tenth of its motion, 0.9 to 1.0. SP_2 opens from
    // 1.4 to 2.8, half of which is 0.7, so its middle lies at 2.1 of 4.0.
    case 29: return {Specials_29, int(std::size(Specials_29))};
    // Three rows. O_D_1 has neither a window nor a projectile, so nothing in its row does damage;
    // it supplies the input, command 1 with button 0, and a motion end of 1.0. SP_1 and SP_2 share
    // button 2 and differ by command, and their windows close at 2.0 and 1.9.
    case 30: return {Specials_30, int(std::size(Specials_30))};
    // Eight rows. SP_5 uses slot 3 and O_D_1 slot 0, so the gauge move holds the lower slot here.
    // SP_4 and SP_6 are equal but for their buttons, 2 and 1, and have no window. SP_3 has 0 for
    // command, button and posture. SP_7 opens from 0.6 to 1.0 on bone 7 and from 2.5 to 3.0 on
    // bone 8, with damage 20.
    case 31: return {Specials_31, int(std::size(Specials_31))};
    // Eighteen rows, led by three normals with chip 0 and Knock_Strong. SP_2, SP_3 and SP_4 add
    // windows step by step: one with zero times, then 2.9 to 3.0, then 5.0 to 6.0. The zero entry
    // must stay in front, since the windows are stored by position; without it 2.9 to 3.0 would
    // become the first window of SP_3. D_ATT_4 and J_ATT_4 also have 0.0 as motion end, so a time
    // divided by that column needs a check first.
    case 32: return {Specials_32, int(std::size(Specials_32))};
    // Three rows. SP_1 and SP_2 are more than bare stances: both have a window from 1.4 to 2.6 on
    // bone 22, with damage 35 and 40. They share command 14 and differ by button, 0 and 1. O_D_1
    // leaves its hit to the projectile in slot 1.
    case 33: return {Specials_33, int(std::size(Specials_33))};
    // Ten rows. SP_5 has the input, command 1 with button 0, but no hit; SP_6 has the hit, 1.3 to
    // 2.0 with damage 40, but 0 in the input fields. The two belong together, so a change to one
    // should be checked against the other. Command 1 is split by button over SP_5, O_D_2 and
    // O_D_1, with 0, 1 and 2. The volley uses slot 10, the SP projectiles slot 0.
    case 34: return {Specials_34, int(std::size(Specials_34))};
    // Five rows, directly after 34 since 35 has no case. SP_1, SP_2 and SP_3 are equal except for
    // the button. The array is constant, so the rewriting by difficulty has to work on a copy;
    // writing through the returned pointer would be undefined behaviour. O_D_1 pairs a long
    // window, 0.9 to 2.8, with a hit-stop of just 20 and knock 5.0.
    case 36: return {Specials_36, int(std::size(Specials_36))};
    // Seven rows. SP_1, SP_2 and SP_3 share slot 0 and posture 2, while O_D_1 uses slot 1 and
    // posture 0. SP_4 and SP_6 hit from 1.2 to 2.0; SP_5, the row for button 1, narrows this to
    // the single point 2.0, which is where the other two close.
    case 37: return {Specials_37, int(std::size(Specials_37))};
    // Fourteen rows without an SP_6. SP_1, SP_10 and SP_11 all have command 13, button 0 and
    // posture 0, so the first match by input is SP_1 and the other two must be found by action.
    // SP_8 and SP_12 share command 14 and button 2 and differ by posture. SP_1 to SP_3 use
    // Fixed_Box in place of a bone. O_D_1 opens twice for 0.5, at 1.5 and at 3.5.
    case 38: return {Specials_38, int(std::size(Specials_38))};
    // Ten rows. Command 13 with buttons 0, 1 and 2 appears twice: in posture 0 as SP_1 to SP_3
    // with slot 0, in posture 1 as SP_7 to SP_9 with slot 2. For example, button 1 gives SP_2 in
    // posture 0 and SP_8 in posture 1. The hits, SP_4 to SP_6 and O_D_1, are tied to bones 15 and
    // 16.
    case 39: return {Specials_39, int(std::size(Specials_39))};
    // Five rows, with hits on bones 15 and 16 throughout. SP_1 and SP_2 store a single window, 1.2
    // to 2.0, with damage 20 and launch 0; the other rows have launch 1 and damage from 35 to 75.
    // Since the repeats of a multi-hit strike are not listed as windows, raising that 20 may count
    // more than once per move.
    case 40: return {Specials_40, int(std::size(Specials_40))};
    // Seven rows. SP_3 and SP_4 use Fixed_Box and also differ in all box numbers after the leading
    // 0. O_D_1 opens early, at 0.4, and closes at 1.0, halfway through its motion. O_D_2 opens at
    // that same 1.0 and stays open to the end at 2.0; it belongs to posture 1 and has chip 14
    // beside damage 45.
    case 41: return {Specials_41, int(std::size(Specials_41))};
    // Six rows. SP_4 and SP_5 have zero times but a full box, bone, damage and launch 1, so they
    // do strike once their action arms them. O_D_1 is empty in those fields: no window, damage 0
    // and just knock 1.4, with a motion that runs to 9.0.
    case 42: return {Specials_42, int(std::size(Specials_42))};
    // The shortest list: two rows that share command 13, posture 0, slot 0 and the motion end 2.0.
    // The button, 0 or 2, is what separates them. As both hits come from the projectile, nothing
    // in this table sets their damage.
    case 43: return {Specials_43, int(std::size(Specials_43))};
    // Seven rows. Command 13 uses four buttons: 0, 1 and 2 for SP_1 to SP_3, which share slot 0,
    // and 3 for SP_4, which has No_Shot. The supply of charges has no field in these rows. O_D_1
    // stores the strike from 1.4 to 2.6 and also No_Shot, so the slot column does not show the
    // volley.
    case 44: return {Specials_44, int(std::size(Specials_44))};
    // Reached for 35, for negative numbers and for anything above 44. The empty list lets a loop
    // over the rows end at once, so such a character simply has no entries here.
    default: return {nullptr, 0};
    }
}
