// A spark, and for some kinds a burst of particles and a flash, marking a contact on the struck row.
// The look of a spark is local: every draw comes from Rand_N.
#include "match/match.h"

#include "models/models.h"

int Set_Hit_Effect(int row, int type)
{
    Hit_Spark_Block& block = Player[1 - (row % 2)].Hit_Spark;
    const float x = Contact_Point[0], y = Contact_Point[1];

    for (int i = 0; i < 10; ++i) {
        if (block.Spark_Type[i] != 0) continue;
        block.Spark_Pos[i][0] = x;
        block.Spark_Pos[i][1] = y;
        block.Spark_Type[i] = type;
        block.Spark_Scale[i] = 1.0f;
        block.Spark_Angle[i] = type < 10 ? static_cast<float>(Rand_N(360)) : Hit_Angle / Deg_Const;
        break;
    }
    if (type == 10) return 1;

    if (type == 1 || type == 6 || type == 11) {
        for (int k = 0; k < 30; ++k) {
            block.Particle_State[k] = type == 11 ? 2 : 1;
            block.Particle_Pos[k][0] = x;
            block.Particle_Pos[k][1] = y;
            block.Particle_Size[k] = 1.6f;
            block.Particle_Speed[k] = 1.0f + 0.1f * static_cast<float>(Rand_N(10));
            block.Particle_Angle[k] = static_cast<float>(Rand_N(360));
        }
        if (type == 11) return 1;
    }
    if (type == 6 || type == 12) {
        block.Hit_Flash_State[0] = 1;
        block.Hit_Flash_Pos[0][0] = x;
        block.Hit_Flash_Pos[0][1] = y;
        block.Hit_Flash_Scale[0] = 1.0f;
        block.Hit_Flash_Angle[0] = static_cast<float>(Rand_N(360));
    }
    return 1;
}
