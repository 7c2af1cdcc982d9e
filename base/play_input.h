#pragma once

// Everything a play frame takes from the player, read once per play frame:
// the play rules read nothing else from outside, and a replay records and
// feeds exactly this. It holds the game's buttons, not keys: which key or pad
// button stands for which is decided below it, by the input object.
struct PlayInput {
  bool turn = false;          // button 1
  bool jump = false;          // button 2
  bool pause = false;         // pauses and resumes: Escape, or a pad's Start
  bool quit = false;          // ends the program while paused: F4
  bool giveUp = false;        // ends the run, also while paused: F9
  bool back = false;          // a pad's Back: ends the run, but not while paused
  bool windowActive = false;  // the window has the focus
  // The window lost the focus since the last frame, and the game pauses on
  // that (PauseOnFocusLoss): keys go to the focused window only, so a run
  // left to go on would steer into a wall unseen.
  bool focusPause = false;

  bool operator==(const PlayInput&) const = default;
};
