#include "asset_generator/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "asset_generator/asset_random.h"
#include "asset_generator/smooth_step.h"
#include "asset_generator/synth.h"

namespace {
using namespace synth;
constexpr float kRate = kMusicRate;
constexpr long kSixteenth = kMusicRate / 10;  // 150 beats per minute
constexpr long kEighth = 2 * kSixteenth;
constexpr long kBeat = 4 * kSixteenth;
constexpr long kBar = 16 * kSixteenth;
constexpr int kBarsPerSection = 8;
constexpr float kPeakDb = -2.0f;  // headroom for the encoder's overshoot

enum class Section { Intro, MelodyA, MelodyB, MelodyAEcho, Break, Climax };
constexpr Section kForm[] = {Section::Intro,       Section::MelodyA, Section::MelodyB,
                             Section::MelodyAEcho, Section::Break,   Section::Climax};
constexpr long kLength = std::size(kForm) * kBarsPerSection * kBar;

// A stereo bus whose positions wrap around the loop.
struct Bus {
  std::vector<float> left = std::vector<float>(kLength), right = std::vector<float>(kLength);
  void Add(long at, float value, float pan) {  // pan -1 left .. 1 right
    long i = ((at % kLength) + kLength) % kLength;
    float angle = (pan + 1) * 0.25f * kPi;
    left[i] += value * std::cos(angle);
    right[i] += value * std::sin(angle);
  }
  void Mix(const Bus& other, float gain) {
    for (long i = 0; i < kLength; ++i) {
      left[i] += other.left[i] * gain;
      right[i] += other.right[i] * gain;
    }
  }
};

// The chords of a bar, as the MIDI note of the root in the bass octave and
// whether the chord is minor; E is major, the dominant of A minor.
struct Chord {
  int root;
  bool minor;
};
constexpr Chord kAm{45, true}, kF{41, false}, kG{43, false}, kE{40, false}, kDm{38, true};
constexpr Chord kMainChords[] = {kAm, kF, kG, kE};
constexpr Chord kBreakChords[] = {kDm, kAm, kF, kE};

Chord ChordOf(Section section, int bar) {
  return section == Section::Break ? kBreakChords[bar % 4] : kMainChords[bar % 4];
}

// Melodies, one token per eighth note: a note name with octave (C5, G#4), "-"
// holds the note before, "." is silence.
constexpr std::string_view kMelodyA =
    "A4 - C5 E5 - D5 C5 B4 | C5 - A4 F4 - A4 C5 - | B4 - D5 G5 - F5 E5 D5 | E5 - - - G#4 - B4 - |"
    "A4 - C5 E5 - A5 G5 E5 | F5 - E5 C5 - A4 C5 - | D5 - B4 G4 - B4 D5 G5 | E5 - - - - - . .";
constexpr std::string_view kMelodyB =
    "E5 . E5 A5 . G5 E5 . | F5 . F5 A5 . G5 F5 E5 | D5 . D5 G5 . F5 D5 B4 | G#5 - - E5 - - B4 - |"
    "C6 - B5 A5 - E5 A5 B5 | C6 - A5 F5 - C6 A5 F5 | D6 - B5 G5 - D5 G5 B5 | G#5 - - - B5 - - -";
constexpr std::string_view kMelodyBreak =
    "D5 - - - F5 - - - | E5 - - - C5 - - - | C5 - - - A4 - - - | B4 - - - G#4 - - - |"
    "D5 - - - A5 - - - | G5 - - - E5 - - - | F5 - - - C6 - - - | B5 - - - - - - -";

struct Note {
  long start, length;
  int pitch;
};

int ParsePitch(std::string_view token) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pitch = kSteps[token[0] - 'A'];
  size_t i = 1;
  if (token[i] == '#') {
    ++pitch;
    ++i;
  }
  return pitch + 12 * (token[i] - '0' + 1);
}

