#pragma once
// The anchor the game is measured against: the smallest SDL program that does
// what the game does each frame, on the same 60 Hz millisecond schedule, with
// the wait first. A window on the software renderer, cleared and presented
// every frame; Escape flips a white block where the game shows its pause
// text; X plays a sound through a mixer opened as the game opens its own.
// For fair comparisons it can also open that mixer with nothing to play (the
// game opens its audio device before its first frame), play the game's music
// through it, and show its picture scaled up as the game's window does, or
// full screen on the desktop's mode, placed as the game places its picture.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/child_process.h"
#include "graphics/platform/render.h"

namespace bench {

struct AnchorOptions {
  double seconds = -1;          // how long to run; below 0: until closed
  const char* sound = nullptr;  // a WAV file played on X
  bool openAudio = false;       // the mixer opened even with no sound to play
  const char* music = nullptr;  // an Ogg track played looped, as the game plays its music
  int scale = 1;                // the window's inner area in multiples of 640 x 480
  bool fullScreen = false;      // full screen on the desktop's mode (scale then unused)
  int chunkFrames = 1024;       // the mixer's buffer, as the game asks for it
  int reportAfterFrames = 20;   // then reports 'P' on the report pipe
  bool reportPipe = true;
  // When set, each present's time in milliseconds since the start, a line each.
  const char* presentLog = nullptr;
};

inline int RunAnchorLoop(const AnchorOptions& options) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool audio = options.sound || options.music || options.openAudio;
  if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 2;
  const int scale = std::max(1, options.scale);
  SDL_Window* window = SDL_CreateWindow("Vindrel anchor", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 640 * scale, 480 * scale, 0);
  if (window && options.fullScreen &&
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    return 2;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 2;
  // Scaled, the picture is drawn at 640 x 480 and stretched to the window;
  // full screen, it is put where the game puts its own, in whole factors.
  const bool placed = scale > 1 || options.fullScreen;
  SDL_Texture* picture = placed ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                    SDL_TEXTUREACCESS_TARGET, 640, 480)
                                : nullptr;
  if (placed && !picture) return 2;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  if (audio) {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, options.chunkFrames) != 0) return 2;
    Mix_AllocateChannels(32);
  }
  if (options.sound) {
    chunk = Mix_LoadWAV(options.sound);
    if (!chunk) return 2;
    Mix_VolumeChunk(chunk, MIX_MAX_VOLUME / 2);  // the game's level for its effects
  }
  if (options.music) {
    music = Mix_LoadMUS(options.music);
    if (!music || Mix_PlayMusic(music, -1) != 0) return 2;
    Mix_VolumeMusic(MIX_MAX_VOLUME * 3 / 8);  // the game's level for its music
  }
  using Clock = std::chrono::steady_clock;
  const auto start = std::chrono::floor<std::chrono::milliseconds>(Clock::now());
  bool block = false;
  bool running = true;
  FILE* log = options.presentLog ? std::fopen(options.presentLog, "w") : nullptr;
  for (long frame = 1; running; ++frame) {
    // The game's deadlines: whole milliseconds after the start, 1000/60 apart.
    const auto due = start + std::chrono::milliseconds(static_cast<long>(frame * 1000.0 / 60));
    std::this_thread::sleep_until(due);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        if (event.key.keysym.sym == SDLK_ESCAPE) block = !block;
        if (event.key.keysym.sym == SDLK_x && chunk) Mix_PlayChannel(-1, chunk, 0);
      }
    }
    if (picture) SDL_SetRenderTarget(renderer, picture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (block) {
      const SDL_Rect text{240, 200, 144, 16};
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
      SDL_RenderFillRect(renderer, &text);
    }
    if (picture) {
      SDL_SetRenderTarget(renderer, nullptr);
      if (options.fullScreen) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const render::Placement place = render::PlacePicture(640, 480, w, h, render::Look::Whole);
        const SDL_Rect to{place.x, place.y, place.width, place.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, &to);
      } else {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      }
    }
    SDL_RenderPresent(renderer);
    if (log)
      std::fprintf(log, "%.3f\n",
                   std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (frame == options.reportAfterFrames && options.reportPipe) Report('P');
    if (options.seconds >= 0 &&
        Clock::now() - start > std::chrono::duration<double>(options.seconds))
      running = false;
  }
  if (log) std::fclose(log);
  if (audio) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
  }
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace bench
