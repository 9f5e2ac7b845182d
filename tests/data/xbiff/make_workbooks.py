#!/usr/bin/python3
"""Writes the BIFF8 test workbooks with Debian's python3-xlwt (run once; the results are committed).

    /usr/bin/python3 tests/data/xbiff/make_workbooks.py
"""
import os
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))


def points():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("地点")
    for col, title in enumerate(["経度", "緯度", "名称", "マーク"]):
        sheet.write(0, col, title)
    sheet.write(1, 0, 139.691706)
    sheet.write(1, 1, 35.658581)
    sheet.write(1, 2, "東京タワー①")
    sheet.write(1, 3, 12)           # RK integer
    sheet.write(2, 0, -2.5)
    sheet.write(2, 1, 1e15)
    sheet.write(2, 2, "Café")       # 8-bit characters from 0x80 up, stored compressed
    sheet.write(2, 3, 123.45)       # RK scaled by 1/100
    sheet.col(2).width = 5000
    second = book.add_sheet("Second")
    second.write(0, 0, "東京タワー①")  # shared with the first sheet's string
    second.write(3, 1, 1.0 / 3)
    book.save(os.path.join(HERE, "xlwt_points.xls"))


def long_strings():
    # Strings long enough that xlwt splits the string table over CONTINUE records.
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("long")
    for row in range(6):
        sheet.write(row, 0, chr(ord("A") + row) * 3000)
        sheet.write(row, 1, "漢字" * 1500 + str(row))
    book.save(os.path.join(HERE, "xlwt_long_strings.xls"))


if __name__ == "__main__":
    points()
    long_strings()
