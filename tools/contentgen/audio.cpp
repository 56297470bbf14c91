// Audio/: the game's clips, synthesised. Soft sine and triangle voices with envelopes, mixed in
// float and normalised below full scale, so nothing clips; the two music clips loop seamlessly
// because every note that rings past the end is wrapped round to the start.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ui_pack.h"

namespace contentgen {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A mono float track. When `loop` is set, writes past the end wrap to the start.
struct Track {
    std::vector<float> s;
    bool loop = false;

    explicit Track(double seconds, bool looping = false) : s(size_t(seconds * kRate), 0.f), loop(looping) {}

    void Add(size_t i, double v) {
        if (i >= s.size()) {
            if (!loop) return;
            i %= s.size();
        }
        s[i] += float(v);
    }
};

enum class Wave { Sine, Triangle, MusicBox, Bell };

struct Partial {
    double ratio, amplitude;
};

// Each voice is a handful of sine partials; the triangle is band-limited (its first odd harmonics),
// so no voice aliases.
std::vector<Partial> Partials(Wave w) {
    switch (w) {
        case Wave::Sine:
            return {{1, 1}};
        case Wave::Triangle:
            return {{1, 0.81}, {3, -0.09}, {5, 0.032}, {7, -0.017}};
        case Wave::MusicBox:
            return {{1, 1}, {2, 0.28}, {3, 0.08}};
        case Wave::Bell:  // inharmonic partials of a small bell
            return {{1, 1}, {2.76, 0.45}, {5.4, 0.22}};
    }
    return {};
}

struct Note {
    double start;   // seconds
    double length;  // seconds the note is held
    double freq;    // Hz
    double gain;
    Wave wave = Wave::Sine;
    double attack = 0.01, decay = 0.6, release = 0.25;  // decay: exponential time constant while held
    double glide = 0;                                   // relative pitch change over the note (pops)
};

// Renders a note. Partials run as rotating phasors and the decay as a running product, so a note
// costs a few multiplications a sample; it stops once it has faded below hearing.
void Play(Track& t, const Note& n) {
    const double total = n.length + n.release;
    const size_t first = size_t(n.start * kRate);
    const size_t count = size_t(total * kRate);
    const size_t attackEnd = size_t(n.attack * kRate), heldEnd = size_t(n.length * kRate);
    const double fall = std::exp(-1.0 / (n.decay * kRate));
    struct Phasor {
        double c, s, dc, ds, amplitude, ratio;
    };
    std::vector<Phasor> phasors;
    for (const Partial& p : Partials(n.wave)) {
        const double d = kTau * n.freq * p.ratio / kRate;
        phasors.push_back({1, 0, std::cos(d), std::sin(d), p.amplitude, p.ratio});
    }
    double decay = 1, phase = 0;
    for (size_t k = 0; k < count; ++k) {
        double env = k < attackEnd ? double(k) / double(attackEnd) : (decay *= fall);
        if (k > heldEnd) env *= std::max(0.0, 1 - double(k - heldEnd) / (n.release * kRate));
        if (k > attackEnd && env < 1e-5) break;
        double v = 0;
        if (n.glide != 0) {
            // A sliding pitch: plain sines of the running phase (only a few short notes glide).
            phase += n.freq * (1 + n.glide * double(k) / double(count)) / kRate;
            for (const Phasor& p : phasors) v += p.amplitude * std::sin(kTau * phase * p.ratio);
        } else {
            for (Phasor& p : phasors) {
                v += p.amplitude * p.s;
                const double c = p.c * p.dc - p.s * p.ds;
                p.s = p.s * p.dc + p.c * p.ds;
                p.c = c;
            }
        }
        t.Add(first + k, n.gain * env * v);
    }
}

// Low-passed white noise burst: the body of a shutter click.
void Noise(Track& t, double start, double length, double gain, double smoothing, uint32_t seed) {
    uint32_t s = seed;
    double y = 0;
    const size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t k = 0; k < count; ++k) {
        s = s * 1664525u + 1013904223u;
        const double white = (s >> 8) / double(1u << 23) - 1;
        y += (white - y) * smoothing;
        const double time = double(k) / kRate;
        const double env = std::min(1.0, time / 0.002) * std::exp(-time / (length * 0.3));
        t.Add(first + k, gain * env * y);
    }
}

