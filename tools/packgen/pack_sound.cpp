// The sound of the default pack: the sound effects as 16-bit mono WAVE files, each synthesised with
// a character of its own (swings, hits, metal, blasts, menu cursor and decide), and the music as Ogg
// Vorbis loops: the select music and one piece per fight opponent. Everything comes from fixed seeds.
#include "tools/packgen/packgen.h"
#include "tools/packgen/sound_files.h"

#include "scenes/scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace packgen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// xorshift32: the same numbers on every machine.
class noise_source {
public:
    explicit noise_source(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return next() / 4294967296.0; }  // 0..1
    double white() { return uniform() * 2.0 - 1.0; }    // -1..1

private:
    std::uint32_t state_;
};

std::uint32_t name_seed(const std::string& name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// A state-variable filter, for band-passed noise and formants.
struct band_pass {
    double low = 0, band = 0;
    double run(double in, double centre, double rate, double q)
    {
        const double f = 2.0 * std::sin(Pi * std::min(centre, rate / 6.0) / rate);
        const double high = in - low - band / q;
        band += f * high;
        low += f * band;
        return band;
    }
};

struct low_pass {
    double y = 0;
    double run(double in, double a) { return y += a * (in - y); }
};

// ---- Sound effects ----

enum class effect_kind { blip, chime, swing, hit, heavy, metal, boom, gun, step, water, voice, shimmer, rise, fall,
                         buzz, crash, guard, dash };

struct effect_def {
    const char* name;  // file name in "Sozai\Se"
    effect_kind kind;
    double pitch;      // scales the kind's frequencies
    double seconds;
};

// Every file the start-up loader names; "metal40_a.wav" serves two slots.
const effect_def Effects[] = {
    {"swing06.wav", effect_kind::swing, 1.0, 0.22},     {"pako.wav", effect_kind::hit, 1.6, 0.14},
    {"swing40_d.wav", effect_kind::swing, 0.65, 0.34},  {"boo.wav", effect_kind::buzz, 1.0, 0.45},
    {"gd.wav", effect_kind::guard, 1.0, 0.12},          {"freeze07.wav", effect_kind::shimmer, 1.0, 0.8},
    {"J_Dash.wav", effect_kind::dash, 1.0, 0.25},       {"gashi.wav", effect_kind::hit, 1.0, 0.22},
    {"Kinn.wav", effect_kind::chime, 1.0, 0.5},         {"dan.wav", effect_kind::heavy, 1.0, 0.45},
    {"J_K.wav", effect_kind::hit, 1.25, 0.18},          {"kan2.wav", effect_kind::guard, 1.5, 0.2},
    {"metal40_a.wav", effect_kind::metal, 1.0, 0.6},    {"Bom.wav", effect_kind::boom, 1.0, 0.9},
    {"bon_Max.wav", effect_kind::boom, 0.8, 1.2},       {"bom28_a.wav", effect_kind::boom, 1.3, 0.7},
    {"bom26_b.wav", effect_kind::boom, 1.1, 0.8},       {"Bu.wav", effect_kind::buzz, 0.7, 0.3},
    {"hit43_a.wav", effect_kind::hit, 0.85, 0.25},      {"gun24.wav", effect_kind::gun, 1.0, 0.3},
    {"on12.wav", effect_kind::rise, 1.2, 0.3},          {"step10_b.wav", effect_kind::step, 1.0, 0.1},
    {"hit81.wav", effect_kind::heavy, 1.3, 0.35},       {"voice032_c.wav", effect_kind::voice, 1.0, 0.5},
    {"bom13.wav", effect_kind::boom, 1.5, 0.6},         {"chari16.wav", effect_kind::metal, 1.9, 0.35},
    {"metal34_a.wav", effect_kind::metal, 0.75, 0.7},   {"hit76_a.wav", effect_kind::hit, 0.9, 0.2},
    {"hit76_b.wav", effect_kind::hit, 0.75, 0.24},      {"g_01.wav", effect_kind::guard, 0.8, 0.16},
    {"mizu04.wav", effect_kind::water, 1.0, 0.5},       {"crash10.wav", effect_kind::crash, 1.0, 0.9},
    {"freeze10.wav", effect_kind::shimmer, 1.4, 0.7},   {"wa.wav", effect_kind::voice, 1.3, 0.35},
    {"hit_s15b.wav", effect_kind::hit, 1.4, 0.16},      {"ShoosA@11_1.wav", effect_kind::dash, 1.4, 0.35},
    {"ShoosA@11_2.wav", effect_kind::dash, 0.8, 0.45},  {"push30.wav", effect_kind::guard, 0.6, 0.2},
    {"step03.wav", effect_kind::step, 0.8, 0.1},        {"swing27.wav", effect_kind::swing, 1.3, 0.2},
    {"metal22.wav", effect_kind::metal, 1.35, 0.5},     {"step07.wav", effect_kind::step, 1.25, 0.08},
    {"fm007.wav", effect_kind::fall, 1.0, 0.45},        {"crash09_b.wav", effect_kind::crash, 1.3, 0.7},
    {"po.wav", effect_kind::blip, 1.0, 0.09},           {"pyoro45_b.wav", effect_kind::rise, 0.8, 0.4},
    {"puu79_a.wav", effect_kind::fall, 0.6, 0.4},       {"gun10.wav", effect_kind::gun, 1.2, 0.25},
    {"gun11.wav", effect_kind::gun, 0.8, 0.35},         {"hit59_a.wav", effect_kind::heavy, 0.8, 0.5},
    {"new_0.wav", effect_kind::chime, 1.5, 0.6},
};

constexpr int Effect_Rate = 22050;

std::vector<double> synthesise(const effect_def& e)
{
    const double rate = Effect_Rate;
    const std::size_t n = static_cast<std::size_t>(e.seconds * rate);
    std::vector<double> out(n);
    noise_source rng(name_seed(e.name));
    band_pass bp, bp2;
    low_pass lp, lp2;
    double phase = 0, phase2 = 0;
    const double p = e.pitch;
    // Bubble start times of the water sound.
    std::vector<double> bubbles;
    for (int i = 0; i < 6; ++i) bubbles.push_back(rng.uniform() * e.seconds * 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        const double u = t / e.seconds; // 0..1 over the sound
        double s = 0;
        switch (e.kind) {
        case effect_kind::blip: // the menu cursor: a short square tick
            phase += 1320 * p / rate;
            s = (std::fmod(phase, 1.0) < 0.5 ? 0.6 : -0.6) * std::exp(-t / 0.025);
            break;
        case effect_kind::chime: { // decide: two bell tones a fifth apart
            const double f = t < 0.07 ? 880 * p : 1320 * p;
            phase += f / rate;
            phase2 += 2 * f / rate;
            const double env = std::exp(-(t < 0.07 ? t : t - 0.07) / 0.18);
            s = (std::sin(2 * Pi * phase) + 0.3 * std::sin(2 * Pi * phase2)) * env;
            break;
        }
        case effect_kind::swing: { // a whoosh: band-passed noise sweeping up and back
            const double centre = (700 + 2200 * std::sin(Pi * u)) * p;
            s = bp.run(rng.white(), centre, rate, 2.5) * std::pow(std::sin(Pi * u), 2) * 2.0;
            break;
        }
        case effect_kind::hit:
        case effect_kind::heavy: { // a body blow: falling thump under a noise crack
            const bool heavy = e.kind == effect_kind::heavy;
            const double f = (heavy ? 110 : 170) * p * std::exp(-t / 0.08) + (heavy ? 40 : 60) * p;
            phase += f / rate;
            const double thump = std::sin(2 * Pi * phase) * std::exp(-t / (heavy ? 0.14 : 0.06));
            const double crack = lp.run(rng.white(), heavy ? 0.25 : 0.5) * std::exp(-t / (heavy ? 0.05 : 0.025));
            s = thump + crack * 1.5;
            break;
        }
        case effect_kind::metal: { // inharmonic ringing partials
            static constexpr double ratios[] = {1.0, 2.76, 5.40, 8.93};
            static constexpr double decays[] = {0.45, 0.3, 0.18, 0.1};
            for (int k = 0; k < 4; ++k)
                s += std::sin(2 * Pi * 520 * p * ratios[k] * t) * std::exp(-t / (decays[k] * e.seconds / 0.6)) / (k + 1);
            s += rng.white() * std::exp(-t / 0.004);
            break;
        }
        case effect_kind::boom: { // a blast: rumbling low noise and a sub tone
            phase += 48 * p / rate;
            const double rumble = lp.run(lp2.run(rng.white(), 0.08 * p), 0.1 * p) * 6.0;
            s = (rumble + 0.8 * std::sin(2 * Pi * phase)) * std::exp(-t / (e.seconds * 0.35)) *
                std::min(1.0, t / 0.005);
            break;
        }
        case effect_kind::gun: { // a sharp crack and a short tail
            const double white = rng.white();
            const double high = white - lp.run(white, 0.3);
            s = high * std::exp(-t / 0.012) * 1.5 + lp2.run(white, 0.05 * p) * 3.0 * std::exp(-t / (e.seconds * 0.3));
            break;
        }
        case effect_kind::step: // a footfall: a dull tick
            phase += 90 * p / rate;
            s = lp.run(rng.white(), 0.2) * std::exp(-t / 0.01) * 2.0 + std::sin(2 * Pi * phase) * std::exp(-t / 0.025);
            break;
        case effect_kind::water: // bubbles: quick rising chirps
            for (double start : bubbles) {
                const double d = t - start;
                if (d < 0 || d > 0.06) continue;
                s += std::sin(2 * Pi * (400 * d + 8000 * d * d) * p) * std::exp(-d / 0.02);
            }
            break;
        case effect_kind::voice: { // a shout: a buzzing glottal tone through two formants
            const double f = 170 * p * (1 + 0.03 * std::sin(2 * Pi * 6 * t)) * (1.1 - 0.2 * u);
            phase += f / rate;
            const double saw = 2 * std::fmod(phase, 1.0) - 1;
            s = (bp.run(saw, 750 * p, rate, 6) + 0.6 * bp2.run(saw, 1150 * p, rate, 8)) *
                std::min(1.0, t / 0.03) * std::exp(-t / (e.seconds * 0.5));
            break;
        }
        case effect_kind::shimmer: // a freeze: high partials with a fast tremolo
            for (int k = 0; k < 5; ++k) s += std::sin(2 * Pi * (2100 + 430 * k) * p * t) / 5;
            s *= (0.6 + 0.4 * std::sin(2 * Pi * 17 * t)) * std::sin(Pi * u);
            break;
        case effect_kind::rise:
        case effect_kind::fall: { // a pitch sweep up or down
            const double from = e.kind == effect_kind::rise ? 300 : 1300, to = e.kind == effect_kind::rise ? 1500 : 180;
            phase += from * std::pow(to / from, u) * p / rate;
            s = std::sin(2 * Pi * phase) * std::sin(Pi * u);
            break;
        }
        case effect_kind::buzz: // a low buzzer: two detuned squares
            phase += 90 * p / rate;
            phase2 += 93 * p / rate;
            s = ((std::fmod(phase, 1.0) < 0.5 ? 0.5 : -0.5) + (std::fmod(phase2, 1.0) < 0.5 ? 0.5 : -0.5)) *
                std::exp(-t / (e.seconds * 0.5));
            s = lp.run(s, 0.3);
            break;
        case effect_kind::crash: // a smash: bright noise and a few rattling partials
            s = bp.run(rng.white(), 3000 * p, rate, 1.2) * std::exp(-t / (e.seconds * 0.3)) * 1.5 +
                0.3 * std::sin(2 * Pi * 1230 * p * t) * std::exp(-t / 0.15);
            break;
        case effect_kind::guard: // a block: a hard, short knock
            phase += 700 * p / rate;
            s = std::sin(2 * Pi * phase) * std::exp(-t / 0.03) + bp.run(rng.white(), 2500 * p, rate, 3) * std::exp(-t / 0.01) * 2;
            break;
        case effect_kind::dash: // a rush of air: low noise swelling and fading
            s = lp.run(rng.white(), 0.06 * p) * 5.0 * std::sin(Pi * u);
            break;
        }
        out[i] = s;
    }
    return out;
}

// A plain RIFF WAVE file: 16-bit mono PCM, peak near -2 dB, faded out at the very end.
std::string wave_file(std::vector<double> samples)
{
    double peak = 1e-9;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    const std::size_t fade = std::min<std::size_t>(samples.size(), Effect_Rate / 200);
    std::string data;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = samples[i] / peak * 0.8;
        const std::size_t left = samples.size() - i;
        if (left <= fade) v *= static_cast<double>(left - 1) / fade;
        put16(data, static_cast<unsigned>(std::lrint(v * 32767)));
    }
    return pcm_wave(1, 16, Effect_Rate, data);
}

