/*
 * Computes when the moon's phases occur and finds the phase of a given day. MoonPhasesBetween
 * drives the chain: LunationAtOrBefore turns the span into lunation numbers, MoonPhaseJde gives a
 * Julian day for each phase, JulianDayToTime turns that into a calendar moment and
 * UniversalToLocal shifts it to the system's zone. Callers keep the resulting list and query it by
 * day with MoonPhaseOn. The functions share no changing state, but results depend on the system's
 * time zone.
 */
#include "tables/calendar/MoonPhases.h"

#include "platform/base/CivilDate.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace {

double SinDeg(double degrees) { return std::sin(DegreesToRadians(degrees)); }
double CosDeg(double degrees) { return std::cos(DegreesToRadians(degrees)); }

} // namespace

double DegreesToRadians(double degrees)
{
    // The fmod result keeps the sign of its input, so negative angles are lifted by a full turn:
    // -30 becomes 330. Folding first keeps the large angles of distant lunations within one turn
    // before the conversion.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    return d * std::numbers::pi / 180.0;
}

// Starts from the mean time of the phase and adds periodic corrections in days. The fraction of k
// must agree with nPhase, as in k = 5.25 with phase 1, since k sets the mean time and nPhase picks
// the correction terms.
double MoonPhaseJde(double k, int nPhase)
{
    // T is the time since 2000 in Julian centuries, at 1236.85 lunations to the century.
    const double T = k / 1236.85, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double jde = 2451550.09765 + 29.530588853 * k + 0.0001337 * T2 - 0.00000015 * T3 + 0.00000000073 * T4;
    // E scales the terms containing the sun's anomaly M, to allow for the changing eccentricity of
    // the earth's orbit; terms with 2M take it squared.
    const double E = 1 - 0.002516 * T - 0.0000074 * T2, E2 = E * E;
    // These angles are in degrees and grow far past 360, which the SinDeg and CosDeg helpers fold
    // back.
    const double M = 2.5534 + 29.10535669 * k - 0.0000218 * T2 - 0.00000011 * T3;
    const double Mp = 201.5643 + 385.81693528 * k + 0.0107438 * T2 + 0.00001239 * T3 - 0.000000058 * T4;
    const double F = 160.7108 + 390.67050274 * k - 0.0016341 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
    const double Om = 124.7746 - 1.56375580 * k + 0.0020691 * T2 + 0.00000215 * T3;

    double c = 0;
    // New and full moon share the same sine arguments and differ in the leading coefficients. The
    // quarters need a series of their own.
    if (nPhase == 0 || nPhase == 2) {
        const bool bNew = nPhase == 0;
        c += (bNew ? -0.40720 : -0.40614) * SinDeg(Mp);
        c += (bNew ? 0.17241 : 0.17302) * E * SinDeg(M);
        c += (bNew ? 0.01608 : 0.01614) * SinDeg(2 * Mp);
        c += (bNew ? 0.01039 : 0.01043) * SinDeg(2 * F);
        c += (bNew ? 0.00739 : 0.00734) * E * SinDeg(Mp - M);
        c += (bNew ? -0.00514 : -0.00515) * E * SinDeg(Mp + M);
        c += (bNew ? 0.00208 : 0.00209) * E2 * SinDeg(2 * M);
        c += -0.00111 * SinDeg(Mp - 2 * F);
        c += -0.00057 * SinDeg(Mp + 2 * F);
        c += 0.00056 * E * SinDeg(2 * Mp + M);
        c += -0.00042 * SinDeg(3 * Mp);
        c += 0.00042 * E * SinDeg(M + 2 * F);
        c += 0.00038 * E * SinDeg(M - 2 * F);
        c += -0.00024 * E * SinDeg(2 * Mp - M);
        c += -0.00017 * SinDeg(Om);
        c += -0.00007 * SinDeg(Mp + 2 * M);
        c += 0.00004 * SinDeg(2 * Mp - 2 * F);
        c += 0.00004 * SinDeg(3 * M);
        c += 0.00003 * SinDeg(Mp + M - 2 * F);
        c += 0.00003 * SinDeg(2 * Mp + 2 * F);
        c += -0.00003 * SinDeg(Mp + M + 2 * F);
        c += 0.00003 * SinDeg(Mp - M + 2 * F);
        c += -0.00002 * SinDeg(Mp - M - 2 * F);
        c += -0.00002 * SinDeg(3 * Mp + M);
        c += 0.00002 * SinDeg(4 * Mp);
    } else {
        c += -0.62801 * SinDeg(Mp);
        c += 0.17172 * E * SinDeg(M);
        c += -0.01183 * E * SinDeg(Mp + M);
        c += 0.00862 * SinDeg(2 * Mp);
        c += 0.00804 * SinDeg(2 * F);
        c += 0.00454 * E * SinDeg(Mp - M);
        c += 0.00204 * E2 * SinDeg(2 * M);
        c += -0.00180 * SinDeg(Mp - 2 * F);
        c += -0.00070 * SinDeg(Mp + 2 * F);
        c += -0.00040 * SinDeg(3 * Mp);
        c += -0.00034 * E * SinDeg(2 * Mp - M);
        c += 0.00032 * E * SinDeg(M + 2 * F);
        c += 0.00032 * E * SinDeg(M - 2 * F);
        c += -0.00028 * E2 * SinDeg(Mp + 2 * M);
        c += 0.00027 * E * SinDeg(2 * Mp + M);
        c += -0.00017 * SinDeg(Om);
        c += -0.00005 * SinDeg(Mp - M - 2 * F);
        c += 0.00004 * SinDeg(2 * Mp + 2 * F);
        c += -0.00004 * SinDeg(Mp + M + 2 * F);
        c += 0.00004 * SinDeg(Mp - 2 * M);
        c += 0.00003 * SinDeg(Mp + M - 2 * F);
        c += 0.00003 * SinDeg(3 * M);
        c += 0.00002 * SinDeg(2 * Mp - 2 * F);
        c += 0.00002 * SinDeg(Mp - M + 2 * F);
        c += -0.00002 * SinDeg(3 * Mp + M);
        const double W = 0.00306 - 0.00038 * E * CosDeg(M) + 0.00026 * CosDeg(Mp) - 0.00002 * CosDeg(Mp - M) +
                         0.00002 * CosDeg(Mp + M) + 0.00002 * CosDeg(2 * F);
        // The extra quarter correction has equal size and opposite sign for the two quarters:
        // added for the first, subtracted for the last.
        c += nPhase == 1 ? W : -W;
    }

    // A row holds a starting angle and its growth per lunation, both in degrees. The amplitude in
    // days stands at the same index in kAmp, so the two tables must be changed together.
    static const double kA[14][2] = {{251.88, 0.016321},  {251.83, 26.651886},
                                     {349.42, 36.412478}, {84.66, 18.206239},
                                     {141.74, 53.303771}, {207.14, 2.453732},
                                     {154.84, 7.306860},  {34.52, 27.261239},
                                     {207.19, 0.121824},  {291.34, 1.844379},
                                     {161.72, 24.198154}, {239.56, 25.513099},
                                     {331.55, 3.592518},  {0, 0}};
    static const double kAmp[14] = {0.000165, 0.000164, 0.000126, 0.000110, 0.000062, 0.000060, 0.000056,
                                    0.000047, 0.000042, 0.000040, 0.000037, 0.000035, 0.000023, 0};
    // This term stands outside the loop because its angle also has a part in T squared.
    double a = 0.000325 * SinDeg(299.77 + 0.107408 * k - 0.009173 * T2);
    for (int i = 0; i < 13; ++i) a += kAmp[i] * SinDeg(kA[i][0] + kA[i][1] * k);

    return jde + c + a;
}

