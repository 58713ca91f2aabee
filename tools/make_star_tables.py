#!/usr/bin/env python3
"""Generates the sky's built-in star catalogue and constellation-line table.

    tools/make_star_tables.py DATA_DIR [OUT_DIR]

DATA_DIR holds bsc5.txt (the Bright Star Catalogue extract: Dec, RA, V, name, HR, HD, SAO,
sorted by magnitude) and constellations.lines.json (d3-celestial's figures). OUT_DIR (default
src/sky beside this script) receives star_catalogue_data.cpp and constellation_lines_data.cpp.
A summary of what the tables keep goes to standard output.

Catalogue: every star of V 5.00 or brighter (1,630 rows) in the file's order of ascending
magnitude, with the brightest one moved to the end. HR 5958 (T CrB, a recurrent nova) is
listed at its outburst magnitude 2.0; it keeps its place but is given its usual quiescent
brightness, so it is never drawn as a second-magnitude star that is not there.

Lines: each figure vertex is matched to the brightest star of the file within 0.02 degrees;
a segment is usable when both its stars are in the catalogue. A table entry holds a single
partner and 0 means none, so the segments become a forest: a spanning forest that takes first
the segments of the figures it can hold whole (no loop, no faint star), then those between
bright stars, and in which every star points towards the brightest star of its tree. A line is
drawn when its star is drawn, so the end pointed to is usually the brighter one. Entry 0 can
never be pointed to, so its segments are taken last and it stays a leaf where a loop allows.

Python 3 standard library only.
"""

import json
import math
import pathlib
import sys

CATALOGUE_SIZE = 1630
FAINTEST = 5.0
MATCH_RADIUS = 0.02  # degrees
T_CRB_HR = 5958
T_CRB_QUIESCENT = 10.0  # V; near 10 between outbursts

BSC_CREDIT = "Bright Star Catalogue, 5th Revised Ed., Hoffleit and Warren 1991, NASA ADC / CDS V/50"


def read_bsc(path):
    stars = []
    for line in path.read_text().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        first = line.index('"')
        last = line.rindex('"')
        dec, ra, mag = (float(v) for v in line[:first].split())
        hr = int(line[last + 1:].split()[0])
        stars.append({"dec": dec, "ra": ra * 15.0, "mag": mag, "name": line[first + 1:last].strip(), "hr": hr})
    return stars


def build_catalogue(stars):
    bright = [s for s in stars if s["mag"] <= FAINTEST]
    if len(bright) != CATALOGUE_SIZE:
        sys.exit(f"expected {CATALOGUE_SIZE} stars of V <= {FAINTEST}, found {len(bright)}")
    if any(a["mag"] > b["mag"] for a, b in zip(bright, bright[1:])):
        sys.exit("bsc5.txt is not sorted by magnitude")
    entries = [dict(s) for s in bright[1:] + bright[:1]]
    for s in entries:
        if s["hr"] == T_CRB_HR:
            s["mag"] = T_CRB_QUIESCENT
    return entries


def separation(ra1, dec1, ra2, dec2):
    r = math.radians
    c = (math.sin(r(dec1)) * math.sin(r(dec2)) +
         math.cos(r(dec1)) * math.cos(r(dec2)) * math.cos(r(ra1 - ra2)))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def match_vertex(stars_by_band, ra, dec):
    """The brightest star (of the whole file) within the match radius, or None."""
    band = int(math.floor(dec))
    best = None
    for b in (band - 1, band, band + 1):
        for s in stars_by_band.get(b, ()):
            if separation(ra, dec, s["ra"], s["dec"]) <= MATCH_RADIUS and (best is None or s["mag"] < best["mag"]):
                best = s
    return best


def read_figures(path, stars):
    """Per figure, its segments as pairs of HR numbers (without duplicates or zero-length ones)."""
    stars_by_band = {}
    for s in stars:
        stars_by_band.setdefault(int(math.floor(s["dec"])), []).append(s)
    figures = []
    unmatched = 0
    for feature in json.loads(path.read_text())["features"]:
        segments = []
        for polyline in feature["geometry"]["coordinates"]:
            hrs = []
            for lon, dec in polyline:
                s = match_vertex(stars_by_band, lon % 360.0, dec)
                if s is None:
                    unmatched += 1
                hrs.append(s["hr"] if s else None)
            for a, b in zip(hrs, hrs[1:]):
                if a is not None and b is not None and a != b:
                    segments.append((min(a, b), max(a, b)))
        figures.append((feature["id"], segments))
    if unmatched:
        sys.exit(f"{unmatched} figure vertices have no star within {MATCH_RADIUS} degrees")
    return figures


