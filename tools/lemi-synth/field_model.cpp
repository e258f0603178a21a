// A plausible magnetotelluric field: a main field of tens of thousands of nT, a daily variation
// of some tens of nT, pulsations of a few nT and a little sensor noise; the electric channels
// follow the magnetic ones a quarter period ahead, as an induced field does, on a slow drift.
#include "lemi-synth/random.h"
#include "lemi-synth/synth.h"

#include <array>
#include <cmath>
#include <numbers>

namespace lemi::synth {
namespace {

struct Term {
    double period;  // seconds
    double bx, by, bz; // nT
};

// The source field: periods and amplitudes of its components, from the daily variation down to
// pulsations of half a minute.
constexpr std::array<Term, 10> source_terms{{
    {86400.0, 18.0, 7.0, 9.0},
    {11520.0, 4.0, 3.0, 1.5},
    {3300.0, 2.5, 2.0, 0.9},
    {1500.0, 1.8, 1.5, 0.6},
    {600.0, 1.4, 1.2, 0.4},
    {290.0, 0.9, 0.8, 0.25},
    {150.0, 0.6, 0.55, 0.15},
    {83.0, 0.45, 0.4, 0.1},
    {47.0, 0.3, 0.25, 0.06},
    {27.0, 0.2, 0.15, 0.04},
}};

// Electric response in mV per nT of each term's magnetic amplitude: longer periods induce less.
constexpr std::array<double, 10> induction{0.05, 0.4, 1.0, 1.6, 2.6, 3.8, 5.3, 7.0, 9.4, 12.0};

// Pulsations come in bursts: the terms under an hour swell and fade over some hours.
constexpr std::size_t first_bursting_term = 2;
constexpr double burst_period = 20000.0;
double site_value(std::uint64_t seed, int station, std::uint64_t what, double low, double high)
{
    const double u = unit_interval(hash_key(seed, 0x5173u, static_cast<std::uint64_t>(station), what));
    return low + (high - low) * u;
}

double noise(std::uint64_t seed, int station, std::int64_t t, std::uint64_t channel, double amplitude)
{
    const std::uint64_t key = hash_key(seed, static_cast<std::uint64_t>(t), static_cast<std::uint64_t>(station), channel);
    return amplitude * symmetric_unit(key);
}

// Quiet and disturbed days: a level per day, blended smoothly into the next day's.
double activity(std::uint64_t seed, std::int64_t t)
{
    const std::int64_t day = t >= 0 ? t / 86400 : (t + 1) / 86400 - 1;
    const double fraction = static_cast<double>(t - day * 86400) / 86400.0;
    const double today = 0.5 + unit_interval(hash_key(seed, 0xac7u, static_cast<std::uint64_t>(day)));
    const double tomorrow = 0.5 + unit_interval(hash_key(seed, 0xac7u, static_cast<std::uint64_t>(day + 1)));
    const double blend = 0.5 - 0.5 * std::cos(std::numbers::pi * fraction);
    return today + (tomorrow - today) * blend;
}

// The station's main field, and the electrodes' offsets on a slow drift.
Reading site_baseline(std::uint64_t seed, int station, std::int64_t t)
{
    Reading r;
    r.bx = site_value(seed, station, 2, 20500.0, 21500.0);
    r.by = site_value(seed, station, 3, 1500.0, 2100.0);
    r.bz = site_value(seed, station, 4, 44500.0, 45500.0);
    const double drift_phase = 2.0 * std::numbers::pi * static_cast<double>(t) / 172800.0;
    r.e1 = site_value(seed, station, 5, -40.0, 40.0) + 6.0 * std::sin(drift_phase);
    r.e2 = site_value(seed, station, 6, -40.0, 40.0) + 5.0 * std::cos(drift_phase);
    return r;
}

// Adds the source field's variations; returns the phase of the daily one, which also
// drives the temperatures.
double add_variations(Reading &r, std::uint64_t seed, int station, std::int64_t t)
{
    const double gain = site_value(seed, station, 1, 0.85, 1.15) * activity(seed, t);
    double daily = 0.0;
    for (std::size_t k = 0; k < source_terms.size(); ++k) {
        const Term &term = source_terms[k];
        const double phase0 = 2.0 * std::numbers::pi * unit_interval(hash_key(seed, 0x9a5eu, k));
        const double phase = 2.0 * std::numbers::pi * std::fmod(static_cast<double>(t), term.period) / term.period + phase0;
        const double swell = std::sin(2.0 * std::numbers::pi * static_cast<double>(t) / burst_period + 3.0 * phase0);
        const double burst = k < first_bursting_term ? 1.0 : 1.0 + 0.7 * swell;
        if (k == 0)
            daily = std::sin(phase);
        r.bx += gain * burst * term.bx * std::sin(phase);
        r.by += gain * burst * term.by * std::sin(phase + 0.7);
        r.bz += gain * burst * term.bz * std::sin(phase - 0.4);
        r.e1 += gain * burst * induction[k] * term.by * std::cos(phase);
        r.e2 -= gain * burst * induction[k] * term.bx * std::cos(phase);
    }
    return daily;
}

} // namespace

Reading reading_at(std::uint64_t seed, int station, std::int64_t t)
{
    Reading r = site_baseline(seed, station, t);
    const double daily = add_variations(r, seed, station, t);
    // The second pair of dipoles lies beside the first: nearly the same field, other offsets.
    r.e3 = r.e1 * 0.98 + site_value(seed, station, 7, -5.0, 5.0);
    r.e4 = r.e2 * 1.02 + site_value(seed, station, 8, -5.0, 5.0);
    r.bx += noise(seed, station, t, 1, 0.02);
    r.by += noise(seed, station, t, 2, 0.02);
    r.bz += noise(seed, station, t, 3, 0.02);
    r.e1 += noise(seed, station, t, 4, 0.05);
    r.e2 += noise(seed, station, t, 5, 0.05);
    r.e3 += noise(seed, station, t, 6, 0.05);
    r.e4 += noise(seed, station, t, 7, 0.05);
    r.temperature_electronics = 24.0 + 9.0 * daily + noise(seed, station, t, 8, 0.01);
    r.temperature_sensor = 18.0 + 4.0 * daily + noise(seed, station, t, 9, 0.01);
    // The battery runs down over a week, then is changed.
    r.supply = 12.9 - 0.2 * std::fmod(static_cast<double>(t), 604800.0) / 604800.0 + noise(seed, station, t, 10, 0.005);
    return r;
}

} // namespace lemi::synth