COleDateTime JulianDayToTime(double jd)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // NaN, infinite, negative and huge values are turned away before the casts to int below, which
    // would be undefined for numbers that do not fit.
    if (!std::isfinite(jd) || jd < 0 || jd > 1e8) return invalid;
    // Julian days begin at noon, so half a day is added to split at midnight. For 2451545.0, z is
    // 2451545 and f is 0.5, which comes out as 1 January 2000, 12:00.
    const double z = std::floor(jd + 0.5);
    const double f = jd + 0.5 - z;
    double A = z;
    // From this day number on, 15 October 1582, the Gregorian leap-year correction applies;
    // earlier days come out in the Julian calendar.
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        A = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double B = A + 1524;
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    const double Ee = std::floor((B - D) / 30.6001);
    const int day = (int)(B - D - std::floor(30.6001 * Ee));
    // The count runs from March, so Ee values of 14 and 15 are January and February and belong to
    // the next year, which the line below allows for.
    const int month = (int)(Ee < 14 ? Ee - 1 : Ee - 13);
    const int year = (int)(month > 2 ? C - 4716 : C - 4715);
    double rest = f * 24;
    const int hour = (int)rest;
    rest = (rest - hour) * 60;
    const int minute = (int)rest;
    rest = (rest - minute) * 60;
    // Fractions of a second are cut off, not rounded, so the seconds can never reach 60.
    const int second = (int)rest;
    // Plain calendar arithmetic: a moment inside a daylight-saving gap stays as it is.
    return COleDateTime(year, month, day, hour, minute, second);
}