std::string Wav(Track& t, double peak = 0.8) {
    float m = 1e-9f;
    for (float v : t.s) m = std::max(m, std::abs(v));
    const double scale = peak / m;
    // A few milliseconds of fade at both ends of a one-shot clip keep the edges click-free.
    const size_t edge = t.loop ? 0 : std::min<size_t>(t.s.size() / 2, kRate / 200);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    const uint32_t dataBytes = uint32_t(t.s.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (size_t i = 0; i < t.s.size(); ++i) {
        double v = t.s[i] * scale;
        if (edge) v *= std::min({1.0, double(i) / edge, double(t.s.size() - 1 - i) / edge});
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    }
    return out;
}

// ---- music ----------------------------------------------------------------------------------------

struct Song {
    double bpm;
    std::vector<std::vector<int>> chords;        // one chord (MIDI notes, root first) per bar
    std::vector<std::pair<int, double>> melody;  // (MIDI note or 0 for a rest, length in beats)
    Wave lead;
    double swing = 0;
};

Track RenderSong(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double bar = 4 * beat;
    Track t(bar * double(song.chords.size()), true);
    for (size_t b = 0; b < song.chords.size(); ++b) {
        const auto& chord = song.chords[b];
        const double t0 = double(b) * bar;
        // Bass: root on beats 1 and 3, a fifth on 3 every other bar.
        Play(t, {t0, beat * 1.8, Freq(chord[0] - 12), 0.32, Wave::Sine, 0.01, 1.2, 0.2});
        const int second = (b % 2) ? chord[0] - 5 : chord[0];
        Play(t, {t0 + 2 * beat, beat * 1.8, Freq(second - 12), 0.28, Wave::Sine, 0.01, 1.2, 0.2});
        // Pad: the chord held softly through the bar.
        for (int n : chord) Play(t, {t0, bar * 0.95, Freq(n), 0.07, Wave::Triangle, 0.25, 3.0, 0.4});
        // Off-beat chord plucks give the tune its bounce.
        for (int k = 0; k < 4; ++k)
            for (size_t i = 1; i < chord.size(); ++i)
                Play(t, {t0 + (k + 0.5) * beat, beat * 0.3, Freq(chord[i] + 12), 0.035, Wave::MusicBox, 0.005,
                         0.15, 0.1});
    }
    double at = 0;
    int index = 0;
    for (const auto& [note, beats] : song.melody) {
        const double shift = (index++ % 2) ? song.swing * beat : 0;
        if (note > 0)
            Play(t, {at + shift, beats * beat * 0.9, Freq(note), 0.22, song.lead, 0.006, 0.45, 0.3});
        at += beats * beat;
    }
    return t;
}

Track TitleMusic() {
    // C - Am - F - G twice under a two-phrase music-box tune: 8 bars at 120 beats a minute, 16 s.
    Song s{.bpm = 120,
           .chords = {{60, 64, 67},
                      {57, 60, 64},
                      {53, 57, 60},
                      {55, 59, 62},
                      {60, 64, 67},
                      {57, 60, 64},
                      {53, 57, 60},
                      {55, 59, 62}},
           .melody = {{76, 1}, {79, 1}, {76, 1}, {72, 1}, {74, 1}, {76, 1}, {72, 2}, {77, 1}, {76, 1},
                      {74, 1}, {72, 1}, {74, 2}, {71, 1}, {0, 1},  {76, 1}, {79, 1}, {81, 1}, {79, 1},
                      {77, 1}, {76, 1}, {74, 2}, {72, 1}, {74, 1}, {76, 1}, {74, 1}, {72, 3}, {0, 1}},
           .lead = Wave::MusicBox};
    return RenderSong(s);
}

Track InGameMusic() {
    // A calm F - Dm - Bb - C with a sine lead, 92 beats a minute, about 10.4 s a cycle.
    Song s{.bpm = 92,
           .chords = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}},
           .melody = {{69, 1.5},
                      {72, 0.5},
                      {69, 1},
                      {65, 1},
                      {67, 1.5},
                      {69, 0.5},
                      {65, 2},
                      {62, 1.5},
                      {65, 0.5},
                      {67, 1},
                      {70, 1},
                      {69, 2},
                      {67, 2}},
           .lead = Wave::Sine};
    return RenderSong(s);
}

// ---- effects --------------------------------------------------------------------------------------

Track TitleSfx() {
    Track t(1.4);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        Play(t, {0.07 * i, 0.12, Freq(notes[i]), 0.3 - 0.03 * i, Wave::Bell, 0.004, 0.35, 0.6});
    Play(t, {0.35, 0.6, Freq(96), 0.08, Wave::Sine, 0.01, 0.3, 0.3});
    return t;
}

Track ItemGet() {
    Track t(1.6);
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) Play(t, {0.06 * i, 0.2, Freq(notes[i]), 0.3, Wave::Bell, 0.003, 0.45, 0.8});
    // Shimmer: a cluster of high, quickly fading sines after the arpeggio.
    const int shimmer[] = {98, 103, 100, 105, 102, 107};
    for (int i = 0; i < 6; ++i)
        Play(t, {0.3 + 0.05 * i, 0.05, Freq(shimmer[i]), 0.06, Wave::Sine, 0.002, 0.12, 0.2});
    Play(t, {0.24, 0.8, Freq(79), 0.12, Wave::Triangle, 0.05, 0.5, 0.4});
    return t;
}

Track CameraShutter() {
    Track t(0.36);
    Noise(t, 0.0, 0.05, 0.9, 0.35, 1234);
    Play(t, {0.0, 0.03, 180, 0.5, Wave::Sine, 0.001, 0.02, 0.03, -0.5});
    Noise(t, 0.09, 0.07, 0.7, 0.22, 98765);
    Play(t, {0.09, 0.03, 140, 0.4, Wave::Sine, 0.001, 0.03, 0.04, -0.5});
    return t;
}

Track SplashLogo() {
    Track t(1.5);
    Play(t, {0.0, 0.09, 520, 0.45, Wave::Sine, 0.002, 0.06, 0.05, 0.8});  // the "pop" of the mark
    Play(t, {0.14, 0.3, Freq(84), 0.3, Wave::Bell, 0.003, 0.5, 0.8});
    Play(t, {0.3, 0.4, Freq(91), 0.26, Wave::Bell, 0.003, 0.6, 0.8});
    Play(t, {0.3, 0.8, Freq(79), 0.1, Wave::Triangle, 0.03, 0.6, 0.4});
    return t;
}

}  // namespace

void DrawAudio(PackWriter& w) {
    struct Clip {
        const char* path;
        Track (*make)();
    };
    const Clip clips[] = {
        {"Audio/title_music.wav", TitleMusic},       {"Audio/ingame_music.wav", InGameMusic},
        {"Audio/title_sfx.wav", TitleSfx},           {"Audio/item_get.wav", ItemGet},
        {"Audio/camera_shutter.wav", CameraShutter}, {"Audio/splash_logo.wav", SplashLogo},
    };
    for (const Clip& c : clips) {
        Track t = c.make();
        w.WriteFile(c.path, Wav(t, t.loop ? 0.7 : 0.8));
    }
}

}  // namespace contentgen
