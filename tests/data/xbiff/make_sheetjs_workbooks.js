// Writes the BIFF2, BIFF5 and BIFF8 test workbooks with the npm package xlsx (SheetJS); run once,
// the results are committed:
//   npm install xlsx@0.18.5 && NODE_PATH=./node_modules node tests/data/xbiff/make_sheetjs_workbooks.js
const path = require("path");
const XLSX = require("xlsx");

const rows = [
  ["経度", "緯度", "名称", "数"],
  [139.691706, 35.658581, "Tokyo", 40000],
  [-2.5, 0.00001, "tab\there", 7],
];

for (const [type, name] of [["biff2", "sheetjs_biff2.xls"], ["biff5", "sheetjs_biff5.xls"], ["biff8", "sheetjs_biff8.xls"]]) {
  const book = XLSX.utils.book_new();
  const sheet = XLSX.utils.aoa_to_sheet(rows);
  sheet["!cols"] = [{ wch: 12 }];
  XLSX.utils.book_append_sheet(book, sheet, "Points");
  if (type !== "biff2")
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([["second", 2]]), "Two");
  XLSX.writeFile(book, path.join(__dirname, name), { bookType: type });
}
