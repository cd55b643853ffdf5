// polmeria_synth: renders one score of content/audio/ to a 16-bit stereo
// 44.1 kHz WAV file. The score format is described in content/audio/README.md.
//
//   polmeria_synth score.mml out.wav
//
// A score names instruments (a few oscillators with envelope, pitch sweep,
// vibrato and filter), a chord progression and tracks of three kinds:
// MML melody lines, chord patterns over the progression and step patterns
// for drums, plus random "scatter" hits. Everything is deterministic, so the
// same score always gives the same file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr int kWholeTicks = 192;  // ticks of a whole note

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  // Every error becomes an exception; main catches it, prints "polmeria_synth: where: what" and
  // returns 1.
  throw std::runtime_error(where + ": " + what);
}

// ---------------------------------------------------------------- instruments

enum class Wave { Sine, Triangle, Saw, Pulse, Noise, Fm };

// One sound, filled from defaults by SetInstrumentKey. Times are in seconds, pitches in semitones
// and filter settings in hertz through FilterG. "like=" copies a whole earlier instrument.
struct Instrument {
  Wave wave = Wave::Pulse;
  double duty = 0.5;
  // Used only for Saw, Pulse and Triangle waves; RenderNote plays every other wave as a single
  // copy.
  int voices = 1;          // detuned copies (saw, pulse, triangle)
  double detune = 0;       // cents between outermost copies
  double ratio = 1, index = 0, indexSustain = 0, indexDecay = 0.2;  // FM
  double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.05;
  double volume = 0.5, pan = 0;
  // The pitch starts `sweep` semitones off and falls linearly to the note over sweepTime.
  double sweep = 0, sweepTime = 0.05;  // semitones above the note at onset
  double bend = 0;                     // semitones reached at the note's end
  double vibrato = 0, vibratoRate = 5.5, vibratoDelay = 0.15;
  // A lowpass of 0 disables that filter. When on, the cutoff is lowpass plus lowpassEnv times
  // exp(-t/lowpassDecay).
  double lowpass = 0, lowpassEnv = 0, lowpassDecay = 0.1, highpass = 0;
  double bandpass = 0, q = 0.707;
  double noiseRate = 0;   // sample-and-hold rate of the noise, 0 = white
  // Only values above 0 replace the note's pitch, so 0 means "play the note as written".
  double fixedPitch = 0;  // MIDI note that replaces the played pitch
  double reverb = 0, echo = 0;  // send levels
  // Each note's velocity is scaled by 1 - humanize*r, with r in [0, 1), so 0.03 takes off up to
  // 3%.
  double humanize = 0.03;       // random velocity spread
};

// The whole string must be a number: "1.5" passes, while "1.5x" and "" fail with the location.
double ParseNumber(const std::string& text, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') Fail(where, "not a number: " + text);
  return v;
}

// Note name such as "c4", "f#5", "bb3" to a MIDI number (c4 = 60).
int ParseNoteName(const std::string& text, const std::string& where) {
  // Semitones of each letter above c, indexed from 'a'.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  if (text.empty() || text[0] < 'a' || text[0] > 'g') Fail(where, "bad note " + text);
  int semi = base[text[0] - 'a'];
  size_t i = 1;
  // Accidentals may repeat and mix, so "c##4" gives 62 and "eb4" gives 63.
  while (i < text.size() && (text[i] == '#' || text[i] == '+' || text[i] == 'b' || text[i] == '-')) {
    semi += (text[i] == '#' || text[i] == '+') ? 1 : -1;
    ++i;
  }
  int octave = static_cast<int>(ParseNumber(text.substr(i), where));
  // "f#5" gives 12*6 + 5 + 1 = 78, and "c4" gives 12*5 + 0 = 60.
  return 12 * (octave + 1) + semi;
}

void SetInstrumentKey(Instrument& in, const std::string& key, const std::string& value,
                      const std::string& where) {
  // wave and pitch take words, not numbers, so they are handled before the value is parsed as a
  // number.
  if (key == "wave") {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"tri", Wave::Triangle}, {"saw", Wave::Saw},
        {"pulse", Wave::Pulse}, {"square", Wave::Pulse}, {"noise", Wave::Noise},
        {"fm", Wave::Fm}};
    auto it = waves.find(value);
    if (it == waves.end()) Fail(where, "unknown wave " + value);
    in.wave = it->second;
    return;
  }
  if (key == "pitch") {
    in.fixedPitch = ParseNoteName(value, where);
    return;
  }
  // The value is parsed before the key is looked up, so an unknown key with a non-numeric value
  // reports "not a number".
  double v = ParseNumber(value, where);
  // The map points into this very Instrument, so it is rebuilt on every call.
  std::map<std::string, double*> fields = {
      {"duty", &in.duty}, {"detune", &in.detune}, {"ratio", &in.ratio},
      {"index", &in.index}, {"isus", &in.indexSustain}, {"idec", &in.indexDecay},
      {"atk", &in.attack}, {"dec", &in.decay}, {"sus", &in.sustain},
      {"rel", &in.release}, {"vol", &in.volume}, {"pan", &in.pan},
      {"sweep", &in.sweep}, {"sweept", &in.sweepTime}, {"bend", &in.bend},
      {"vib", &in.vibrato}, {"vibrate", &in.vibratoRate}, {"vibdelay", &in.vibratoDelay},
      {"lp", &in.lowpass}, {"lpenv", &in.lowpassEnv}, {"lpdec", &in.lowpassDecay},
      {"hp", &in.highpass}, {"bp", &in.bandpass}, {"q", &in.q},
      {"nrate", &in.noiseRate}, {"rev", &in.reverb}, {"echo", &in.echo},
      {"human", &in.humanize}};
  if (key == "voices") {
    // Truncated and raised to at least 1, so "0" or "-3" give one copy and "2.9" gives two.
    in.voices = std::max(1, static_cast<int>(v));
    return;
  }
  auto it = fields.find(key);
  if (it == fields.end()) Fail(where, "unknown instrument key " + key);
  *it->second = v;
}

