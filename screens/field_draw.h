#pragma once

class CGame;
class CBlock;
class CPlayer;
struct RunState;

// The field of a run: the stars, the figure and the blocks; the stars move on
// unless the run is paused or over.
void DrawField(CGame& game, RunState& run);
// The run's time and its countdown's gauge.
void DrawClock(const RunState& run);
// The play scene's picture of the current run.
void DrawPlay(CGame& game);
void DrawPlayer(const CPlayer& player);
void DrawBlock(const CBlock& block);
