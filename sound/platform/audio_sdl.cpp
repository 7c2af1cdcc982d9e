#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "sound/platform/audio.h"

namespace audio {

// The effects and the music share one output, which clips where they add up
// past full scale: at half level for the effects and three eighths for the
// music (vox/), a crash over a jump over the loudest bar of music still peaks
// below -0.5 dBFS.
constexpr int kEffectVolume = MIX_MAX_VOLUME / 2;

struct Samples {
  std::vector<uint8_t> bytes;
  Mix_Chunk chunk{};
};

// What the device and its buffers share: whether the mixer is still open and
// which buffer each channel was last started with.
struct MixerState {
  bool open = true;
  std::vector<const Buffer*> startedOn;
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
};

namespace {
constexpr int kRate = 44100;
// The sound card's limits on a buffer's rate and length.
constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;
constexpr uint64_t kMaxBufferBytes = 0x0FFFFFFF;
}  // namespace

Buffer::Buffer(std::shared_ptr<Samples> samples, std::shared_ptr<MixerState> mixer, int channel)
    : samples_(std::move(samples)), mixer_(std::move(mixer)), channel_(channel) {}

Buffer::~Buffer() {
  if (mixer_->open && mixer_->startedOn[channel_] == this) {
    Mix_HaltChannel(channel_);
    mixer_->startedOn[channel_] = nullptr;
  }
}

bool Buffer::Play() {
  if (!mixer_->open) return false;
  if (Mix_PlayChannel(channel_, &samples_->chunk, 0) != channel_) return false;
  mixer_->startedOn[channel_] = this;
  return true;
}

bool Buffer::IsPlaying() const {
  return mixer_->open && mixer_->startedOn[channel_] == this && Mix_Playing(channel_) != 0;
}

Device::Device(std::shared_ptr<MixerState> mixer) : mixer_(std::move(mixer)) {}

namespace {

// Starts the audio subsystem and opens the mixer on it; false with SDL's reason.
bool OpenMixer(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Device> Device::Open(int channelCount, int& result, std::string& reason) {
  if (!OpenMixer(reason)) {
    // Many Linux machines have no sound device, and that is no reason to
    // refuse the game: SDL's dummy driver takes every call and plays nothing.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyReason;
    const bool opened = OpenMixer(dummyReason);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      reason += "; the silent driver: " + dummyReason;
      result = 1;
      return nullptr;
    }
    std::fprintf(stderr, "vindrel: no sound device (%s); the game goes on without sound\n",
                 reason.c_str());
  }
  if (Mix_AllocateChannels(channelCount) != channelCount) {
    reason = "the mixer refused " + std::to_string(channelCount) + " channels: " + Mix_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    result = 2;
    return nullptr;
  }
  auto mixer = std::make_shared<MixerState>();
  mixer->startedOn.assign(channelCount, nullptr);
  // The device may have granted another rate or channel count than asked.
  Mix_QuerySpec(&mixer->rate, &mixer->format, &mixer->channels);
  result = 0;
  return std::unique_ptr<Device>(new Device(std::move(mixer)));
}

Device::~Device() {
  Mix_HaltChannel(-1);
  mixer_->open = false;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Buffer> Device::CreateBuffer(int channel, const PcmFormat& format,
                                             const uint8_t* bytes, size_t size) {
  if (channel < 0 || channel >= static_cast<int>(mixer_->startedOn.size())) return nullptr;
  if (format.channels < 1 || format.channels > 2) return nullptr;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return nullptr;
  if (format.blockAlign != format.channels * format.bitsPerSample / 8) return nullptr;
  if (format.rate < kMinRate || format.rate > kMaxRate) return nullptr;
  const size_t wholeFrames = size - size % format.blockAlign;
  if (wholeFrames == 0) return nullptr;

  SDL_AudioCVT cvt;
  const SDL_AudioFormat source = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, source, Uint8(format.channels), format.rate, mixer_->format,
                        Uint8(mixer_->channels), mixer_->rate) < 0) {
    return nullptr;
  }
  const uint64_t workBytes = uint64_t(wholeFrames) * uint64_t(cvt.len_mult);
  if (workBytes > kMaxBufferBytes) return nullptr;

  auto samples = std::make_shared<Samples>();
  try {
    samples->bytes.assign(bytes, bytes + wholeFrames);
    samples->bytes.resize(workBytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (cvt.needed) {
    cvt.buf = samples->bytes.data();
    cvt.len = static_cast<int>(wholeFrames);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    samples->bytes.resize(cvt.len_cvt);
  }
  samples->bytes.shrink_to_fit();
  samples->chunk.allocated = 0;
  samples->chunk.abuf = samples->bytes.data();
  samples->chunk.alen = static_cast<Uint32>(samples->bytes.size());
  samples->chunk.volume = kEffectVolume;
  return std::make_shared<Buffer>(std::move(samples), mixer_, channel);
}

void Device::SetEffectLevel(int percent) {
  if (mixer_->open) Mix_Volume(-1, MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100);
}

std::shared_ptr<Buffer> Device::Duplicate(const Buffer& source, int channel) {
  if (channel < 0 || channel >= static_cast<int>(mixer_->startedOn.size())) return nullptr;
  return std::make_shared<Buffer>(source.samples_, mixer_, channel);
}

}  // namespace audio
