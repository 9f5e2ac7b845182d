#!/usr/bin/env python3
"""Writes sheet.xls, the workbook twin of sheet.csv, with Debian's python3-xlwt: every non-empty
field a text cell of the first worksheet, a second worksheet that must be ignored. Run once; the
result is committed."""
import csv
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(HERE, "sheet.csv"), encoding="cp932", newline="") as f:
    rows = list(csv.reader(f))

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("points")
for r, fields in enumerate(rows):
    for c, value in enumerate(fields):
        if value:
            sheet.write(r, c, value)
other = book.add_sheet("other")
other.write(0, 0, "139.0")
other.write(0, 1, "35.0")
book.save(os.path.join(HERE, "sheet.xls"))
