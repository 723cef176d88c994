/*
 * Storage for the projectile and effect pools; every slot starts free.
 */
#include "record/shots.h"

Shot_Object Shot_Pool[Shot_Banks][Shot_Slots];
Shot_Object Smoke_Sprite_Pool[2][Smoke_Slots];
Shot_Object Smoke_Mesh_Pool[2][Smoke_Slots];
Shot_Object Landing_Effect[2];
