#pragma once
#include <vector>

// The effects a play frame asks for, by their file names, in the order the
// rules meet them: the rules decide what sounds, the frame driver plays it.
using FrameSounds = std::vector<const char*>;

// How a play frame ended the run, when it did: on the game-over screen (a
// death, the countdown run out, given up), or with the program (F4 while
// paused).
enum class RunEnd { None, GameOver, Quit };

// What a play frame caused that the frame around it carries out.
struct PlayOutcome {
  // The frame reached the figure and so acted on turn and jump; a paused
  // frame, or one given up, did not.
  bool buttonsActedOn = false;
  FrameSounds sounds;
  RunEnd end = RunEnd::None;
};
