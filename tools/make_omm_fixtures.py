#!/usr/bin/env python3
"""Writes two-line element files out again as OMM CSV and OMM JSON, as the element-set service
writes them, for the tests that read the same sets in both forms.

    tools/make_omm_fixtures.py TLE_FILE... [--out DIR]

For every TLE_FILE (three-line groups: name, line 1, line 2) DIR (default tests/data/elements
beside this script) receives NAME_omm.csv and NAME_omm.json. The values are taken from the
two-line columns as exact decimals:

- CSV, as the service's FORMAT=csv: a header row of the OMM keywords, CR LF line ends, numbers
  without a leading zero (".000772", "-.22483E-4"), B* in mantissa-and-exponent form, names
  quoted only when they hold a comma or a quote.
- JSON, as the service's FORMAT=json: an array of objects, four-blank indentation, numbers as
  their shortest decimal text.
- EPOCH: the two-line day of year and fraction as a calendar date and time to the microsecond
  ("2020-10-13T04:52:48.472320").
"""

import argparse
import datetime
import json
import pathlib
from decimal import Decimal

KEYWORDS = [
    "OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION", "RA_OF_ASC_NODE",
    "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
]


def columns(line, first, last):
    """Columns counted from 1, both included, blanks stripped."""
    return line[first - 1:last].strip()


def implied_point(sign, digits):
    """A two-line field with an implied leading decimal point: "-", "11606" gives -0.11606."""
    value = Decimal("0." + digits) if digits else Decimal(0)
    return -value if sign == "-" else value


def exponent_field(field):
    """B* and the second derivative: " 16667-3" gives 0.16667e-3."""
    sign = "-" if field[0] == "-" else ""
    mantissa = field[1:6].strip() or "0"
    exponent = int(field[6:8])
    return Decimal(sign + "0." + mantissa) * (Decimal(10) ** exponent)


def epoch_text(field):
    year = int(field[0:2])
    year += 2000 if year < 57 else 1900
    day = Decimal(field[2:])
    start = datetime.datetime(year, 1, 1)
    micro = (day - 1) * 86400 * 1000000
    return (start + datetime.timedelta(microseconds=int(micro.to_integral_value()))).strftime("%Y-%m-%dT%H:%M:%S.%f")


def designator(field):
    if not field.strip():
        return ""
    year = int(field[0:2])
    year += 2000 if year < 57 else 1900
    return f"{year}-{field[2:].strip()}"


def read_sets(path):
    lines = [line.rstrip("\r\n") for line in path.read_text(encoding="ascii").splitlines()]
    sets = []
    for i in range(0, len(lines) - 2, 3):
        name, l1, l2 = lines[i], lines[i + 1], lines[i + 2]
        sets.append({
            "OBJECT_NAME": name.rstrip(),
            "OBJECT_ID": designator(l1[9:17]),
            "EPOCH": epoch_text(l1[18:32]),
            "MEAN_MOTION": Decimal(columns(l2, 53, 63)),
            "ECCENTRICITY": Decimal("0." + columns(l2, 27, 33)),
            "INCLINATION": Decimal(columns(l2, 9, 16)),
            "RA_OF_ASC_NODE": Decimal(columns(l2, 18, 25)),
            "ARG_OF_PERICENTER": Decimal(columns(l2, 35, 42)),
            "MEAN_ANOMALY": Decimal(columns(l2, 44, 51)),
            "EPHEMERIS_TYPE": int(columns(l1, 63, 63) or "0"),
            "CLASSIFICATION_TYPE": l1[7],
            "NORAD_CAT_ID": int(columns(l1, 3, 7)),
            "ELEMENT_SET_NO": int(columns(l1, 65, 68) or "0"),
            "REV_AT_EPOCH": int(columns(l2, 64, 68) or "0"),
            "BSTAR": exponent_field(l1[53:61]),
            "MEAN_MOTION_DOT": implied_point(l1[33], columns(l1, 36, 43)),
            "MEAN_MOTION_DDOT": exponent_field(l1[44:52]),
        })
    return sets


def plain_decimal(value):
    """The service's CSV form of a plain number: 0.000772 is ".000772", 15.50 is "15.5"."""
    if value == 0:
        return "0"
    text = format(value.normalize(), "f")
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    return text


def exponent_decimal(value):
    """The service's CSV form of B*: 0.00016667 is ".16667E-3"."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    digits, exponent = value.copy_abs().normalize().as_tuple()[1:]
    # value = 0.DIGITS * 10^(exponent + len(digits))
    return f"{sign}.{''.join(map(str, digits))}E{exponent + len(digits)}"


def csv_field(value):
    text = str(value)
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_csv(sets, path):
    rows = [",".join(KEYWORDS)]
    for s in sets:
        row = []
        for key in KEYWORDS:
            value = s[key]
            if key in ("BSTAR", "MEAN_MOTION_DDOT"):
                row.append(exponent_decimal(value))
            elif isinstance(value, Decimal):
                row.append(plain_decimal(value))
            else:
                row.append(csv_field(value))
        rows.append(",".join(row))
    path.write_bytes(("\r\n".join(rows) + "\r\n").encode("ascii"))


def write_json(sets, path):
    def number(value):
        return 0 if value == 0 else float(value)

    objects = [{key: (number(v) if isinstance(v, Decimal) else v) for key, v in s.items()} for s in sets]
    path.write_text(json.dumps(objects, indent=4) + "\n", encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "elements")
    args = parser.parse_args()
    for path in args.files:
        sets = read_sets(path)
        write_csv(sets, args.out / f"{path.stem}_omm.csv")
        write_json(sets, args.out / f"{path.stem}_omm.json")
        print(f"{path}: {len(sets)} sets")


if __name__ == "__main__":
    main()
