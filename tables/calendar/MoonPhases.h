// Moon phase times and the Julian-day calendar conversion the calendar records share.
#pragma once

#include "platform/mfc/OleDateTime.h"

#include <vector>

// Mean lunation in minutes and the new moon of lunation 0 (6 January 2000, 00:00).
inline constexpr double kMinutesPerLunation = 42524.04528;

double DegreesToRadians(double degrees);
// The Julian Ephemeris Day of phase p (0 new moon, 1 first quarter, 2 full moon, 3 last quarter)
// of lunation k + p / 4, by Meeus's periodic terms.
double MoonPhaseJde(double k, int nPhase);
// The calendar moment of a Julian day, taken as it stands (no time-zone or dynamical-time
// correction, independent of the system's time zone); invalid outside the date-time range.
COleDateTime JulianDayToTime(double jd);
// The lunation whose mean new moon is the last one on or before the moment: the floor of the
// quotient, also before the first lunation.
int LunationAtOrBefore(const COleDateTime& moment);
// A moment of universal time as the local time of the system's time zone (daylight saving
// included); a moment outside the date-time range stays as it is.
COleDateTime UniversalToLocal(const COleDateTime& universal);

// One phase: kind 0 new moon, 1 first quarter, 2 full moon, 3 last quarter, and its local moment.
struct MoonPhaseEvent
{
    int nKind;
    COleDateTime moment;
};
// Every phase whose local moment lies in [first, end), in time order. The calendar records of
// weeks and months take their phases from here.
std::vector<MoonPhaseEvent> MoonPhasesBetween(const COleDateTime& first, const COleDateTime& end);
// The kind of the first of the phases on the date's day; nNone when there is none or the date is invalid.
int MoonPhaseOn(const std::vector<MoonPhaseEvent>& phases, const COleDateTime& date, int nNone);