// ---- Music ----

constexpr int Music_Rate = 44100;

// Where the music lives: the select piece here, the fight pieces where the game's table names them.
const char* const Select_Music = "Sozai/Sound/Select.ogg";
constexpr int Select_Piece = Char_Count; // a number no fight piece has

struct stereo {
    std::vector<double> left, right;
    std::size_t shift; // the loop starts this far before the first beat, between two notes
    stereo(std::size_t n, std::size_t lead_in) : left(n), right(n), shift(lead_in) {}
    // Adds a sample at frame i of the loop (wrapping) with a pan of -1..1.
    void add(std::size_t i, double v, double pan)
    {
        i = (i + shift) % left.size();
        left[i] += v * (1 - pan) * 0.5;
        right[i] += v * (1 + pan) * 0.5;
    }
};

double note_hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One looping piece: four bars of chords, bass, an arpeggio and drums. Every note's tail wraps
// round to the start, so the end joins the beginning without a seam.
stereo compose(int piece)
{
    noise_source rng(0xC0FFEEu + 7919u * static_cast<std::uint32_t>(piece));
    const int bpm = 140 + static_cast<int>(rng.next() % 5) * 10;
    const std::size_t step = static_cast<std::size_t>(Music_Rate * 60 / bpm / 4); // a sixteenth
    const int steps = 64;
    stereo out(step * steps, step / 2);
    const int root = 45 + static_cast<int>(rng.next() % 12);
    const bool minor = rng.next() % 3 != 0;
    static const int major_prog[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    static const int minor_prog[4][3] = {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}};
    const auto& prog = minor ? minor_prog : major_prog;
    const int lead_shape = static_cast<int>(rng.next() % 3);

    auto tone = [&](std::size_t start, double seconds, double hz, double gain, double pan, int shape) {
        const std::size_t len = static_cast<std::size_t>(seconds * Music_Rate);
        double phase = 0;
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / Music_Rate;
            phase += hz / Music_Rate;
            const double f = std::fmod(phase, 1.0);
            double w = 0;
            switch (shape) {
            case 0: w = std::sin(2 * Pi * phase) + 0.25 * std::sin(4 * Pi * phase); break;
            case 1: w = 4 * std::abs(f - 0.5) - 1; break;  // triangle
            default: w = (f < 0.5 ? 1.0 : -1.0) * 0.5; break; // square
            }
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / (seconds * 0.45)) *
                               std::min(1.0, static_cast<double>(len - i) / (0.01 * Music_Rate));
            out.add(start + i, w * env * gain, pan);
        }
    };
    auto drum = [&](std::size_t start, int kind) {
        noise_source hiss(static_cast<std::uint32_t>(start) * 2654435761u + 1);
        low_pass lp;
        const std::size_t len = Music_Rate / (kind == 2 ? 20 : 5);
        double phase = 0;
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / Music_Rate;
            double v = 0;
            if (kind == 0) { // kick
                phase += (50 + 120 * std::exp(-t / 0.03)) / Music_Rate;
                v = std::sin(2 * Pi * phase) * std::exp(-t / 0.09) * 0.9;
            } else if (kind == 1) { // snare
                v = lp.run(hiss.white(), 0.5) * std::exp(-t / 0.05) * 0.5;
            } else { // hat
                const double w = hiss.white();
                v = (w - lp.run(w, 0.4)) * std::exp(-t / 0.012) * 0.25;
            }
            out.add(start + i, v, kind == 2 ? 0.3 : 0.0);
        }
    };

    for (int bar = 0; bar < 4; ++bar) {
        const auto& chord = prog[bar];
        const std::size_t bar_start = static_cast<std::size_t>(bar) * 16 * step;
        for (int k = 0; k < 3; ++k) tone(bar_start, 16.0 * step / Music_Rate, note_hz(root + 12 + chord[k]), 0.08, 0.0, 1);
        for (int e = 0; e < 8; ++e) // bass in eighths, the octave on the off-beats
            tone(bar_start + e * 2 * step, 1.8 * step / Music_Rate, note_hz(root - 12 + chord[0] + (e % 2 ? 12 : 0)),
                 0.28, 0.0, 2);
        for (int s = 0; s < 16; ++s) {
            if (rng.next() % 4 == 0) continue; // rests give each arpeggio its own rhythm
            const int degree = chord[rng.next() % 3] + 12 * static_cast<int>(1 + rng.next() % 2);
            tone(bar_start + s * step, 1.5 * step / Music_Rate, note_hz(root + 12 + degree), 0.12, s % 2 ? 0.5 : -0.5,
                 lead_shape);
        }
        for (int s = 0; s < 16; ++s) {
            if (s % 4 == 0) drum(bar_start + s * step, 0);
            if (s % 8 == 4) drum(bar_start + s * step, 1);
            if (s % 2 == 0) drum(bar_start + s * step, 2);
        }
    }
    return out;
}