std::vector<Note> ParseMelody(std::string_view text, long sectionStart, int transpose) {
  std::vector<Note> notes;
  // Bar lines only help the eye; the literals that make up a melody run into
  // each other at a line's end ("-|A4"), so they are dropped before splitting.
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in{spaced};
  std::string token;
  long at = sectionStart;
  bool holding = false;
  while (in >> token) {
    if (token == "-") {
      if (holding) notes.back().length += kEighth;
    } else if (token == ".") {
      holding = false;
    } else {
      notes.push_back({at, kEighth, ParsePitch(token) + transpose});
      holding = true;
    }
    at += kEighth;
  }
  return notes;
}

// A held note's level after its key is let go: full while held, then falling
// straight to nothing over `release` samples.
float ReleaseLevel(long i, long length, long release) {
  return i >= length ? 1 - static_cast<float>(i - length) / release : 1.0f;
}

// Lead: a narrow pulse with delayed vibrato, softened by a low pass.
void Lead(Bus& bus, const Note& n, float level, float pan, float duty) {
  const long release = kRate * 0.06f;
  Phase phase;
  OnePole tone;
  const float hz = NoteHz(n.pitch);
  for (long i = 0; i < n.length + release; ++i) {
    float t = i / kRate;
    float vibrato = 1 + 0.005f * SmoothStep(0.12f, 0.3f, t) * std::sin(kTwoPi * 5.5f * t);
    float f = hz * vibrato;
    float env = std::min(1.0f, t / 0.005f) * (0.75f + 0.25f * std::exp(-t / 0.08f));
    env *= ReleaseLevel(i, n.length, release);
    float v = tone.Low(Pulse(phase.Step(f, kRate), f / kRate, duty), 4500, kRate);
    bus.Add(n.start + i, level * env * v, pan);
  }
}

// Bass: a saw over a sine an octave down, its filter closing on every note.
void Bass(Bus& bus, long start, long length, int pitch, float level) {
  const long release = kRate * 0.015f;
  Phase saw, sub;
  OnePole filter;
  const float hz = NoteHz(pitch);
  for (long i = 0; i < length + release; ++i) {
    float t = i / kRate;
    float cutoff = 280 + 1900 * std::exp(-t / 0.06f);
    float env = std::min(1.0f, t / 0.003f);
    env *= ReleaseLevel(i, length, release);
    float v = filter.Low(Saw(saw.Step(hz, kRate), hz / kRate), cutoff, kRate) +
              0.6f * std::sin(kTwoPi * sub.Step(hz / 2, kRate));
    bus.Add(start + i, level * env * v, 0);
  }
}

// Arpeggio: short plucked notes of a soft triangle-like tone.
void Pluck(Bus& bus, long start, int pitch, float level, float pan) {
  const long length = kRate * 0.18f;
  Phase phase;
  const float hz = NoteHz(pitch);
  for (long i = 0; i < length; ++i) {
    float t = i / kRate;
    float env =
        std::min(1.0f, t / 0.002f) * std::exp(-t / 0.05f) * (1 - static_cast<float>(i) / length);
    float p = kTwoPi * phase.Step(hz, kRate);
    bus.Add(start + i, level * env * (std::sin(p) + 0.15f * std::sin(3 * p)), pan);
  }
}

// Pad: two slightly detuned saws per chord note, slow to swell.
void Pad(Bus& bus, long start, long length, int pitch, float level, float pan) {
  const long release = kRate * 0.3f;
  Phase a, b;
  OnePole filter;
  const float hz = NoteHz(pitch);
  for (long i = 0; i < length + release; ++i) {
    float t = i / kRate;
    float env = SmoothStep(0, 0.35f, t);
    env *= ReleaseLevel(i, length, release);
    float v =
        Saw(a.Step(hz * 1.003f, kRate), hz / kRate) + Saw(b.Step(hz * 0.997f, kRate), hz / kRate);
    bus.Add(start + i, level * env * filter.Low(v, 1400, kRate), pan);
  }
}

void Kick(Bus& bus, long start, float level) {
  const long length = kRate * 0.32f;
  Phase phase;
  for (long i = 0; i < length; ++i) {
    float t = i / kRate;
    float hz = 45 + 110 * std::exp(-t / 0.035f);
    float env =
        std::min(1.0f, t / 0.001f) * std::exp(-t / 0.12f) * (1 - static_cast<float>(i) / length);
    bus.Add(start + i, level * env * std::sin(kTwoPi * phase.Step(hz, kRate)), 0);
  }
}

