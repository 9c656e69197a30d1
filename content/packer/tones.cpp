/*
 * Synthesises WAV files from a small text notation. ParseSounds turns the lines into sounds made
 * of voices and notes, Render mixes the voices of a sound into float samples, and EncodeWav packs
 * those as 16-bit mono. Any error is thrown as std::runtime_error and ends the whole run, with no
 * partial result.
 */
#include "content/packer/tones.h"

#include "support/enum_names.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr int kSampleRate = 22050;
constexpr double kMaxSeconds = 120;
// Every note fades in and out this fast, or its edges would click.
constexpr double kEdgeSamples = 0.004 * kSampleRate;

FARLAND_ENUM(Wave, int, Sine, Triangle, Square, Saw, Noise);
FARLAND_ENUM(Envelope, int, Pluck, Hold, Swell);

// The pitch glides from the first frequency to the second; when they are equal it is steady.
struct Note {
  double fromHertz = 0;  // 0 is a rest
  double toHertz = 0;
  double beats = 1;
};

struct Voice {
  Wave wave;
  double volume;
  Envelope envelope;
  std::vector<Note> notes;

  double Beats() const {
    return std::accumulate(notes.begin(), notes.end(), 0.0, [](double sum, const Note& n) { return sum + n.beats; });
  }
};

struct Sound {
  double tempo = 120;
  bool loops = false;
  std::vector<Voice> voices;
};

template <class T>
T Require(std::optional<T> value, std::string_view word) {
  if (!value) throw std::runtime_error(fmt::format("cannot read \"{}\"", word));
  return *value;
}

double ParsePositive(std::string_view word) {
  const std::optional<double> number = ParseNumber<double>(word);
  // An empty optional compares as less than any number, so unreadable words fail the same test as
  // values out of range.
  return Require(number >= 1e-3 && number <= 1e5 ? number : std::nullopt, word);
}

// "A4" is 440 Hz; "C#5" and "Eb3" are the black keys.
double ParsePitch(std::string_view word) {
  // The place in this string is the number of semitones above C, with blanks for the black keys: D
  // is 2, E is 4, F is 5 and A is 9.
  const size_t letter = word.size() < 2 ? word.npos : std::string_view("C D EF G A B").find(word[0]);
  const int semitone = Require(letter == word.npos ? std::nullopt : std::optional<int>(letter), word);
  const int accidental = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
  const int octave = Require(ParseNumber<uint8_t>(word.substr(accidental ? 2 : 1)), word);
  // Counts in octaves from A4. For "C#5" that is 1 + (0 + 1 - 9) / 12, a third of an octave, or
  // about 554 Hz.
  return 440 * std::exp2(octave - 4 + (semitone + accidental - 9) / 12.0);
}

Note ParseNote(std::string_view word) {
  // "C4>G4:2" glides from C4 to G4 over 2 beats, "A4" lasts one beat, and "-:2" is a rest of two.
  const std::vector<std::string> parts = Split(word, ':');
  Note note{.beats = parts.size() > 1 ? ParsePositive(parts[1]) : 1};
  if (parts[0] == "-") return note;
  const std::vector<std::string> pitches = Split(parts[0], '>');
  note.fromHertz = ParsePitch(pitches.front());
  note.toHertz = ParsePitch(pitches.back());
  return note;
}

Voice ParseVoice(const std::vector<std::string>& words) {
  if (words.size() < 4) throw std::runtime_error("expected a wave, a volume, an envelope and notes");
  Voice voice{Require(ParseEnum<Wave>(words[0], true), words[0]), ParsePositive(words[1]),
              Require(ParseEnum<Envelope>(words[2], true), words[2])};
  for (size_t i = 3; i < words.size(); ++i) {
    // Bar lines only help the reader and take no time.
    if (words[i] != "|") voice.notes.push_back(ParseNote(words[i]));
  }
  if (voice.notes.empty()) throw std::runtime_error("a voice needs a note");
  return voice;
}

std::map<std::string, Sound> ParseSounds(std::string_view text) {
  std::map<std::string, Sound> sounds;
  // Voice lines go to the sound last announced. The pointer stays valid because a std::map does
  // not move its elements on insertion.
  Sound* sound = nullptr;
  int number = 0;
  for (const std::string& line : Split(text, '\n')) {
    ++number;
    const std::vector<std::string> words = Split(Trim(line), ' ', EmptyParts::Drop);
    if (words.empty() || words[0].starts_with('#')) continue;
    try {
      if ((words[0] == "effect" || words[0] == "music") && words.size() == 3) {
        const auto [added, isNew] = sounds.emplace(words[1], Sound{ParsePositive(words[2]), words[0] == "music"});
        if (!isNew) throw std::runtime_error("duplicate sound " + words[1]);
        sound = &added->second;
      } else if (sound) {
        sound->voices.push_back(ParseVoice(words));
      } else {
        throw std::runtime_error("expected \"effect NAME TEMPO\" or \"music NAME TEMPO\"");
      }
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
    }
  }
  return sounds;
}