// Stereo Ogg Vorbis at a low variable bit rate, normalised to a peak of -3 dB.
std::string ogg_file(const stereo& music, int serial)
{
    double peak = 1e-9;
    for (std::size_t i = 0; i < music.left.size(); ++i)
        peak = std::max({peak, std::abs(music.left[i]), std::abs(music.right[i])});
    const double gain = 0.7 / peak;
    std::vector<float> interleaved(music.left.size() * 2);
    for (std::size_t i = 0; i < music.left.size(); ++i) {
        interleaved[2 * i] = static_cast<float>(music.left[i] * gain);
        interleaved[2 * i + 1] = static_cast<float>(music.right[i] * gain);
    }
    return ogg_vorbis(2, Music_Rate, interleaved, 0.0f, serial, "packgen");
}

} // namespace

void write_sound()
{
    for (const effect_def& e : Effects) write_file(std::string("Sozai/Se/") + e.name, wave_file(synthesise(e)));

    write_file(Select_Music, ogg_file(compose(Select_Piece), 0x5E1EC7));
    // A piece shared by several characters is written once, composed for the first of them.
    for (int c = 0; c < Char_Count; ++c) {
        const char* piece = Bgm_Table[c];
        if (!piece || std::find_if(Bgm_Table, Bgm_Table + c, [piece](const char* other) {
                          return other && std::strcmp(other, piece) == 0;
                      }) != Bgm_Table + c)
            continue;
        std::string path = piece;
        std::replace(path.begin(), path.end(), '\\', '/');
        write_file(path, ogg_file(compose(c), 0x0B60 + c));
    }
}

} // namespace packgen