int LunationAtOrBefore(const COleDateTime& moment)
{
    const COleDateTime first(2000, 1, 6, 0, 0, 0);
    const double minutes = (moment - first).GetTotalMinutes();
    // A plain cast would round towards zero: ten days before the reference date the quotient is
    // about -0.34, which must give lunation -1, not 0.
    return (int)std::floor(minutes / kMinutesPerLunation);
}

COleDateTime UniversalToLocal(const COleDateTime& universal)
{
    if (universal.GetStatus() != COleDateTime::valid) return universal;
    const long long days = DaysFromCivil(universal.GetYear(), universal.GetMonth(), universal.GetDay());
    // The sum is taken as seconds since 1970, so DaysFromCivil has to count from 1 January 1970.
    // The 64-bit factors keep it from overflowing an int.
    const time_t t =
        (time_t)(days * 86400LL + universal.GetHour() * 3600LL + universal.GetMinute() * 60LL + universal.GetSecond());
    struct tm local;
    // When the system cannot convert the time, the universal moment is returned unshifted.
    if (!localtime_r(&t, &local)) return universal;
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

std::vector<MoonPhaseEvent> MoonPhasesBetween(const COleDateTime& first, const COleDateTime& end)
{
    std::vector<MoonPhaseEvent> out;
    if (first.GetStatus() != COleDateTime::valid || end.GetStatus() != COleDateTime::valid || !(first < end))
        return out;
    // A true phase strays less than a day from its mean one and the zone shifts it by less than a
    // day more, so two lunations on either side of the span's own hold every phase in it.
    const int k0 = LunationAtOrBefore(first) - 2;
    const int k1 = LunationAtOrBefore(end) + 2;
    for (int k = k0; k <= k1; ++k)
        for (int p = 0; p < 4; ++p) {
            // Dividing by 4.0 keeps the fraction: k = 5 and p = 3 give 5.75, where an integer
            // division would give 5.
            const COleDateTime moment = UniversalToLocal(JulianDayToTime(MoonPhaseJde(k + p / 4.0, p)));
            if (moment.GetStatus() == COleDateTime::valid && !(moment < first) && moment < end)
                out.push_back({p, moment});
        }
    // MoonPhaseOn returns the first match in the list, so this order makes it the earliest phase
    // of a day.
    std::stable_sort(out.begin(), out.end(),
                     [](const MoonPhaseEvent& a, const MoonPhaseEvent& b) { return a.moment < b.moment; });
    return out;
}

int MoonPhaseOn(const std::vector<MoonPhaseEvent>& phases, const COleDateTime& date, int nNone)
{
    if (date.GetStatus() != COleDateTime::valid) return nNone;
    // Year, month and day are compared and the time of day is ignored, so the moments must already
    // be local for the day to be right.
    for (const MoonPhaseEvent& e : phases)
        if (e.moment.GetYear() == date.GetYear() && e.moment.GetMonth() == date.GetMonth() &&
            e.moment.GetDay() == date.GetDay())
            return e.nKind;
    return nNone;
}