// ---------------------------------------------------------------- notes

struct Note {
  double start = 0;     // seconds
  // This is the gate time only; RenderNote adds the instrument's release after it.
  double length = 0;    // seconds until release
  double pitch = 60;    // MIDI note
  double velocity = 1;  // 0..1
  double pan = 0;       // added to the instrument's pan
  const Instrument* instrument = nullptr;
};

// Filled by ParseScoreFile. Run then appends every note through the track parsers before
// rendering.
struct Score {
  double tempo = 120;
  int meter = 4;
  int bars = 0;
  bool loop = false;
  // When hasLevel is set, the RMS is normalised to levelDb. Otherwise the peak is normalised to
  // peakDb, which is also the hard ceiling of the soft limiter.
  double levelDb = 0;  // target RMS, used when hasLevel
  bool hasLevel = false;
  double peakDb = -1;
  double fixedLength = 0;  // seconds; 0 = as long as the sound lasts
  double reverbSize = 0.8, reverbDamp = 0.4;
  double echoBeats = 0.75, echoFeedback = 0.35;
  std::map<std::string, Instrument> instruments;
  std::map<std::string, std::string> macros;
  std::string chords;  // chord line, all pieces joined
  // Lines with the same track name append to one Track: bodies are concatenated and later params
  // overwrite earlier ones.
  struct Track {
    std::string kind, name;
    std::map<std::string, std::string> params;
    std::string body;
    std::string where;
  };
  std::vector<Track> tracks;
  std::vector<Note> notes;

  // A quarter note is 60/tempo seconds and a whole note four of them, split into 192 ticks. At
  // tempo 120 a tick is about 10.4 ms, and a quarter note (48 ticks) lasts 0.5 s. The meter plays
  // no part here.
  double TickSeconds() const { return 60.0 / tempo * 4.0 / kWholeTicks; }
};

// Replaces $NAME by its definition and expands [ ... ]N repeats.
std::string Expand(const std::string& text, const Score& score, const std::string& where,
                   int depth = 0) {
  // Guards self-referencing or mutually recursive macros, which would otherwise never end.
  if (depth > 16) Fail(where, "macros nest too deep");
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '$') {
      size_t j = i + 1;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      std::string name = text.substr(i + 1, j - i - 1);
      auto it = score.macros.find(name);
      if (it == score.macros.end()) Fail(where, "unknown macro $" + name);
      // The spaces around the recursively expanded text keep it from gluing to the words next to
      // it.
      out += " " + Expand(it->second, score, where, depth + 1) + " ";
      i = j;
    } else {
      out += text[i++];
    }
  }
  // Repeats, innermost first.
  for (;;) {
    // Taking the first ']' and the nearest '[' before it always picks an innermost pair. "[a
    // [b]3]" becomes "[a  b b b ]" and then, with no count, two copies of that.
    size_t close = out.find(']');
    if (close == std::string::npos) break;
    size_t open = out.rfind('[', close);
    if (open == std::string::npos) Fail(where, "']' without '['");
    size_t j = close + 1;
    while (j < out.size() && std::isdigit(static_cast<unsigned char>(out[j]))) ++j;
    // With no count a block repeats twice; "]0" deletes its contents.
    int count = j > close + 1 ? std::atoi(out.substr(close + 1, j - close - 1).c_str()) : 2;
    std::string inner = out.substr(open + 1, close - open - 1), rep;
    for (int k = 0; k < count; ++k) rep += " " + inner + " ";
    out = out.substr(0, open) + rep + out.substr(j);
  }
  if (out.find('[') != std::string::npos) Fail(where, "'[' without ']'");
  return out;
}

// ---------------------------------------------------------------- parsing

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Reads a score line by line. ';' starts a comment; the words before the first ':' are the keyword
// and its key=value pairs, and the text after it is the body.
void ParseScoreFile(const std::string& path, Score& score, int depth = 0) {
  if (depth > 4) Fail(path, "includes nest too deep");
  std::ifstream file(path);
  if (!file) Fail(path, "cannot open");
  // Keeps the trailing '/', so includes resolve next to this file. With no '/' in the path, npos +
  // 1 wraps to 0 and the directory is empty.
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  std::string line;
  int lineNo = 0;
  while (std::getline(file, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    // Comments are cut before the ':' split, so a ';' inside a body also ends the line.
    if (auto c = line.find(';'); c != std::string::npos) line.erase(c);
    std::string head = line, body;
    if (auto colon = line.find(':'); colon != std::string::npos) {
      head = line.substr(0, colon);
      body = line.substr(colon + 1);
    }
    auto words = SplitWords(head);
    if (words.empty()) continue;
    const std::string& kw = words[0];
    auto need = [&](size_t n) {
      if (words.size() < n) Fail(where, "too few words for " + kw);
    };
    if (kw == "include") {
      need(2);
      ParseScoreFile(dir + words[1], score, depth + 1);
    } else if (kw == "tempo") {
      need(2);
      score.tempo = ParseNumber(words[1], where);
    } else if (kw == "meter") {
      need(2);
      score.meter = static_cast<int>(ParseNumber(words[1], where));
    } else if (kw == "bars") {
      need(2);
      score.bars = static_cast<int>(ParseNumber(words[1], where));
    } else if (kw == "loop") {
      score.loop = true;
    } else if (kw == "level") {
      need(2);
      score.levelDb = ParseNumber(words[1], where);
      score.hasLevel = true;
    } else if (kw == "length") {
      need(2);
      score.fixedLength = ParseNumber(words[1], where);
    } else if (kw == "peak") {
      need(2);
      score.peakDb = ParseNumber(words[1], where);
    } else if (kw == "reverb" || kw == "echo") {
      for (size_t i = 1; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos) Fail(where, "expected key=value");
        std::string k = words[i].substr(0, eq);
        double v = ParseNumber(words[i].substr(eq + 1), where);
        if (kw == "reverb" && k == "size") score.reverbSize = v;
        else if (kw == "reverb" && k == "damp") score.reverbDamp = v;
        else if (kw == "echo" && k == "beats") score.echoBeats = v;
        else if (kw == "echo" && k == "fb") score.echoFeedback = v;
        else Fail(where, "unknown " + kw + " key " + k);
      }
    } else if (kw == "inst") {
      need(2);
      Instrument in;
      for (size_t i = 2; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos) Fail(where, "expected key=value");
        std::string k = words[i].substr(0, eq), v = words[i].substr(eq + 1);
        // Takes effect where it stands: keys before "like=" are overwritten by the copy, and keys
        // after it apply on top.
        if (k == "like") {
          auto it = score.instruments.find(v);
          if (it == score.instruments.end()) Fail(where, "unknown instrument " + v);
          in = it->second;
        } else {
          SetInstrumentKey(in, k, v, where);
        }
      }
      // A redefinition replaces the old instrument. Notes point into this map, and std::map nodes
      // never move, so those pointers stay valid.
      score.instruments[words[1]] = in;
    } else if (kw == "def") {
      need(2);
      score.macros[words[1]] = body;
    } else if (kw == "chords") {
      score.chords += " " + body;
    } else if (kw == "mml" || kw == "chord" || kw == "beat" || kw == "scatter") {
      need(2);
      Score::Track* track = nullptr;
      // Finds an earlier track by name. The kind of its first line fixes the track's kind for
      // good.
      for (auto& t : score.tracks)
        if (t.name == words[1]) track = &t;
      if (!track) {
        score.tracks.push_back({kw, words[1], {}, "", where});
        track = &score.tracks.back();
      } else if (track->kind != kw) {
        Fail(where, "track " + words[1] + " was a " + track->kind);
      }
      for (size_t i = 2; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos) Fail(where, "expected key=value");
        track->params[words[i].substr(0, eq)] = words[i].substr(eq + 1);
      }
      track->body += " " + body;
    } else {
      Fail(where, "unknown statement " + kw);
    }
  }
}