void Snare(Bus& bus, long start, float level, AssetRandom& random) {
  const long length = kRate * 0.22f;
  Phase body;
  OnePole low, high;
  for (long i = 0; i < length; ++i) {
    float t = i / kRate;
    float fade = 1 - static_cast<float>(i) / length;
    float noise = high.High(low.Low(static_cast<float>(random.Signed()), 6000, kRate), 900, kRate);
    float env = std::min(1.0f, t / 0.001f) * fade;
    float v = noise * std::exp(-t / 0.06f) +
              0.5f * std::exp(-t / 0.04f) * std::sin(kTwoPi * body.Step(185, kRate));
    bus.Add(start + i, level * env * v, 0.05f);
  }
}

void Hat(Bus& bus, long start, float level, float decaySec, AssetRandom& random) {
  const long length = static_cast<long>(kRate * decaySec * 4);
  OnePole high;
  for (long i = 0; i < length; ++i) {
    float t = i / kRate;
    float env = std::min(1.0f, t / 0.0005f) * std::exp(-t / decaySec) *
                (1 - static_cast<float>(i) / length);
    bus.Add(start + i, level * env * high.High(static_cast<float>(random.Signed()), 7000, kRate),
            0.35f);
  }
}

// The chord's notes (root, third, fifth) from the given octave's root.
std::array<int, 3> Triad(const Chord& chord, int root) {
  return {root, root + (chord.minor ? 3 : 4), root + 7};
}

void Drums(Bus& bus, Section section, long sectionStart, AssetRandom& random) {
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    const long barStart = sectionStart + bar * kBar;
    const bool lastBar = bar == kBarsPerSection - 1;
    for (int beat = 0; beat < 4; ++beat) {
      const long at = barStart + beat * kBeat;
      if (section != Section::Break || beat % 2 == 0) Kick(bus, at, 0.9f);
      bool snare =
          beat % 2 == 1 && !(section == Section::Intro && bar < 4) && section != Section::Break;
      if (snare) Snare(bus, at, 0.45f, random);
    }
    // Sixteenth hats, accented off the beat; the quiet sections keep only the offbeats.
    for (int s = 0; s < 16; ++s) {
      const long at = barStart + s * kSixteenth;
      if (s % 4 == 2) {
        Hat(bus, at, 0.22f, 0.045f, random);
      } else if (section != Section::Intro && section != Section::Break) {
        Hat(bus, at, s % 2 ? 0.07f : 0.10f, 0.015f, random);
      }
    }
    // A snare roll into the next section.
    if (lastBar && section != Section::Intro) {
      for (int s = 12; s < 16; ++s)
        Snare(bus, barStart + s * kSixteenth, 0.18f + 0.06f * (s - 12), random);
    }
  }
}

void BassLine(Bus& bus, Section section, long sectionStart) {
  // Root, octave and fifth in driving eighths.
  static constexpr int kPattern[] = {0, 0, 12, 0, 0, 12, 0, 7};
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    const Chord chord = ChordOf(section, bar);
    for (int e = 0; e < 8; ++e) {
      const bool sparse = section == Section::Break && e % 2 == 1;
      if (sparse) continue;
      const long length = section == Section::Break ? kBeat - kSixteenth : kEighth - kSixteenth / 2;
      Bass(bus, sectionStart + bar * kBar + e * kEighth, length, chord.root + kPattern[e], 0.32f);
    }
  }
}

void Arpeggio(Bus& bus, Section section, long sectionStart, int firstBar) {
  static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 3};
  for (int bar = firstBar; bar < kBarsPerSection; ++bar) {
    const Chord chord = ChordOf(section, bar);
    const auto triad = Triad(chord, chord.root + 24);
    for (int s = 0; s < 16; ++s) {
      int k = kOrder[s];
      int pitch = triad[k % 3] + 12 * (k / 3);
      float pan = -0.5f + 0.25f * std::sin(kTwoPi * s / 16);
      Pluck(bus, sectionStart + bar * kBar + s * kSixteenth, pitch, s % 4 == 0 ? 0.16f : 0.11f,
            pan);
    }
  }
}

