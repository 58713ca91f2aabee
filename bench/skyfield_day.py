#!/usr/bin/python3
"""The yardstick of the whole-catalogue pass search: Skyfield's rise, culmination and set search
(EarthSatellite.find_events) over one day for the named two-line sets of a file, at one observer.

    bench/skyfield_day.py FILE [COUNT] [START]

COUNT sets from the top of FILE (all by default), the day from START (UTC, "2026-08-28" by default),
the observer at Krakow (50.0614 N, 19.9366 E, 220 m), as the pass benchmarks. Needs Debian's
python3-skyfield (scripts/setup comparison); prints the milliseconds a satellite-day.
"""
import sys
import time

from skyfield.api import EarthSatellite, load, wgs84


def main():
    path = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else None
    year, month, day = (int(part) for part in (sys.argv[3] if len(sys.argv) > 3 else "2026-08-28").split("-"))
    timescale = load.timescale(builtin=True)  # no download
    with open(path) as file:
        lines = [line.rstrip() for line in file if line.strip()]
    satellites = [EarthSatellite(lines[i + 1], lines[i + 2], lines[i].strip(), timescale)
                  for i in range(0, len(lines) - 2, 3)][:count]
    site = wgs84.latlon(50.0614, 19.9366, elevation_m=220)
    start = timescale.utc(year, month, day)
    end = timescale.utc(year, month, day + 1)
    began = time.perf_counter()
    events = sum(len(satellite.find_events(site, start, end, altitude_degrees=0.0)[1]) for satellite in satellites)
    spent = time.perf_counter() - began
    print(f"{len(satellites)} satellites, {events} events, {spent:.2f} s, "
          f"{1000 * spent / len(satellites):.2f} ms a satellite-day")


main()