// The pointer stays valid for the whole run because std::map never relocates its elements.
const Instrument* FindInstrument(const Score& score, const std::string& name,
                                 const std::string& where) {
  auto it = score.instruments.find(name);
  if (it == score.instruments.end()) Fail(where, "unknown instrument " + name);
  return &it->second;
}

std::string Param(const Score::Track& t, const std::string& key, const std::string& fallback) {
  auto it = t.params.find(key);
  return it == t.params.end() ? fallback : it->second;
}

// Small deterministic random numbers (xorshift).
struct Random {
  uint64_t s;
  // The same seed always yields the same sequence, which is what keeps the output deterministic.
  explicit Random(uint64_t seed) : s(seed * 2654435761u + 88172645463325252ull) {}
  double Next() {  // 0..1
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    // Keeps the top 53 bits of the state and scales them into [0, 1).
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  }
};

// Length such as "8", "8.", "4^16" starting at text[i]; returns ticks.
int ReadLength(const std::string& text, size_t& i, int defaultTicks, const std::string& where) {
  // Reads one piece, "<divisor><dots>". Each dot adds half of the previous addition, so "8." is 24
  // + 12 = 36 ticks and "4.." is 48 + 24 + 12 = 84.
  auto one = [&](int fallback) {
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    int ticks = fallback;
    if (j > i) {
      // Each length piece is a divisor of the whole note, so it must divide 192 exactly: "8" gives
      // 24 ticks and "3" gives 64, while "5" and "0" fail. With no digits the piece takes the
      // fallback length.
      int div = std::atoi(text.substr(i, j - i).c_str());
      if (div <= 0 || kWholeTicks % div != 0) Fail(where, "bad length " + text.substr(i, j - i));
      ticks = kWholeTicks / div;
    }
    i = j;
    int add = ticks;
    while (i < text.size() && text[i] == '.') {
      // The halving is in integers, so "64.." is 3 + 1 + 0 = 4 ticks.
      add /= 2;
      ticks += add;
      ++i;
    }
    return ticks;
  };
  int ticks = one(defaultTicks);
  // '^' adds further pieces: "4^16" is 48 + 12 = 60 ticks. `i` is left just past the last
  // character used.
  while (i < text.size() && text[i] == '^') {
    ++i;
    ticks += one(defaultTicks);
  }
  return ticks;
}

