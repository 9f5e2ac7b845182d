#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of `kurovane-cli rows` on small files that ask for far more than they hold: a KML
# placemark of many points under a long name, an .ods row repeated a million times with a wide
# last cell, an .xlsx of millions of tiny shared strings; each at the readers' bound (read whole)
# and past it (refused). Prints each file's size, the exit status, the peak (GNU time's maximum
# resident set) and the peak above that of a one-row sheet; the aim is under 64 MB above the
# file's own size.
#   bench/crafted_files.sh      (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli=build/kurovane-cli

/usr/bin/python3 - "$work" <<'PY'
import sys, zipfile
work = sys.argv[1]

def package(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, text in entries:
            z.writestr(name, text)

def kml(path, points, name_bytes):
    point = "<Point><coordinates>139.745433,35.658581</coordinates></Point>"
    with open(path, "w") as f:
        f.write('<kml xmlns="http://www.opengis.net/kml/2.2"><Placemark><name>' + "n" * name_bytes +
                "</name><MultiGeometry>" + point * points + "</MultiGeometry></Placemark></kml>")

ODS = "application/vnd.oasis.opendocument.spreadsheet"
def ods(path, copies, text):
    row = ('<table:table-row table:number-rows-repeated="%d"><table:table-cell table:number-columns-repeated="16383"/>'
           '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell></table:table-row>' % (copies, text))
    package(path, [("mimetype", ODS), ("content.xml",
        '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
        'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
        '<table:table table:name="a">' + row + '</table:table></office:spreadsheet></office:body></office:document-content>')])

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
def xlsx(path, strings):
    package(path, [
        ("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override '
         'PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>'),
        ("xl/workbook.xml", '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="a" sheetId="1" r:id="rId1"/></sheets></workbook>' % (MAIN, REL)),
        ("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
         '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
         '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (REL, REL)),
        ("xl/worksheets/sheet1.xml", '<worksheet xmlns="%s"><sheetData><row><c t="s"><v>0</v></c></row></sheetData></worksheet>' % MAIN),
        ("xl/sharedStrings.xml", '<sst xmlns="%s">' % MAIN + "<si/>" * strings + "</sst>"),
    ])

xlsx(work + "/one_row.xlsx", 1)
kml(work + "/kml_at_bound.kml", 65, 1 << 20)        # 64 MiB of name repeated
kml(work + "/kml_past_bound.kml", 200000, 1 << 20)
ods(work + "/ods_at_bound.ods", 1025, "x" * 100)    # 2^24 cells made
ods(work + "/ods_past_bound.ods", 1000000, "x" * (128 << 10))
xlsx(work + "/xlsx_at_bound.xlsx", 1 << 21)         # 2,097,152 strings
xlsx(work + "/xlsx_past_bound.xlsx", 3000000)
PY

peak() { # file: exit status and peak KiB of rows on it
  local status=0
  /usr/bin/time -f "%M" -o "$work/kib" "$cli" rows "$1" >/dev/null 2>"$work/err" || status=$?
  echo "$status $(tail -1 "$work/kib")"
}
read -r _ base < <(peak "$work/one_row.xlsx")
printf '%-22s %10s %5s %10s %12s\n' file "size KiB" exit "peak KiB" "above 1 row"
for file in kml_at_bound.kml kml_past_bound.kml ods_at_bound.ods ods_past_bound.ods xlsx_at_bound.xlsx xlsx_past_bound.xlsx; do
  read -r status kib < <(peak "$work/$file")
  printf '%-22s %10d %5d %10d %12d\n' "$file" "$(($(stat -c %s "$work/$file") / 1024))" "$status" "$kib" "$((kib - base))"
done
