#!/usr/bin/env python3
# Prints every moon phase between two dates as "kind YYYY-MM-DD HH:MM:SS" in UT, kind 0 new moon,
# 1 first quarter, 2 full moon, 3 last quarter, in time order.
import sys
import ephem

start, end = ephem.Date(sys.argv[1]), ephem.Date(sys.argv[2])
finders = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon, ephem.next_last_quarter_moon]
phases = []
for kind, find in enumerate(finders):
    d = start
    while True:
        d = find(d)
        if d >= end:
            break
        phases.append((float(d), kind))
        d = ephem.Date(d + 1)
for t, kind in sorted(phases):
    y, mo, da, h, mi, s = ephem.Date(t).tuple()
    print(kind, "%04d-%02d-%02d %02d:%02d:%02d" % (y, mo, da, h, mi, int(s)))
