#pragma once

// The frame driver's own values, kept between frames.
struct FrameStats {
  int fpsShown = 0;
  int framesThisSecond = 0;
  unsigned secondStamp = 0;
  int slowSeconds = 0;
  bool drawPhase = true;
  bool started = false;  // secondStamp has been taken on the first frame
};
extern FrameStats frameStats;

// As at program start: the next frame takes its second's stamp anew.
void ResetFrameStats();