// MML: c d e f g a b (+ # - accidentals), r rest, o octave, < >, l length,
// v volume 0..15, q gate 1..8, k transpose, @name instrument, & tie.
int ParseMml(Score& score, const Score::Track& t) {
  std::string text = Expand(t.body, score, t.where);
  const Instrument* inst = FindInstrument(score, Param(t, "inst", "default"), t.where);
  double trackVol = std::stod(Param(t, "vol", "1"));
  double pan = std::stod(Param(t, "pan", "0"));
  int octave = 4, lengthTicks = kWholeTicks / 4, volume = 12, gate = 7, transpose = 0;
  long tick = 0;
  // An index, not a pointer, because push_back may reallocate score.notes.
  long lastNote = -1;  // index into score.notes
  bool tie = false;
  // Each track draws its own repeatable sequence from its name.
  Random rnd(std::hash<std::string>{}(t.name));
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
  for (size_t i = 0; i < text.size();) {
    // Commands are case-insensitive, but accidentals and '&' are read from the raw text.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
      ++i;
    } else if ((c >= 'a' && c <= 'g') || c == 'r') {
      ++i;
      int semi = 0;
      if (c != 'r') {
        semi = base[c - 'a'];
        while (i < text.size() && (text[i] == '+' || text[i] == '#' || text[i] == '-')) {
          semi += text[i] == '-' ? -1 : 1;
          ++i;
        }
      }
      int ticks = ReadLength(text, i, lengthTicks, t.where);
      // With o4, "c" is 60; adding "k-2" makes it 58.
      double pitch = 12 * (octave + 1) + semi + transpose;
      if (c != 'r') {
        Note* last = lastNote >= 0 ? &score.notes[lastNote] : nullptr;
        // A tie to the same pitch lengthens the earlier note instead of starting a new one. With
        // "c4&c4" and q7 at tick 0, the note lasts 48 + 48*7/8 = 90 ticks.
        if (tie && last && std::fabs(last->pitch - pitch) < 0.01) {
          last->length = (tick + ticks * gate / 8.0) * score.TickSeconds() - last->start;
        } else {
          // A tie to a different pitch holds the earlier note right up to this one's start
          // (legato), then starts the new note.
          if (tie && last) last->length = tick * score.TickSeconds() - last->start;
          Note n;
          n.start = tick * score.TickSeconds();
          n.length = ticks * gate / 8.0 * score.TickSeconds();
          n.pitch = pitch;
          // With the default v12 and vol 1, velocity is 0.8 before the humanize cut.
          n.velocity = trackVol * volume / 15.0 * (1 - inst->humanize * rnd.Next());
          n.pan = pan;
          n.instrument = inst;
          score.notes.push_back(n);
          lastNote = static_cast<long>(score.notes.size()) - 1;
        }
      } else {
        // A rest breaks any tie, so an '&' before a rest has no effect.
        lastNote = -1;
      }
      tie = false;
      tick += ticks;
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      // The '&' may follow after spaces. It only marks the next note as tied.
      if (i < text.size() && text[i] == '&') {
        tie = true;
        ++i;
      }
    } else if (c == 'o' || c == 'l' || c == 'v' || c == 'q' || c == 'k') {
      ++i;
      size_t j = i;
      // A leading '-' lets "k-3" transpose down.
      if (j < text.size() && text[j] == '-') ++j;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j == i) Fail(t.where, std::string("number expected after ") + c);
      if (c == 'l') {
        // 'l' uses the full length syntax, so "l8." sets the default to 36 ticks.
        lengthTicks = ReadLength(text, i, lengthTicks, t.where);
        continue;
      }
      int v = std::atoi(text.substr(i, j - i).c_str());
      i = j;
      if (c == 'o') octave = v;
      else if (c == 'v') volume = v;
      else if (c == 'q') gate = std::clamp(v, 1, 8);
      else transpose = v;
    } else if (c == '>' || c == '<') {
      octave += c == '>' ? 1 : -1;
      ++i;
    } else if (c == '@') {
      size_t j = i + 1;
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      // The instrument name runs to the next whitespace. It applies to the notes after it.
      inst = FindInstrument(score, text.substr(i + 1, j - i - 1), t.where);
      i = j;
    } else {
      Fail(t.where, std::string("unexpected '") + text[i] + "' in track " + t.name);
    }
  }
  return static_cast<int>(tick);
}

// Chords cover the half-open tick range [start, end).
struct Chord {
  long start = 0, end = 0;  // ticks
  int root = -1;            // pitch class, -1 = no chord
  int bass = -1;
  std::vector<int> intervals;
};

// Turns the joined chord line into timed chords. Each chord lasts a whole note unless "lN" changes
// the default or "X*N" sets a single length. A "-" still takes its time, so later chords stay
// aligned.
std::vector<Chord> ParseChords(const Score& score) {
  std::vector<Chord> chords;
  std::string text = Expand(score.chords, score, "chords");
  int lengthTicks = kWholeTicks;
  long tick = 0;
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"M7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},
      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}}, {"aug", {0, 4, 8}}, {"7sus4", {0, 5, 7, 10}},
      {"m7b5", {0, 3, 6, 10}}, {"7b9", {0, 4, 7, 10, 13}}, {"mM7", {0, 3, 7, 11}}};
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
  for (const auto& word : SplitWords(text)) {
    if (word == "|") continue;
    // Chord names are upper case, so a word starting with lower-case 'l' is always a length.
    if (word[0] == 'l') {
      size_t i = 1;
      lengthTicks = ReadLength(word, i, lengthTicks, "chords");
      continue;
    }
    std::string sym = word;
    int ticks = lengthTicks;
    if (auto at = word.find('*'); at != std::string::npos) {  // C*2 = C for a half note
      sym = word.substr(0, at);
      size_t i = at + 1;
      ticks = ReadLength(word, i, lengthTicks, "chords");
    }
    Chord ch;
    ch.start = tick;
    ch.end = tick + ticks;
    tick += ticks;
    if (sym != "-") {
      // Reads an upper-case root with at most one '#' or 'b', wrapped into 0..11: "Bb" gives 10
      // and "Cb" gives 11. It leaves `i` just after the letter and accidental.
      auto pc = [&](const std::string& s, size_t& i) {
        if (s.empty() || s[0] < 'A' || s[0] > 'G') Fail("chords", "bad chord " + word);
        int p = base[s[0] - 'A'];
        i = 1;
        if (i < s.size() && (s[i] == '#' || s[i] == 'b')) p += s[i++] == '#' ? 1 : -1;
        return (p + 12) % 12;
      };
      std::string main = sym, bass;
      if (auto slash = sym.find('/'); slash != std::string::npos) {
        main = sym.substr(0, slash);
        bass = sym.substr(slash + 1);
      }
      size_t i = 0;
      ch.root = pc(main, i);
      // The quality is whatever follows the root: "Am7" looks up "m7" and gets {0, 3, 7, 10}, and
      // "C" looks up "" and gets a major triad. Unlisted qualities fail.
      auto q = qualities.find(main.substr(i));
      if (q == qualities.end()) Fail("chords", "unknown chord quality in " + word);
      ch.intervals = q->second;
      ch.bass = ch.root;
      // "C/E" gets bass 4; without a slash the bass is the root.
      if (!bass.empty()) ch.bass = pc(bass, i);
    }
    chords.push_back(ch);
  }
  return chords;
}