void Pads(Bus& bus, Section section, long sectionStart) {
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    const Chord chord = ChordOf(section, bar);
    const auto triad = Triad(chord, chord.root + 12);
    for (int k = 0; k < 3; ++k) {
      Pad(bus, sectionStart + bar * kBar, kBar, triad[k], 0.05f, -0.6f + 0.6f * k);
    }
  }
}

void Melody(Bus& lead, std::string_view text, long sectionStart, int transpose, float level,
            float pan, float duty) {
  for (const Note& n : ParseMelody(text, sectionStart, transpose)) Lead(lead, n, level, pan, duty);
}

// A ping-pong echo of the lead, a dotted eighth apart, wrapping around the loop.
void AddEcho(Bus& out, const Bus& lead) {
  const long delay = 3 * kSixteenth;
  for (long i = 0; i < kLength; ++i) {
    const long a = (i + kLength - delay) % kLength, b = (i + kLength - 2 * delay) % kLength;
    out.left[i] += 0.30f * lead.right[a] + 0.14f * lead.left[b];
    out.right[i] += 0.30f * lead.left[a] + 0.14f * lead.right[b];
  }
}

// A high pass run twice around the loop, so its state at the start is the
// state that the end leaves: no step at the seam, and no DC.
void RemoveDc(std::vector<float>& samples) {
  OnePole filter;
  for (int pass = 0; pass < 2; ++pass) {
    for (long i = 0; i < kLength; ++i) {
      float v = filter.High(samples[i], 18, kRate);
      if (pass == 1) samples[i] = v;
    }
  }
}
}  // namespace

Music MakeMusic() {
  AssetRandom random(0xB6);
  Bus rhythm, lead, harmony;
  for (size_t k = 0; k < std::size(kForm); ++k) {
    const Section section = kForm[k];
    const long start = static_cast<long>(k) * kBarsPerSection * kBar;
    Drums(rhythm, section, start, random);
    BassLine(rhythm, section, start);
    switch (section) {
      case Section::Intro:
        Arpeggio(harmony, section, start, 4);
        break;
      case Section::MelodyA:
        Melody(lead, kMelodyA, start, 0, 0.20f, 0.1f, 0.25f);
        break;
      case Section::MelodyB:
        Melody(lead, kMelodyB, start, 0, 0.18f, 0.1f, 0.25f);
        Arpeggio(harmony, section, start, 0);
        break;
      case Section::MelodyAEcho:
        Melody(lead, kMelodyA, start, 0, 0.20f, 0.1f, 0.25f);
        Melody(lead, kMelodyA, start, -12, 0.12f, -0.3f, 0.5f);
        Pads(harmony, section, start);
        break;
      case Section::Break:
        Melody(lead, kMelodyBreak, start, 0, 0.18f, 0.1f, 0.4f);
        Pads(harmony, section, start);
        break;
      case Section::Climax:
        Melody(lead, kMelodyA, start, 12, 0.15f, 0.1f, 0.25f);
        Melody(lead, kMelodyA, start, 0, 0.10f, -0.2f, 0.5f);
        Arpeggio(harmony, section, start, 0);
        break;
    }
  }
  Bus mix;
  mix.Mix(rhythm, 1.0f);
  mix.Mix(harmony, 1.0f);
  mix.Mix(lead, 1.0f);
  AddEcho(mix, lead);
  RemoveDc(mix.left);
  RemoveDc(mix.right);
  // One gain for both channels keeps the stereo picture; a gentle saturation
  // rounds off the drum peaks so the piece sits louder under its ceiling.
  float peak = 0;
  for (long i = 0; i < kLength; ++i)
    peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
  const float drive = 1.4f;
  Music music{std::move(mix.left), std::move(mix.right)};
  for (std::vector<float>* channel : {&music.left, &music.right})
    for (float& s : *channel) s = std::tanh(drive * s / peak) / std::tanh(drive);
  const float gain = DbToGain(kPeakDb);
  for (float& s : music.left) s *= gain;
  for (float& s : music.right) s *= gain;
  return music;
}
