#pragma once

void UpdateGameOver();
void DrawGameOver();
