#!/usr/bin/python3
"""Writes the twins of one sheet with tools nobody here wrote: Debian's python3-openpyxl (.xlsx)
and python3-odf (.ods), LibreOffice headless (.xlsx, .ods and the legacy .xls twin, all from the
odfpy book), and the CSV twins in Shift_JIS and UTF-8. The npm package xlsx (SheetJS) writes one
more .xlsx with make_sheetjs.js. Run once; the results are committed:
    /usr/bin/python3 tests/data/sources/make_sheets.py
    npm install xlsx && NODE_PATH=./node_modules node tests/data/sources/make_sheetjs.js
"""
import os
import shutil
import subprocess
import tempfile

import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableCell, TableRow
from odf.text import P

HERE = os.path.dirname(os.path.abspath(__file__))

# The first sheet: header, data rows with Japanese text, an empty row, empty cells in the middle,
# numbers of every notation, texts that need quoting, a multi-line cell. None is an empty cell.
ROWS = [
    ["経度", "緯度", "名称", "マーク", "音", "距離", "方向", "位置", "メモ1", "メモ2"],
    [139.691706, 35.658581, "東京タワー", 31, 3, 300, 90, "港区芝公園\n4丁目", "展望台", "夜景"],
    [],
    [135.526202, 34.687315, "大阪城", None, None, 500, None, "中央区", None, "天守閣"],
    [0.00001, 1e15, "数", -2.5, 1 / 3, 40000, 0.5, "tab\there", "a,b", 'say "hi"'],
]
# Formulas with their results, for the writers that store cached values (odfpy, SheetJS).
FORMULAS = [("of:=1+2", "=1+2", 3), ('of:=CONCATENATE("ab";"c")', '=CONCATENATE("ab","c")', "abc"),
            ("of:=1>0", "=1>0", True)]
SECOND = [["139.0", "35.0", "別シート"]]


def number_text(value):
    """The text a legacy workbook shows for these numbers."""
    texts = {0.00001: "1E-005", 1e15: "1E015", 1 / 3: "0.333333333333333"}
    if value in texts:
        return texts[value]
    return repr(value).removesuffix(".0") if isinstance(value, float) else str(value)


def write_openpyxl(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "points"
    for r, row in enumerate(ROWS, start=1):
        for c, value in enumerate(row, start=1):
            if value is not None:
                sheet.cell(row=r, column=c, value=value)
    other = book.create_sheet("other")
    for row in SECOND:
        other.append(row)
    book.save(path)


def odf_cell(value):
    if isinstance(value, bool):
        return TableCell(valuetype="boolean", booleanvalue="true" if value else "false")
    if isinstance(value, (int, float)):
        cell = TableCell(valuetype="float", value=repr(value))
        cell.addElement(P(text=number_text(value)))
        return cell
    cell = TableCell(valuetype="string")
    for line in value.split("\n"):
        cell.addElement(P(text=line))
    return cell


def write_odfpy(path):
    doc = OpenDocumentSpreadsheet()
    table = Table(name="points")
    for row in ROWS + [[None] * 3]:
        tr = TableRow()
        for value in row:
            tr.addElement(TableCell() if value is None else odf_cell(value))
        table.addElement(tr)
    # The last row holds the formulas, with the results a spreadsheet would cache.
    formula_row = table.childNodes[-1]
    for cell in list(formula_row.childNodes):
        formula_row.removeChild(cell)
    for odf_formula, _, result in FORMULAS:
        if isinstance(result, bool):
            cell = TableCell(formula=odf_formula, valuetype="boolean", booleanvalue="true")
        elif isinstance(result, str):
            cell = TableCell(formula=odf_formula, valuetype="string", stringvalue=result)
            cell.addElement(P(text=result))
        else:
            cell = TableCell(formula=odf_formula, valuetype="float", value=str(result))
        formula_row.addElement(cell)
    doc.spreadsheet.addElement(table)
    other = Table(name="other")
    for row in SECOND:
        tr = TableRow()
        for value in row:
            tr.addElement(odf_cell(value))
        other.addElement(tr)
    doc.spreadsheet.addElement(other)
    doc.save(path)


def convert(source, target_ext, filter_name, out_name):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{work}/profile",
                        "--convert-to", f"{target_ext}:{filter_name}", "--outdir", work, source],
                       check=True, stdout=subprocess.DEVNULL)
        produced = os.path.join(work, os.path.splitext(os.path.basename(source))[0] + "." + target_ext)
        shutil.move(produced, os.path.join(HERE, out_name))


def csv_field(value):
    """Quoted as the export quotes: around any blank, comma or quote, a quote doubled."""
    text = "" if value is None else value if isinstance(value, str) else number_text(value)
    if any(ch <= " " or ch in ',"' for ch in text):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_csv(path, encoding):
    with open(path, "w", encoding=encoding, newline="") as f:
        for row in ROWS + [[FORMULAS[0][2], FORMULAS[1][2], "TRUE"]]:
            f.write(",".join(csv_field(v) for v in row) + "\r\n")


write_openpyxl(os.path.join(HERE, "openpyxl.xlsx"))
write_odfpy(os.path.join(HERE, "odfpy.ods"))
source = os.path.join(HERE, "odfpy.ods")
if shutil.which("soffice"):
    convert(source, "xls", "MS Excel 97", "twin.xls")
    convert(source, "xlsx", "Calc MS Excel 2007 XML", "libreoffice.xlsx")
    convert(source, "ods", "calc8", "libreoffice.ods")
write_csv(os.path.join(HERE, "sjis.csv"), "cp932")
write_csv(os.path.join(HERE, "utf8_bom.csv"), "utf-8-sig")
write_csv(os.path.join(HERE, "utf8.csv"), "utf-8")