// `cycles` counts the periods since the note began.
double Oscillate(Wave wave, double cycles) {
  const double phase = cycles - std::floor(cycles);
  switch (wave) {
    case Wave::Triangle: return 4 * std::fabs(phase - 0.5) - 1;
    case Wave::Square: return phase < 0.5 ? 1 : -1;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Noise: {
      // A new level eight times a period, so that noise too has a pitch.
      uint32_t hash = static_cast<uint32_t>(std::fmod(cycles * 8, 1e9)) * 0x9E3779B1u;
      // Turns the number of the step into a scattered value, so the noise is the same in each run.
      // Dividing by 2 to the 31st and taking off 1 brings it into -1 to 1.
      hash = (hash ^ hash >> 15) * 0x85EBCA6Bu;
      return (hash ^ hash >> 13) / 2147483648.0 - 1;
    }
    default: return std::sin(2 * std::numbers::pi * phase);
  }
}

// Halfway through, Pluck has dropped to 0.25, while Swell is at its peak of 1 and starts and ends
// at 0.
double Loudness(Envelope envelope, double progress) {
  if (envelope == Envelope::Pluck) return (1 - progress) * (1 - progress);
  return envelope == Envelope::Swell ? 4 * progress * (1 - progress) : 1;
}

void PlayNote(const Voice& voice, const Note& note, float* samples, size_t count) {
  double cycles = 0;
  for (size_t i = 0; i < count; ++i) {
    const double progress = static_cast<double>(i) / count;
    // The first and last samples are 0. A note under about 8 ms never reaches full loudness, as
    // its two fades meet.
    const double edge = std::fmin(1, std::fmin(i, count - 1 - i) / kEdgeSamples);
    samples[i] += voice.volume * edge * Loudness(voice.envelope, progress) * Oscillate(voice.wave, cycles);
    // Adding up the periods sample by sample keeps the wave unbroken while the pitch glides.
    // Multiplying time by the current frequency would make the phase run wrong.
    cycles += (note.fromHertz + (note.toHertz - note.fromHertz) * progress) / kSampleRate;
  }
}

// A sound is as long as its longest voice. In music the shorter ones repeat.
std::vector<float> Render(const std::string& name, const Sound& sound) {
  double beats = 0;
  for (const Voice& voice : sound.voices) beats = std::max(beats, voice.Beats());
  if (beats == 0 || beats * 60 / sound.tempo > kMaxSeconds) throw std::runtime_error(name + " is empty or too long");
  // Turns a beat into a sample index: at tempo 120, beat 1 is sample 11025. Taking both ends of a
  // note from here leaves no gaps and lets no rounding add up. The cap at the sound's end cuts a
  // repeated voice short, and notes wholly beyond it get length 0.
  const auto sampleAt = [&](double beat) {
    return static_cast<size_t>(std::min(beat, beats) * 60 / sound.tempo * kSampleRate);
  };

  std::vector<float> samples(sampleAt(beats));
  for (const Voice& voice : sound.voices) {
    double beat = 0;
    // An effect plays each voice once. In music a voice of 3 beats beside one of 4 starts again at
    // beat 3 and is cut after one beat.
    do {
      for (const Note& note : voice.notes) {
        const size_t start = sampleAt(beat);
        beat += note.beats;
        if (note.fromHertz > 0) PlayNote(voice, note, samples.data() + start, sampleAt(beat) - start);
      }
    } while (sound.loops && beat < beats);
  }
  return samples;
}

std::string EncodeWav(const std::vector<float>& samples) {
  std::string wav;
  const auto put = [&](uint32_t value, int bytes) {
    // Lowest byte first, as WAV wants, whatever the machine's own byte order.
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>(value >> 8 * i));
  };
  const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
  wav += "RIFF";
  // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the
  // head of the data chunk, then the samples.
  put(36 + dataSize, 4);
  wav += "WAVEfmt ";
  put(16, 4);               // the size of this chunk
  put(1, 2);                // PCM
  put(1, 2);                // channels
  put(kSampleRate, 4);      // samples a second
  put(kSampleRate * 2, 4);  // bytes a second
  put(2, 2);                // bytes a sample
  put(16, 2);               // bits a sample
  wav += "data";
  put(dataSize, 4);
  // Loud passages are bent rather than cut off.
  for (const float sample : samples) put(static_cast<int16_t>(std::tanh(sample) * INT16_MAX), 2);
  return wav;
}

}  // namespace

FileSet SynthesiseTones(std::string_view text) {
  FileSet files;
  for (const auto& [name, sound] : ParseSounds(text)) files[name + ".wav"] = EncodeWav(Render(name, sound));
  return files;
}

}  // namespace farland
