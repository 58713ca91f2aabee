#!/usr/bin/env python3
"""Writes the fuzz targets' seeds that are not plain files of the program: the selection files, the
settings values and the numeric headers of the view targets before their element text (the layouts
that the targets' FuzzInput reads: raw little-endian doubles and bytes)."""
import math
import os
import struct

top = os.path.dirname(os.path.abspath(__file__))
corpus = os.path.join(top, 'corpus')
repository = os.path.dirname(os.path.dirname(top))


def write(path, data):
    with open(os.path.join(corpus, path), 'wb') as out:
        out.write(data)


def read(path):
    with open(os.path.join(repository, path), 'rb') as source:
        return source.read()


# An earlier version's "Select.bol" after the byte 0 that chooses it: all 400 marks, and a short file that
# ends inside a mark.
write('selection_file_fuzz/alternate.bol', b'\x00' + b''.join(struct.pack('<i', i % 2) for i in range(400)))
write('selection_file_fuzz/short.bol', b'\x00' + struct.pack('<7i', *[1] * 7) + b'\x01\x00')

# Every stored value with its own byte count (a choice byte of 0 before each).
values = [
    struct.pack('<d', 0.8862153623096488), struct.pack('<d', 0.3339408271010831), struct.pack('<d', 0.03),
    struct.pack('<i', 3), struct.pack('<i', 1), struct.pack('<i', 4), struct.pack('<i', 1), struct.pack('<i', 0),
    struct.pack('<h', 5), struct.pack('<i', 20), struct.pack('<i', 0), struct.pack('<i', 1),
    struct.pack('<d', 145.8), struct.pack('<d', 437.8), struct.pack('<i', 0), struct.pack('<i', 1), b'\x01',
    struct.pack('<i', 0), struct.pack('<i', 2), '/home/user/elements/visual.tle'.encode('utf-16-le').ljust(520, b'\0'),
]
write('settings_values_fuzz/stored.bin', b''.join(b'\x00' + value for value in values))

sample = read('resources/elements/sample.tle')
iridium = read('resources/elements/iridium.tle')
report = read('tests/data/elements/report_test_sets.tle')


def propagation(offset, latitude, longitude, altitude, angle, switches, radius, width, height):
    c, s = math.cos(angle), math.sin(angle)
    return (struct.pack('<8d', offset, math.radians(latitude), math.radians(longitude), altitude, c, s, -s, c) +
            bytes([switches, radius // 4, width // 4, height // 4]))


write('view_propagation_fuzz/sample_near_epoch.bin', propagation(0.3, 50.0, 19.0, 0.3, 0.0, 0, 195, 480, 640) + sample)
write('view_propagation_fuzz/iridium_turned.bin', propagation(2.5, -33.9, 151.2, 0.05, 1.0, 3, 160, 400, 560) + iridium)
write('view_propagation_fuzz/report_sets.bin', propagation(0.25, 0.0, 0.0, 0.0, 0.0, 2, 195, 480, 640) + report)


def drawing(offset, latitude, longitude, altitude, switches, current, drags, scale):
    # Each number is taken modulo its range from the range's low end.
    header = struct.pack('<4d', offset + 30.0, math.radians(latitude) + math.pi / 2, math.radians(longitude) + math.pi,
                         altitude + 0.5)
    header += bytes([switches, current, len(drags)]) + b''.join(bytes([dx % 256, dy % 256]) for dx, dy in drags)
    return header + struct.pack('<d', scale)


write('view_drawing_fuzz/sample.bin', drawing(0.3, 50.8, 19.1, 0.03, 0, 0, [], 1.0) + sample)
write('view_drawing_fuzz/iridium_flares_planets.bin',
      drawing(1.2, 48.1, 11.6, 0.5, 0b1000111, 3, [(6, 2), (1, 8)], 2.0) + iridium)
write('view_drawing_fuzz/report_sets_light.bin', drawing(0.2, -20.0, 140.0, 0.0, 0b0111001, 1, [(4, 4)], 0.3) + report)
