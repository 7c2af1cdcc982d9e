#pragma once

class CGame;
class CBlock;
class CPlayer;
struct RunState;

// The field of a run: the stars, the figure and the blocks.
void DrawField(CGame& game, const RunState& run);
void DrawClock(CGame& game);
// The play scene's picture of the current run.
void DrawPlay(CGame& game);
void DrawPlayer(const CPlayer& player);
void DrawBlock(const CBlock& block);