// Chord patterns: per step x (all tones), 1..9 (tone by position, wrapping
// up an octave), r (bass), f (fifth above the bass), o (bass an octave up),
// - (hold), . (rest). Upper case X accents. Beat patterns: x, X accent,
// o soft, -, . ; the pitch is the instrument's own or note=.
int ParsePattern(Score& score, const Score::Track& t, const std::vector<Chord>& chords) {
  std::string text = Expand(t.body, score, t.where);
  const Instrument* inst = FindInstrument(score, Param(t, "inst", "default"), t.where);
  // step=16 gives 12-tick sixteenth steps, and step=8 gives 24.
  int stepTicks = kWholeTicks / std::stoi(Param(t, "step", "16"));
  double trackVol = std::stod(Param(t, "vol", "1"));
  double pan = std::stod(Param(t, "pan", "0"));
  int low = ParseNoteName(Param(t, "low", "c4"), t.where);
  int note = ParseNoteName(Param(t, "note", "c4"), t.where);
  bool isChord = t.kind == "chord";
  Random rnd(std::hash<std::string>{}(t.name));
  // Notes started by the last step, with the selector, chord and velocity that made them, so a
  // hold can extend or re-voice them.
  struct Open {
    std::vector<size_t> notes;
    char sel = 0;
    const Chord* chord = nullptr;
    double vel = 0;
  } open;
  // Returns null past the last chord or in a gap, and then start plays nothing.
  auto chordAt = [&](long tick) -> const Chord* {
    for (const auto& c : chords)
      if (tick >= c.start && tick < c.end) return &c;
    return nullptr;
  };
  auto closeAt = [&](long tick) {
    for (size_t idx : open.notes)
      score.notes[idx].length = tick * score.TickSeconds() - score.notes[idx].start;
    open.notes.clear();
    open.sel = 0;
  };
  // Gives the lowest pitch at or above `low` with pitch class pc. With low c4 (60), G (7) gives 60
  // + ((7 - 60) % 12 + 12) % 12 = 67.
  auto above = [&](int pc) { return low + ((pc - low) % 12 + 12) % 12; };
  auto start = [&](long tick, char sel, double vel) {
    open.sel = sel;
    open.vel = vel;
    std::vector<int> pitches;
    if (!isChord) {
      pitches.push_back(note);
    } else {
      const Chord* c = chordAt(tick);
      // Recorded even when no chord applies, so a later hold can tell that the chord changed.
      open.chord = c;
      if (!c || c->root < 0) return;
      std::vector<int> tones;
      // The tones fold into the octave above `low`, then are sorted and deduplicated. So add9's 14
      // folds to 2, and positions count by pitch, not by interval order.
      for (int iv : c->intervals) tones.push_back(above((c->root + iv) % 12));
      std::sort(tones.begin(), tones.end());
      tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
      char s = static_cast<char>(std::tolower(static_cast<unsigned char>(sel)));
      if (s == 'x') pitches = tones;
      else if (s == 'r') pitches.push_back(above(c->bass));
      else if (s == 'o') pitches.push_back(above(c->bass) + 12);
      else if (s == 'f') pitches.push_back(above(c->bass) + 7);
      else if (s >= '1' && s <= '9') {
        // Positions wrap an octave up: for a triad, "4" plays tones[0] + 12 and "5" plays tones[1]
        // + 12.
        int k = s - '1', n = static_cast<int>(tones.size());
        pitches.push_back(tones[k % n] + 12 * (k / n));
      }
    }
    for (int p : pitches) {
      Note n;
      n.start = tick * score.TickSeconds();
      n.length = stepTicks * score.TickSeconds();
      n.pitch = p;
      n.velocity = trackVol * vel * (1 - inst->humanize * rnd.Next());
      n.pan = pan;
      n.instrument = inst;
      score.notes.push_back(n);
      open.notes.push_back(score.notes.size() - 1);
    }
  };
  long tick = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
    if (c == '-') {
      // In chord tracks a hold across a chord change restarts the same selector on the new chord,
      // at this tick and with the held velocity. In beat tracks a hold just extends the notes.
      if (isChord && open.sel && chordAt(tick) != open.chord) {
        char sel = open.sel;
        double vel = open.vel;
        closeAt(tick);
        start(tick, sel, vel);
      }
    } else if (c == '.') {
      closeAt(tick);
    } else {
      closeAt(tick);
      // Upper case gives 1.0 and beat 'o' gives 0.45. Everything else, including chord 'o' (bass
      // an octave up), gives 0.78.
      double vel = std::isupper(static_cast<unsigned char>(c)) ? 1.0 : (c == 'o' && !isChord) ? 0.45 : 0.78;
      if (!isChord && c != 'x' && c != 'X' && c != 'o') Fail(t.where, std::string("bad beat step ") + c);
      if (isChord && !std::strchr("xX123456789rRfFoO", c)) Fail(t.where, std::string("bad chord step ") + c);
      start(tick, c, vel);
    }
    tick += stepTicks;
  }
  // Closes the last held notes at the track's end.
  closeAt(tick);
  return static_cast<int>(tick);
}

// Random hits: count=N low=note high=note seed=S, over the piece or len=beats.
void ParseScatter(Score& score, const Score::Track& t, double seconds) {
  const Instrument* inst = FindInstrument(score, Param(t, "inst", "default"), t.where);
  int count = std::stoi(Param(t, "count", "10"));
  int low = ParseNoteName(Param(t, "low", "c5"), t.where);
  int high = ParseNoteName(Param(t, "high", "c6"), t.where);
  double len = std::stod(Param(t, "len", "0.06"));
  double vol = std::stod(Param(t, "vol", "1"));
  double from = std::stod(Param(t, "from", "0")), to = std::stod(Param(t, "to", std::to_string(seconds)));
  Random rnd(std::stoul(Param(t, "seed", "1")));
  // With count 10 from 0 to 8 s, hit k starts 0.8 s apart, at 0.8k + 0.12 to 0.8k + 0.68 s.
  for (int k = 0; k < count; ++k) {
    Note n;
    // Evenly spread with jitter, so hits neither bunch up nor leave holes.
    n.start = from + (to - from) * (k + 0.15 + 0.7 * rnd.Next()) / count;
    n.length = len;
    // Pitch is not rounded, so hits fall between semitones anywhere in [low, high).
    n.pitch = low + (high - low) * rnd.Next();
    // Velocity spans 0.55 to 1.0 times vol, and pan spans ±0.3 around the instrument's.
    n.velocity = vol * (0.55 + 0.45 * rnd.Next());
    n.pan = (rnd.Next() - 0.5) * 0.6;
    n.instrument = inst;
    score.notes.push_back(n);
  }
}

