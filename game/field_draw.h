#pragma once
#include <cstdint>

class CGame;
class CBlock;

// Players whose best time is still short are shown how to play.
constexpr uint32_t kTutorialRecord = 800;

void DrawField(CGame& game);
void DrawClock(CGame& game);
void DrawPlay(CGame& game);
void DrawPlayer();
void DrawBlock(const CBlock& block);
