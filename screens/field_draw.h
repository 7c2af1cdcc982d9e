#pragma once

class CGame;
class CBlock;

void DrawField(CGame& game);
void DrawClock(CGame& game);
void DrawPlay(CGame& game);
void DrawPlayer();
void DrawBlock(const CBlock& block);
