#pragma once

namespace game_over {
// entered: this game-over has run its first frame (the record is settled).
// waitRelease: button 1 is still held from the play scene.
extern bool entered, waitRelease;
// Both as at program start.
void Reset();
}  // namespace game_over

void UpdateGameOver();
// To the title with the music stopped; also ends a replay stopped during play.
void LeaveGameOver();
void DrawGameOver();
