# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a GPX and a KML file with readers nobody here wrote (gpxpy, fastkml, gpsbabel) and checks
each holds the points of a WGS84 sheet: same coordinates to 1e-6 degrees, same names.

usage: read_map_exports.py SHEET.csv OUT.gpx OUT.kml   (exit 0 when all agree)
"""
import csv
import subprocess
import sys

import gpxpy
from fastkml import kml


def sheet_points(path):
    with open(path, encoding="cp932", newline="") as f:
        rows = list(csv.reader(f))[1:]
    points = []
    for row in rows:
        name = row[2]
        if len(name) > 1 and name[0] == "'" and name[1] in "=+-@\t\r":
            name = name[1:]  # the sheet's guard against formulas
        points.append((float(row[0]), float(row[1]), name))
    return points


def gpsbabel_points(kind, path):
    out = subprocess.run(["gpsbabel", "-i", kind, "-f", path, "-o", "unicsv", "-F", "-"],
                         check=True, capture_output=True, text=True).stdout
    rows = list(csv.DictReader(out.splitlines()))
    return [(float(r["Longitude"]), float(r["Latitude"]), r.get("Name", "")) for r in rows]


def compare(label, expected, got):
    if len(expected) != len(got):
        sys.exit(f"{label}: {len(got)} points, expected {len(expected)}")
    for (elon, elat, ename), (lon, lat, name) in zip(expected, got):
        if abs(elon - lon) > 1e-6 or abs(elat - lat) > 1e-6:
            sys.exit(f"{label}: ({lon}, {lat}) instead of ({elon}, {elat})")
        # gpsbabel makes up a name for a point without one and trims the blanks around names.
        if label == "gpsbabel":
            ename, name = ename.strip(), name.strip()
        if ename and ename != name:
            sys.exit(f"{label}: name {name!r} instead of {ename!r}")
        if not ename and label != "gpsbabel" and name:
            sys.exit(f"{label}: name {name!r} for a point without one")


def main(sheet, gpx_path, kml_path):
    expected = sheet_points(sheet)
    with open(gpx_path, encoding="utf-8") as f:
        gpx = gpxpy.parse(f)
    compare("gpxpy", expected, [(w.longitude, w.latitude, w.name or "") for w in gpx.waypoints])
    document = kml.KML()
    with open(kml_path, "rb") as f:
        document.from_string(f.read())
    placemarks = list(list(document.features())[0].features())
    compare("fastkml", expected, [(p.geometry.x, p.geometry.y, p.name or "") for p in placemarks])
    compare("gpsbabel", expected, gpsbabel_points("gpx", gpx_path))
    compare("gpsbabel", expected, gpsbabel_points("kml", kml_path))


if __name__ == "__main__":
    main(*sys.argv[1:])
