# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a spreadsheet program reads from a workbook, through openpyxl: one line per
worksheet, frozen pane and column width, and one per cell that holds anything:
    sheet NAME / freeze CELL / width COLUMN WIDTH
    CELL TYPE VALUE [TARGET]      (tab-separated; TYPE is openpyxl's: s text, f formula, n number;
                                   a formula's TARGET is its cached result)
With --links, for workbooks too big for openpyxl's hyperlink handling, reads the package's XML
instead: the number of worksheets and of hyperlinks, then each formula cell as above.
Exit 77 when openpyxl is missing, so the caller can skip."""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

try:
    import openpyxl
except ImportError:
    sys.exit(77)

NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def dump_cells(path):
    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    for sheet, results in zip(book.worksheets, cached.worksheets):
        print("sheet", sheet.title)
        print("freeze", sheet.freeze_panes)
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            print("width", letter, f"{dimension.width:.1f}")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                fields = [cell.coordinate, cell.data_type, str(cell.value)]
                if cell.hyperlink is not None:
                    fields.append(cell.hyperlink.target)
                elif cell.data_type == "f":
                    fields.append(str(results[cell.coordinate].value))
                print("\t".join(fields))


def dump_links(path):
    with zipfile.ZipFile(path) as package:
        sheets = sorted(n for n in package.namelist() if re.fullmatch(r"xl/worksheets/sheet\d+\.xml", n))
        print("sheets", len(sheets))
        links = 0
        for name in sheets:
            for _, element in ET.iterparse(package.open(name)):
                if element.tag == NS + "hyperlink":
                    links += 1
                elif element.tag == NS + "c":
                    formula = element.find(NS + "f")
                    if formula is not None:
                        print("\t".join([element.get("r"), "f", "=" + formula.text, element.findtext(NS + "v")]))
                    element.clear()
        print("hyperlinks", links)


if sys.argv[1] == "--links":
    dump_links(sys.argv[2])
else:
    dump_cells(sys.argv[1])