// ---------------------------------------------------------------- rendering

struct Svf {  // topology-preserving state-variable filter
  // g is FilterG of the cutoff and k = 1/Q. Each call filters one sample and gives all three
  // outputs. ic1 and ic2 carry state between samples, so each filter in each note needs its own
  // Svf.
  double ic1 = 0, ic2 = 0;
  void Run(double x, double g, double k, double& low, double& band, double& high) {
    double a1 = 1 / (1 + g * (g + k));
    double v3 = x - ic2;
    double v1 = a1 * ic1 + g * a1 * v3;
    double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
};

// Band-limiting correction for a phase t in [0, 1) that advances dt per sample. It is nonzero only
// within one sample either side of the wrap, and is subtracted at the saw's jump and applied at
// both pulse edges.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The cutoff is capped at 0.45 of the rate (19845 Hz), so the tangent stays finite.
double FilterG(double hz) { return std::tan(kPi * std::min(hz, kRate * 0.45) / kRate); }

// Renders one note from its start through 1.2 times the release. It adds into the interleaved
// stereo `dry` buffer and the mono reverb and echo sends.
void RenderNote(const Note& n, size_t index, std::vector<float>& dry, std::vector<float>& revSend,
                std::vector<float>& echoSend) {
  const Instrument& in = *n.instrument;
  long begin = std::lround(n.start * kRate);
  double gateSec = std::max(n.length, 0.0);
  // After 1.2 releases the decay is exp(-6), about 0.25% of the level at release.
  long total = static_cast<long>((gateSec + in.release * 1.2) * kRate) + 1;
  double pitch0 = in.fixedPitch > 0 ? in.fixedPitch : n.pitch;
  double pan = std::clamp(in.pan + n.pan, -1.0, 1.0);
  // Equal-power pan: -1 gives gl 1 and gr 0, and 0 gives about 0.707 on each side.
  double gl = std::cos((pan + 1) * kPi / 4), gr = std::sin((pan + 1) * kPi / 4);
  double amp = in.volume * n.velocity;
  int voices = (in.wave == Wave::Saw || in.wave == Wave::Pulse || in.wave == Wave::Triangle) ? in.voices : 1;
  std::vector<double> phase(voices), detune(voices);
  // Seeding by note index makes start phases and noise differ between notes but repeat from run to
  // run.
  Random rnd(index + 1);
  for (int v = 0; v < voices; ++v) {
    phase[v] = voices > 1 ? rnd.Next() : 0;
    // With 3 voices and detune 20 cents, the copies sit at -10, 0 and +10 cents.
    detune[v] = voices > 1 ? std::pow(2.0, (in.detune * (v / (voices - 1.0) - 0.5)) / 1200) : 1;
  }
  // The large start count makes noise draw a value on the first sample.
  double modPhase = 0, noiseHold = 0, noiseCount = 1e9;
  Svf lp, hp, bp;
  double relLevel = 0;
  // Q is floored at 0.1, so k never exceeds 10.
  double k = 1 / std::max(in.q, 0.1);
  for (long s = 0; s < total; ++s) {
    long out = begin + s;
    if (out < 0) continue;
    // `dry` holds two floats per frame, so its frame count is half its size.
    if (static_cast<size_t>(out) >= dry.size() / 2) break;
    double t = static_cast<double>(s) / kRate;
    // Envelope.
    double env;
    if (t < gateSec) {
      // The attack is a linear rise. Decay then falls exponentially toward sustain with time
      // constant decay/5: at attack + decay, sustain 0.7 gives 0.7 + 0.3*e^-5, about 0.702.
      if (t < in.attack) env = t / in.attack;
      else env = in.sustain + (1 - in.sustain) * std::exp(-5 * (t - in.attack) / std::max(in.decay, 1e-4));
      // Records the level where the gate was left, so release starts from there even if the note
      // ends during its attack.
      relLevel = env;
    } else {
      env = relLevel * std::exp(-5 * (t - gateSec) / std::max(in.release, 1e-4));
    }
    // Zero-length notes stay silent but still run through the loop.
    if (gateSec <= 0) env = 0;
    // Pitch.
    double semis = 0;
    if (in.sweep != 0 && t < in.sweepTime) semis += in.sweep * (1 - t / in.sweepTime);
    // The bend ramps linearly to `bend` semitones at the gate's end and holds after it.
    if (in.bend != 0 && gateSec > 0) semis += in.bend * std::min(t / gateSec, 1.0);
    // Vibrato depth fades in over 0.2 s once the delay has passed.
    if (in.vibrato > 0 && t > in.vibratoDelay)
      semis += in.vibrato * std::min((t - in.vibratoDelay) / 0.2, 1.0) * std::sin(2 * kPi * in.vibratoRate * t);
    // Note 69 is 440 Hz; note 60 comes out at about 261.6 Hz.
    double freq = 440.0 * std::pow(2.0, (pitch0 + semis - 69) / 12);
    double x = 0;
    for (int v = 0; v < voices; ++v) {
      double dt = freq * detune[v] / kRate;
      double& p = phase[v];
      switch (in.wave) {
        case Wave::Sine: x += std::sin(2 * kPi * p); break;
        case Wave::Saw: x += 2 * p - 1 - PolyBlep(p, dt); break;
        case Wave::Pulse: {
          // q is the phase moved so that the falling edge at `duty` lands on q's wrap, where the
          // second correction goes.
          double q = p + 1 - in.duty;
          q -= std::floor(q);
          double sq = (p < in.duty ? 1 : -1) + PolyBlep(p, dt) - PolyBlep(q, dt);
          x += sq;
          break;
        }
        case Wave::Triangle: x += 1 - 4 * std::fabs(p - 0.5); break;
        case Wave::Noise: {
          double rate = in.noiseRate > 0 ? in.noiseRate : kRate;
          // The hold counter advances rate/kRate per sample and draws a new value each time it
          // passes 1. nrate 4410 changes every 10 samples, and 0 changes every sample.
          noiseCount += rate / kRate;
          if (noiseCount >= 1) {
            noiseCount -= std::floor(noiseCount);
            noiseHold = rnd.Next() * 2 - 1;
          }
          x += noiseHold;
          break;
        }
        case Wave::Fm: {
          // The modulation index decays from `index` toward index*indexSustain with time constant
          // indexDecay.
          double idx = in.index * (in.indexSustain + (1 - in.indexSustain) * std::exp(-t / std::max(in.indexDecay, 1e-4)));
          x += std::sin(2 * kPi * p + idx * std::sin(2 * kPi * modPhase));
          modPhase += dt * in.ratio;
          modPhase -= std::floor(modPhase);
          break;
        }
      }
      p += dt;
      p -= std::floor(p);
    }
    // Dividing by sqrt(voices) keeps the loudness of several uncorrelated copies near that of one.
    x /= std::sqrt(static_cast<double>(voices));
    double lo, ba, hi;
    if (in.lowpass > 0) {
      double cut = in.lowpass + in.lowpassEnv * std::exp(-t / std::max(in.lowpassDecay, 1e-4));
      lp.Run(x, FilterG(cut), k, lo, ba, hi);
      x = lo;
    }
    if (in.highpass > 0) {
      // Fixed damping of 1.414, a Q of about 0.707.
      hp.Run(x, FilterG(in.highpass), 1.414, lo, ba, hi);
      x = hi;
    }
    if (in.bandpass > 0) {
      bp.Run(x, FilterG(in.bandpass), k, lo, ba, hi);
      // Scaling the band output by k brings its gain at the centre frequency to 1.
      x = ba * k;
    }
    double y = x * env * amp;
    dry[2 * out] += static_cast<float>(y * gl);
    dry[2 * out + 1] += static_cast<float>(y * gr);
    // The sends are mono. Reverb and Echo spread them into the stereo mix later.
    if (in.reverb > 0) revSend[out] += static_cast<float>(y * in.reverb);
    if (in.echo > 0) echoSend[out] += static_cast<float>(y * in.echo);
  }
}

// A small Schroeder/Freeverb style reverb: 8 combs and 4 allpasses a side.
void Reverb(const std::vector<float>& in, std::vector<float>& out, double size, double damp) {
  static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  // The right side's combs and allpasses are each 23 samples longer than the left's, so the two
  // sides decorrelate. The input is scaled by 0.015 and the output by 3.
  static const int passes[4] = {556, 441, 341, 225};
  size_t n = in.size();
  for (int side = 0; side < 2; ++side) {
    int spread = side ? 23 : 0;
    std::vector<std::vector<float>> cb(8), ab(4);
    std::vector<size_t> ci(8, 0), ai(4, 0);
    std::vector<float> store(8, 0);
    for (int c = 0; c < 8; ++c) cb[c].assign(combs[c] + spread, 0);
    for (int a = 0; a < 4; ++a) ab[a].assign(passes[a] + spread, 0);
    // size 0.8 gives feedback 0.924, and size 1 gives 0.98.
    double fb = 0.7 + 0.28 * size;
    for (size_t i = 0; i < n; ++i) {
      float x = in[i] * 0.015f, y = 0;
      for (int c = 0; c < 8; ++c) {
        float o = cb[c][ci[c]];
        // A one-pole lowpass in each comb's feedback path; a larger damp darkens the tail.
        store[c] = static_cast<float>(o * (1 - damp) + store[c] * damp);
        cb[c][ci[c]] = static_cast<float>(x + store[c] * fb);
        if (++ci[c] >= cb[c].size()) ci[c] = 0;
        y += o;
      }
      for (int a = 0; a < 4; ++a) {
        float b = ab[a][ai[a]];
        ab[a][ai[a]] = y + b * 0.5f;
        y = b - y;
        if (++ai[a] >= ab[a].size()) ai[a] = 0;
      }
      // Adds into the interleaved stereo `out`, which must hold two floats per input sample.
      out[2 * i + side] += y * 3.0f;
    }
  }
}

void Echo(const std::vector<float>& in, std::vector<float>& out, double seconds, double feedback) {
  // 0.75 beats at tempo 120 is 0.375 s, or 16537 samples.
  size_t delay = static_cast<size_t>(seconds * kRate);
  if (delay == 0) return;
  std::vector<float> line[2] = {std::vector<float>(delay, 0), std::vector<float>(delay, 0)};
  size_t pos = 0;
  float lowL = 0, lowR = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    // Ping-pong: the left line feeds the right one and back.
    float l = line[0][pos], r = line[1][pos];
    // A one-pole lowpass on each line's output darkens every repeat.
    lowL += 0.35f * (l - lowL);
    lowR += 0.35f * (r - lowR);
    line[0][pos] = in[i] + static_cast<float>(lowR * feedback);
    // Input enters only the left line, so repeats alternate: left first, then right, then left
    // again.
    line[1][pos] = static_cast<float>(lowL * feedback);
    out[2 * i] += l;
    out[2 * i + 1] += r;
    if (++pos >= delay) pos = 0;
  }
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream f(path, std::ios::binary);
  if (!f) Fail(path, "cannot write");
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // Data size in bytes (two per sample); the RIFF size adds the 36 header bytes after it.
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  // Byte rate is 4 bytes per stereo 16-bit frame, and block align (next) is 4.
  u32(kRate * 4);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
  if (!f) Fail(path, "write failed");
}

