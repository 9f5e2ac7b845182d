// Writes the SheetJS twins of the sheet of make_sheets.py with the npm package xlsx: one with
// inline strings (its default) and one with a shared string table. Run once; the results are
// committed:
//   npm install xlsx && NODE_PATH=./node_modules node tests/data/sources/make_sheetjs.js
const path = require("path");
const XLSX = require("xlsx");

const rows = [
  ["経度", "緯度", "名称", "マーク", "音", "距離", "方向", "位置", "メモ1", "メモ2"],
  [139.691706, 35.658581, "東京タワー", 31, 3, 300, 90, "港区芝公園\n4丁目", "展望台", "夜景"],
  [],
  [135.526202, 34.687315, "大阪城", null, null, 500, null, "中央区", null, "天守閣"],
  [0.00001, 1e15, "数", -2.5, 1 / 3, 40000, 0.5, "tab\there", "a,b", 'say "hi"'],
];

for (const [sst, name] of [[false, "sheetjs.xlsx"], [true, "sheetjs_sst.xlsx"]]) {
  const sheet = XLSX.utils.aoa_to_sheet(rows);
  // Formulas with the results a spreadsheet would cache.
  sheet["A6"] = { t: "n", v: 3, f: "1+2" };
  sheet["B6"] = { t: "s", v: "abc", f: 'CONCATENATE("ab","c")' };
  sheet["C6"] = { t: "b", v: true, f: "1>0" };
  sheet["!ref"] = "A1:J6";
  const book = XLSX.utils.book_new();
  // The sheet order of the workbook, not the part names, says which sheet is first.
  XLSX.utils.book_append_sheet(book, sheet, "points");
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([["139.0", "35.0", "別シート"]]), "other");
  XLSX.writeFile(book, path.join(__dirname, name), { bookType: "xlsx", bookSST: sst });
}
