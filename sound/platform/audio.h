#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The audio layer under the sound object: one mixer device with numbered
// channels, and buffers of converted samples that each play on one channel.
namespace audio {

// The mixer's buffer, in frames of 44.1 kHz stereo: an effect sounds within
// a frame or two of its request.
inline constexpr int kChunkFrames = 1024;

struct PcmFormat {
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
  int blockAlign = 0;
};

struct Samples;
struct MixerState;

// A sound on one channel. Buffers made by Duplicate share their samples; the
// samples live as long as the last buffer holding them.
class Buffer {
 public:
  Buffer(std::shared_ptr<Samples> samples, std::shared_ptr<MixerState> mixer, int channel);
  // Silences the channel when it is still playing this buffer.
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Plays the samples once from their start.
  bool Play();
  // True while this buffer is what its channel plays.
  bool IsPlaying() const;
  int Channel() const { return channel_; }
  const Samples* SharedSamples() const { return samples_.get(); }

 private:
  friend class Device;
  std::shared_ptr<Samples> samples_;
  std::shared_ptr<MixerState> mixer_;
  int channel_;
};

class Device {
 public:
  // Opens the mixer at 44.1 kHz, 16-bit stereo, with a buffer of 1024 frames
  // and channelCount channels. When the sound device does not open, the mixer
  // opens on SDL's silent dummy driver instead and a line on stderr says so.
  // result: 0, or 1 when not even that opens, 2 when the mixer refuses the
  // channels; `reason` then holds SDL's reason.
  static std::unique_ptr<Device> Open(int channelCount, int& result, std::string& reason);
  // Silences every channel and closes the mixer.
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Converts PCM samples to the mixer's format into a buffer for a channel;
  // nullptr when the format cannot be played (as a sound card would refuse it).
  std::shared_ptr<Buffer> CreateBuffer(int channel, const PcmFormat& format, const uint8_t* bytes,
                                       size_t size);
  // A second buffer for another channel sharing the source's samples.
  std::shared_ptr<Buffer> Duplicate(const Buffer& source, int channel);
  // Every channel's share of its buffers' level: 0 silent .. 100 as made
  // (config.ini's SoundVolume). A silent buffer still plays.
  void SetEffectLevel(int percent);

 private:
  explicit Device(std::shared_ptr<MixerState> mixer);
  std::shared_ptr<MixerState> mixer_;
};

}  // namespace audio
