#pragma once
#include "game/objects.h"

void SpawnBall(int kind);
void MoveBlock(CBlock& block);