// Parses the score, turns tracks into notes, renders and mixes the effects, then shapes the
// length. Next it normalises, soft-limits, and writes the WAV.
int Run(const std::string& scorePath, const std::string& wavPath) {
  Score score;
  ParseScoreFile(scorePath, score);
  auto chords = ParseChords(score);
  // The meter counts quarter notes per bar: 8 bars of 4 is 8*4*48 = 1536 ticks. It is 0 when no
  // bars are given.
  long pieceTicks = static_cast<long>(score.bars) * score.meter * kWholeTicks / 4;
  long longest = 0;
  // Scatter tracks need the length, so they come after the others.
  for (const auto& t : score.tracks) {
    long ticks = 0;
    if (t.kind == "mml") ticks = ParseMml(score, t);
    else if (t.kind == "chord" || t.kind == "beat") ticks = ParsePattern(score, t, chords);
    else continue;
    // A track that does not fill the piece exactly is a mistake in the score.
    if (pieceTicks > 0 && ticks != pieceTicks)
      Fail(t.where, "track " + t.name + " lasts " + std::to_string(ticks) + " ticks, the piece " +
                        std::to_string(pieceTicks) + " (" + std::to_string(kWholeTicks) + " a whole note)");
    longest = std::max(longest, ticks);
  }
  // Without bars, the longest melodic or pattern track sets the length.
  double pieceSec = (pieceTicks > 0 ? pieceTicks : longest) * score.TickSeconds();
  for (const auto& t : score.tracks)
    if (t.kind == "scatter") ParseScatter(score, t, pieceSec);
  if (score.notes.empty()) Fail(scorePath, "no notes");

  double end = pieceSec;
  // Extends to the end of the latest release, even past the piece.
  for (const auto& n : score.notes) end = std::max(end, n.start + n.length + n.instrument->release);
  double tail = 3.0;
  // Three more seconds leave room for the reverb and echo tails.
  size_t frames = static_cast<size_t>((end + tail) * kRate);
  std::vector<float> mix(frames * 2, 0), rev(frames, 0), echo(frames, 0);
  for (size_t i = 0; i < score.notes.size(); ++i) RenderNote(score.notes[i], i, mix, rev, echo);
  // Effects run after every note is in, over the whole send buffers.
  Reverb(rev, mix, score.reverbSize, score.reverbDamp);
  Echo(echo, mix, score.echoBeats * 60 / score.tempo, score.echoFeedback);

  size_t length = frames;
  if (score.loop) {
    // Everything past the loop point sounds over the piece's start when it
    // loops, so fold it back: the file then joins its own end seamlessly.
    length = static_cast<size_t>(std::llround(pieceSec * kRate));
    for (size_t i = length; i < frames; ++i) {
      // With a 10 s loop in a 13 s render, the sample at 11 s is added onto the one at 1 s.
      size_t j = (i - length) % length;
      mix[2 * j] += mix[2 * i];
      mix[2 * j + 1] += mix[2 * i + 1];
    }
  } else if (score.fixedLength > 0) {
    // An exact length (the game waits for some effects to end): whatever
    // sounds past it fades out over the last fifth.
    length = static_cast<size_t>(std::llround(score.fixedLength * kRate));
    if (length > frames) {
      // Asked for more than was rendered, the mix is padded with silence.
      mix.resize(length * 2, 0.0f);
    } else {
      // The fade gain is the square of the remaining fraction: for a 2 s length it runs over the
      // last 0.4 s, from 1 down to nearly 0.
      size_t fade = length / 5;
      for (size_t i = length - fade; i < length; ++i) {
        double k = static_cast<double>(length - i) / fade;
        mix[2 * i] *= static_cast<float>(k * k);
        mix[2 * i + 1] *= static_cast<float>(k * k);
      }
    }
  } else {
    // Trim the tail below -60 dB of the peak.
    float top = 0;
    // top * 1e-3 is -60 dB. Frames are dropped from the end while both channels stay below it.
    for (float v : mix) top = std::max(top, std::fabs(v));
    while (length > 1 && std::fabs(mix[2 * length - 1]) < top * 1e-3f && std::fabs(mix[2 * length - 2]) < top * 1e-3f) --length;
  }
  mix.resize(length * 2);

  double peak = 0, sum = 0;
  for (float v : mix) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
  }
  // The RMS is taken over both channels of the final length.
  double rms = std::sqrt(sum / mix.size());
  if (peak <= 0) Fail(scorePath, "silent");
  // level -18 aims the RMS at about 0.126. The default peak of -1 dB puts the peak at about 0.891.
  double gain = score.hasLevel ? std::pow(10.0, score.levelDb / 20) / rms
                               : std::pow(10.0, score.peakDb / 20) / peak;
  // Never louder than the peak limit: a soft knee above 0.7 catches the rest.
  double ceiling = std::pow(10.0, score.peakDb / 20);
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Above 0.7 of the ceiling, tanh bends the value toward the ceiling without passing it. With a
    // ceiling of 0.891 the knee sits at 0.624.
    double v = mix[i] * gain, a = std::fabs(v), knee = 0.7 * ceiling;
    if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = std::copysign(a, v);
    if (!score.loop) {  // 3 ms fade at the very end of one-shot effects
      size_t left = mix.size() - i;
      // The last 264 samples (132 stereo frames, about 3 ms) ramp linearly to zero.
      if (left < 2 * 132) v *= static_cast<double>(left) / (2 * 132);
    }
    // Clamped to full scale, then rounded to 16-bit.
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  WriteWav(wavPath, pcm);
  // The printed figure is the RMS relative to the peak before any gain, i.e. the crest factor.
  std::printf("%s: %.2f s, %zu notes, rms %.1f dBFS before level\n", wavPath.c_str(),
              length / static_cast<double>(kRate), score.notes.size(), 20 * std::log10(rms / peak));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with 2 on wrong usage and 1 on any error thrown while running.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s score.mml out.wav\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "polmeria_synth: %s\n", e.what());
    return 1;
  }
}
