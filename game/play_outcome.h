#pragma once
#include <vector>

// The effects a play frame asks for, by their file names, in the order the
// rules meet them: the rules decide what sounds, the frame driver plays it.
using FrameSounds = std::vector<const char*>;

// What a play frame caused that the frame around it carries out.
struct PlayOutcome {
  // The frame reached the figure and so acted on turn and jump; a paused
  // frame, or one given up, did not.
  bool buttonsActedOn = false;
  FrameSounds sounds;
};