def build_lines(entries, figures):
    index_of_hr = {s["hr"]: i for i, s in enumerate(entries)}
    all_segments = {seg for _, segs in figures for seg in segs}

    def entry_pairs(segments):
        return {tuple(sorted((index_of_hr[a], index_of_hr[b]))) for a, b in segments
                if a in index_of_hr and b in index_of_hr}

    def brightness(i):
        return (entries[i]["mag"], i)

    # Figures that a forest can hold whole: all stars in the catalogue and no loop of their own.
    wholeable = set()
    for _, segs in figures:
        pairs = entry_pairs(segs)
        if len(pairs) == len(set(segs)) and not has_loop(pairs):
            wholeable |= pairs
    usable = entry_pairs(all_segments)

    # The spanning forest: the segments of such figures first, then those between bright stars;
    # those of entry 0 last, so that it ends up a leaf wherever a loop allows.
    root_of = {}

    def find(i):
        while root_of.setdefault(i, i) != i:
            root_of[i] = root_of[root_of[i]]
            i = root_of[i]
        return i

    tree = {}
    order = sorted(usable, key=lambda p: (0 in p, p not in wholeable, max(brightness(p[0]), brightness(p[1]))))
    for a, b in order:
        ra, rb = find(a), find(b)
        if ra != rb:
            root_of[ra] = rb
            tree.setdefault(a, []).append(b)
            tree.setdefault(b, []).append(a)

    # Every star points towards the brightest star of its tree. Nothing may point to entry 0,
    # so its other branches are cut off, each then pointing towards its own first star.
    partner = [0] * len(entries)
    reached = set()
    for root in sorted(tree, key=lambda i: (i == 0, brightness(i))):
        if root in reached:
            continue
        reached.add(root)
        stack = [root]
        while stack:
            star = stack.pop()
            if star == 0 and star != root:
                continue
            for n in sorted(tree[star], key=brightness):
                if n not in reached:
                    reached.add(n)
                    if star != 0:
                        partner[n] = star
                    stack.append(n)
    kept = {tuple(sorted((i, p))) for i, p in enumerate(partner) if p != 0}

    whole = sum(1 for _, segs in figures
                if len(entry_pairs(segs)) == len(set(segs)) and entry_pairs(segs) <= kept)
    toward_brighter = sum(1 for i, p in enumerate(partner) if p != 0 and entries[p]["mag"] <= entries[i]["mag"])
    summary = {
        "figures": len(figures),
        "segments": len(all_segments),
        "segments between catalogue stars": len(usable),
        "segments kept": len(kept),
        "entries with a partner": sum(1 for p in partner if p != 0),
        "lines pointing to a star at least as bright": toward_brighter,
        "figures kept whole": whole,
    }
    return partner, summary


def has_loop(pairs):
    root_of = {}

    def find(i):
        while root_of.setdefault(i, i) != i:
            i = root_of[i]
        return i

    for a, b in pairs:
        ra, rb = find(a), find(b)
        if ra == rb:
            return True
        root_of[ra] = rb
    return False


def header(what, credits):
    lines = [f"// {what}", "// Generated by tools/make_star_tables.py; do not edit.", "//"]
    lines += [f"// {c}" if c else "//" for c in credits]
    return "\n".join(lines) + "\n"


def write_catalogue(path, entries):
    out = [header("The built-in star catalogue: J2000 positions, no precession or proper motion.",
                  [f"Source: {BSC_CREDIT} (public domain),",
                   "as extracted in Debian's xplanet package. HR 5958 (T CrB), listed at its outburst",
                   f"magnitude 2.0, is given its quiescent {T_CRB_QUIESCENT:.1f} and so is never drawn."])]
    out.append('#include "sky/star_catalogue.h"\n\nnamespace lumok {\n')
    out.append("// sin RA, cos RA, sin Dec, cos Dec, V; the comment gives the HR number.")
    out.append("const StarCatalogue starCatalogue{{")
    for i, s in enumerate(entries):
        ra = math.radians(s["ra"])
        dec = math.radians(s["dec"])
        values = ", ".join(repr(v) for v in (math.sin(ra), math.cos(ra), math.sin(dec), math.cos(dec), s["mag"]))
        out.append(f"    {{{values}}},  // {i} HR {s['hr']}")
    out.append("}};\n\n}  // namespace lumok\n")
    path.write_text("\n".join(out))


def write_lines(path, partner, license_text):
    credits = ["Figures: d3-celestial 0.7.35 constellation lines, matched to the star catalogue",
               "(" + BSC_CREDIT + ").", ""] + license_text.strip().splitlines()
    out = [header("The constellation lines: per catalogue entry the entry its line goes to, 0 for none.", credits)]
    out.append('#include "sky/star_catalogue.h"\n\nnamespace lumok {\n')
    out.append("const ConstellationLines constellationLines{{")
    for start in range(0, len(partner), 10):
        row = ", ".join(f"{p:4d}" for p in partner[start:start + 10])
        out.append(f"    {row},  // {start}")
    out.append("}};\n\n}  // namespace lumok\n")
    path.write_text("\n".join(out))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    data = pathlib.Path(sys.argv[1])
    default_out = pathlib.Path(__file__).resolve().parent.parent / "src" / "sky"
    out_dir = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else default_out
    stars = read_bsc(data / "bsc5.txt")
    entries = build_catalogue(stars)
    figures = read_figures(data / "constellations.lines.json", stars)
    partner, summary = build_lines(entries, figures)
    write_catalogue(out_dir / "star_catalogue_data.cpp", entries)
    write_lines(out_dir / "constellation_lines_data.cpp", partner, (data / "constellations.lines.LICENSE").read_text())
    for key, value in summary.items():
        print(f"{key}: {value}")


if __name__ == "__main__":
    main()
