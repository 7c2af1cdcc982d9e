#pragma once
#include <vector>

#include "game/objects.h"

struct RunState;

// A ball of `kind` at a place drawn from the run's generator, appended to the
// run's blocks.
void SpawnBall(RunState& run, int kind);
void MoveBlock(CBlock& block);
// One movement step of every block of the list, in list order; true when a
// burst ended, so that a block now waits for its removal.
bool MoveBlocks(std::vector<CBlock>& blocks);
