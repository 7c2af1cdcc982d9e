#pragma once
#include <vector>

#include "game/objects.h"

void SpawnBall(std::vector<CBlock>& blocks, int kind);
void MoveBlock(CBlock& block);
// One movement step of every block of the list, in list order; true when a
// burst ended, so that a block now waits for its removal.
bool MoveBlocks(std::vector<CBlock>& blocks);
