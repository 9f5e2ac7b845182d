// SPDX-License-Identifier: GPL-3.0-or-later
// Navi points through GPX and KML files and back into POIX files, with other programs reading what
// is written in between.
#include "run_cli.h"
#include "temp_dir.h"
#include "io/sjis.h"
#include "xlsx_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/export/";
const std::string kNavi = kData + "points.pmf";
const std::string kMoreNavi = kData + "more.pmf";
const std::string kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kGpxHead = kXmlHead + "<gpx version=\"1.1\" creator=\"Kurovane 1.3.3.0\" "
                                        "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:kurovane=\"urn:kurovane:point:1\">\n";
const std::string kKmlHead = kXmlHead + "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";

using PoixFiles = std::map<std::string, std::string>; // file name -> bytes

// Exports the navi files to sheet (its extension picks the target), makes POIX files from it with
// both memos, and returns them.
PoixFiles RoundTrip(const TempDir& dir, const std::string& sheet, const std::vector<std::string>& navi,
                    bool wgs84 = false)
{
    const std::string folder = dir.Path(sheet + "-run");
    std::filesystem::create_directories(folder);
    std::vector<std::string> exportArgs{"export", "--output", folder + "/" + sheet};
    if (wgs84)
        exportArgs.push_back("--wgs84");
    exportArgs.insert(exportArgs.end(), navi.begin(), navi.end());
    const CliResult exported = RunCli(exportArgs);
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    const CliResult created = RunCli({"create", "--memo", "1+2", folder + "/" + sheet});
    EXPECT_EQ(created.exitCode, 0) << created.err;
    PoixFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/navdatdr/poix"))
        files[entry.path().filename().string()] = TempDir::ReadFile(entry.path().string());
    return files;
}

double Seconds(const std::string& poixDms)
{
    int degrees = 0, minutes = 0;
    double seconds = 0;
    std::sscanf(poixDms.c_str(), "%d,%d,%lf", &degrees, &minutes, &seconds);
    return degrees * 3600.0 + minutes * 60 + seconds;
}

} // namespace

// A GPX or KML file carries everything a world-datum sheet does: the POIX files are the same bytes.
TEST(MapFiles, RoundTripMakesTheSamePoixFilesAsTheWorldDatumSheet)
{
    TempDir dir;
    const PoixFiles sheet = RoundTrip(dir, "w.csv", {kNavi, kMoreNavi}, true);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(RoundTrip(dir, "p.gpx", {kNavi, kMoreNavi}), sheet);
    EXPECT_EQ(RoundTrip(dir, "p.kml", {kNavi, kMoreNavi}), sheet);
}

// Against the Tokyo-datum sheet, the map file's points went to WGS84 with six decimals and back:
// the files differ only in the coordinates, by at most 0.007 seconds of arc (about 20 cm).
TEST(MapFiles, RoundTripDiffersFromTheTokyoSheetOnlyByOneShiftsRounding)
{
    TempDir dir;
    const PoixFiles sheet = RoundTrip(dir, "j.csv", {kNavi});
    const PoixFiles gpx = RoundTrip(dir, "p.gpx", {kNavi});
    ASSERT_EQ(gpx.size(), sheet.size());
    const std::regex coordinate("<(lat|lon)>([0-9,.]+)</(lat|lon)>");
    for (const auto& [name, bytes] : sheet) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(gpx.count(name));
        EXPECT_EQ(std::regex_replace(gpx.at(name), coordinate, "<$1/>"), std::regex_replace(bytes, coordinate, "<$1/>"));
        std::sregex_iterator a(bytes.begin(), bytes.end(), coordinate), b(gpx.at(name).begin(), gpx.at(name).end(), coordinate);
        for (int i = 0; i < 2; ++i, ++a, ++b)
            EXPECT_LE(std::fabs(Seconds((*a)[2]) - Seconds((*b)[2])), 0.007) << (*a)[0] << " " << (*b)[0];
    }
}

// The exact bytes: texts escaped (a CR as a character reference, so no reader turns it into LF),
// a point without texts closed short, one point a line.
TEST(MapFiles, ExportsEscapeTextsAndKeepOnePointALine)
{
    TempDir dir;
    const std::string poix = dir.Write("p.poix", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<poix version=\"2.0\"><format>"
                                                 "<datum>wgs84</datum><unit>degree</unit></format><poi><point><pos>"
                                                 "<lat>35.661323</lat><lon>139.750199</lon></pos></point>"
                                                 "<note>a&#13;b&#10;c&#9;d &lt;&gt;&amp;&quot;'</note>"
                                                 "<name><nb>東&amp;京&#13;</nb></name></poi></poix>\n");
    const std::string navi = dir.Write("e.pmf", "#P\t#1\t#2\t#13545300\t#3500000\t#\t#\t#\t#\t#\t#\t#\t#\t#0\t#\t#\t#\t#\t#\t#\r\n");
    const std::string& gpx = kGpxHead;
    const std::string& kml = kKmlHead;
    const std::string text = "a&#13;b\nc\td &lt;&gt;&amp;&quot;'";
    const struct {
        std::string out, input, expected;
    } cases[] = {
        {"p.gpx", poix,
         gpx + "<wpt lat=\"35.661323\" lon=\"139.750199\"><name>東&amp;京&#13;</name><desc>" + text +
             "</desc><extensions><kurovane:memo1>" + text + "</kurovane:memo1></extensions></wpt>\n</gpx>\n"},
        {"p.kml", poix,
         kml + "<Placemark><name>東&amp;京&#13;</name><description>" + text +
             "</description><ExtendedData><Data name=\"kurovane:memo1\"><value>" + text +
             "</value></Data></ExtendedData><Point><coordinates>139.750199,35.661323</coordinates></Point></Placemark>\n"
             "</Document></kml>\n"},
        {"e.gpx", navi, gpx + "<wpt lat=\"35.003214\" lon=\"135.755485\"/>\n</gpx>\n"},
        {"e.kml", navi,
         kml + "<Placemark><Point><coordinates>135.755485,35.003214</coordinates></Point></Placemark>\n</Document></kml>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        std::vector<std::string> args{"export", "--output", dir.Path(c.out), c.input};
        if (c.input == poix)
            args.insert(args.begin() + 1, "--poix");
        ASSERT_EQ(RunCli(args).exitCode, 0);
        EXPECT_EQ(dir.Read(c.out), c.expected);
    }
}

// POIX files of both datums, in any order: a map file puts each point at its own WGS84 place (the
// Tokyo and the WGS84 point below are one place), and a point of unknown datum where its file says;
// the sheet and the workbook keep their rules (the header the first file chooses, each row in its
// own datum and linked by it, none for the unknown datum).
TEST(MapFiles, MixedDatumsPlaceEachPointByItsOwn)
{
    TempDir dir;
    const auto poix = [&](const std::string& name, const std::string& datum, const std::string& lat,
                          const std::string& lon) {
        return dir.Write(name + ".poix", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><poix><format><datum>" + datum +
                                             "</datum></format><poi><point><pos><lat>" + lat + "</lat><lon>" + lon +
                                             "</lon></pos></point><name><nb>" + name + "</nb></name></poi></poix>");
    };
    const std::map<std::string, std::string> files{
        {"T", poix("T", "tokyo", "35,39,29.1", "139,45,12.3")},
        {"W", poix("W", "wgs84", "35.661323", "139.750199")},
        {"U", poix("U", "bessel", "35.5", "139.25")},
    };
    const std::map<std::string, std::pair<std::string, std::string>> places{
        {"T", {"35.661323", "139.750199"}}, {"W", {"35.661323", "139.750199"}}, {"U", {"35.500000", "139.250000"}}};
    // The sheet's row of each point on line n.
    const auto sheetRow = [](const std::string& name, int n) {
        const std::string line = std::to_string(n);
        if (name == "T")
            return "139.45.12.300,35.39.29.100,T,,,,,,,,\"=HYPERLINK(\"\"http://map.yahoo.co.jp/pl?lat=\"\"&B" + line +
                   "&\"\"&lon=\"\"&A" + line + "&\"\"&sc=6&mode=map\"\",\"\"地図\"\")\"\r\n";
        if (name == "W")
            return "139.750199,35.661323,W,,,,,,,,\"=HYPERLINK(\"\"http://maps.google.com/maps?q=\"\"&B" + line +
                   "&\"\",\"\"&A" + line + "&\"\"(\"\"&C" + line + "&\"\")&z=15\"\",\"\"地図\"\")\"\r\n";
        return std::string("139.250000,35.500000,U,,,,,,,,\r\n");
    };
    for (const std::vector<std::string>& order : std::vector<std::vector<std::string>>{{"T", "W", "U"}, {"W", "U", "T"},
                                                                                      {"U", "T", "W"}}) {
        SCOPED_TRACE(order[0] + order[1] + order[2]);
        std::vector<std::string> args{"export", "--poix", "--force", "--output", ""};
        for (const std::string& name : order)
            args.push_back(files.at(name));
        std::string gpx = kGpxHead, kml = kKmlHead;
        std::string csv = order[0] == "W" ? "W経度,W緯度" : "J経度,J緯度";
        csv += ",名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク\r\n";
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& [lat, lon] = places.at(order[i]);
            gpx += "<wpt lat=\"" + lat + "\" lon=\"" + lon + "\"><name>" + order[i] + "</name></wpt>\n";
            kml += "<Placemark><name>" + order[i] + "</name><Point><coordinates>" + lon + "," + lat +
                   "</coordinates></Point></Placemark>\n";
            csv += sheetRow(order[i], static_cast<int>(i) + 2);
        }
        gpx += "</gpx>\n";
        kml += "</Document></kml>\n";
        for (const auto& [out, expected] : {std::pair{"p.gpx", gpx}, {"p.kml", kml}, {"p.csv", csv}}) {
            args[4] = dir.Path(out);
            ASSERT_EQ(RunCli(args).exitCode, 0);
            const std::string written = dir.Read(out);
            EXPECT_EQ(out == std::string("p.csv") ? kurovane::SjisToUtf8(written) : written, expected) << out;
        }
        // The workbook's rows are the sheet's, each link by its own point's datum.
        args[4] = dir.Path("p.xlsx");
        ASSERT_EQ(RunCli(args).exitCode, 0);
        const std::optional<std::string> cells = XlsxCells(dir.Path("p.xlsx"));
        if (!cells)
            continue; // no openpyxl
        EXPECT_NE(cells->find(std::string("A1\ts\t") + csv[0]), std::string::npos) << *cells;
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string row = std::to_string(i + 2), sheet = sheetRow(order[i], 0);
            const std::string link = order[i] == "T" ? "\ts\t地図\thttp://map.yahoo.co.jp/pl?lat=35.39.29.100&lon=139.45.12.300"
                                     : order[i] == "W" ? "\ts\t地図\thttp://maps.google.com/maps?q=35.661323,139.750199(W)"
                                                       : "\t";
            EXPECT_NE(cells->find("A" + row + "\ts\t" + sheet.substr(0, sheet.find(',')) + "\n"), std::string::npos);
            EXPECT_EQ(cells->find("K" + row + link) != std::string::npos, order[i] != "U") << *cells;
        }
    }
}

// A POIX file without a position between two points: a map file has no place for it and holds the
// other two, as if it had not been chosen; the sheet and the workbook keep their rules for it (a row
// with the coordinates empty, or the failure where its datum needs a number).
TEST(MapFiles, AnInputWithoutAPointIsPassedOverByMapFilesOnly)
{
    TempDir dir;
    const auto poix = [&](const std::string& name, const std::string& datum, const std::string& pos) {
        return dir.Write(name + ".poix", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><poix><format><datum>" + datum +
                                             "</datum></format><poi><point>" + pos + "</point><name><nb>" + name +
                                             "</nb></name></poi></poix>");
    };
    const std::string first = poix("a", "wgs84", "<pos><lat>35.661323</lat><lon>139.750199</lon></pos>");
    const std::string last = poix("b", "tokyo", "<pos><lat>35,39,29.1</lat><lon>139,45,12.3</lon></pos>");
    const struct {
        const char* what;
        std::string datum, pos;
        int sheetExit; // of the CSV and .xlsx exports
    } cases[] = {
        {"no position, Tokyo", "tokyo", "", 0},
        {"no position, WGS84", "wgs84", "", 1},
        {"no position, other datum", "bessel", "", 0},
        {"empty coordinates", "tokyo", "<pos><lat></lat><lon></lon></pos>", 0},
        {"a latitude alone", "tokyo", "<pos><lat>35,39,29.1</lat></pos>", 0},
    };
    for (const char* out : {"alone.gpx", "alone.kml"})
        ASSERT_EQ(RunCli({"export", "--poix", "--output", dir.Path(out), first, last}).exitCode, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string none = poix("none", c.datum, c.pos);
        for (const char* out : {"p.gpx", "p.kml", "p.csv", "p.xlsx"}) {
            SCOPED_TRACE(out);
            const CliResult result = RunCli({"export", "--poix", "--force", "--output", dir.Path(out), first, none, last});
            const bool map = std::string(out) != "p.csv" && std::string(out) != "p.xlsx";
            EXPECT_EQ(result.exitCode, map ? 0 : c.sheetExit) << result.err;
            if (map) {
                EXPECT_EQ(dir.Read(out), dir.Read(std::string("alone") + (out + 1)));
            }
        }
        if (c.sheetExit == 0) { // the header and three rows, the second without a place
            const std::string sheet = kurovane::SjisToUtf8(dir.Read("p.csv"));
            EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '\n'), 4);
            EXPECT_NE(sheet.find(",none,"), std::string::npos);
        }
    }
}

// gpxpy, fastkml and gpsbabel read the exported files with the sheet's coordinates and names.
TEST(MapFiles, OtherProgramsReadTheExports)
{
    TempDir dir;
    for (const char* out : {"w.csv", "p.gpx", "p.kml"}) {
        std::vector<std::string> args{"export", "--output", dir.Path(out), kNavi, kMoreNavi};
        if (std::string(out) == "w.csv")
            args.push_back("--wgs84");
        ASSERT_EQ(RunCli(args).exitCode, 0);
    }
    const std::string command = "/usr/bin/python3 " + ShellQuote(std::string(KUROVANE_TEST_SUPPORT) + "/read_map_exports.py") +
                                " " + ShellQuote(dir.Path("w.csv")) + " " + ShellQuote(dir.Path("p.gpx")) + " " +
                                ShellQuote(dir.Path("p.kml"));
    EXPECT_EQ(std::system(command.c_str()), 0);

    // An export without points still leaves a file the readers open.
    dir.Write("none.pmf", "header only\r\n");
    for (const char* out : {"e.gpx", "e.kml"})
        ASSERT_EQ(RunCli({"export", "--output", dir.Path(out), dir.Path("none.pmf")}).exitCode, 0);
    dir.Write("e.csv", "h\r\n");
    const std::string empty = "/usr/bin/python3 " + ShellQuote(std::string(KUROVANE_TEST_SUPPORT) + "/read_map_exports.py") +
                              " " + ShellQuote(dir.Path("e.csv")) + " " + ShellQuote(dir.Path("e.gpx")) + " " +
                              ShellQuote(dir.Path("e.kml"));
    EXPECT_EQ(std::system(empty.c_str()), 0);
}

// The creation command on map files: the report counts the points left out, --report tells each
// of them, and a file with paths only says so instead of reporting no files made.
TEST(MapFiles, CreationReportsSkippedPointsAndFilesWithoutPoints)
{
    TempDir dir;
    std::filesystem::copy(std::string(KUROVANE_TEST_DATA) + "/sources/gpxpy_points.gpx", dir.Path("g.gpx"));
    CliResult result = RunCli({"create", dir.Path("g.gpx")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "2 個の位置情報ファイルを作成しました\n");
    // What the report adds goes to stderr; one name here holds a character Shift_JIS has not.
    EXPECT_EQ(result.err, "座標が使えない 1 個の地点を飛ばしました\n1 行で Shift_JIS にない文字を「?」に置き換えました\n");
    // The point left out is a line of the report in its place, with its name and why.
    result = RunCli({"create", "--force", "--report", dir.Path("report.csv"), dir.Path("g.gpx")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string report = dir.Read("report.csv");
    const size_t skipped = report.find("\r\n7,skipped,,範囲外,,,wgs84,\"座標が範囲を超えています (経度は180度、緯度は90度まで)\"\r\n");
    EXPECT_NE(skipped, std::string::npos) << report;
    EXPECT_LT(report.find("\r\n3,created,data001.poix"), skipped);
    EXPECT_GT(report.find("\r\n10,created,data002.poix"), skipped);
    // One line per point after the columns' names, and no header line: each point is WGS84 itself.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4) << report;
    EXPECT_EQ(report.find(",header,"), std::string::npos) << report;
    // rows prints the usable points, without a header line either.
    result = RunCli({"rows", dir.Path("g.gpx")});
    EXPECT_EQ(result.out, "139.767125,35.681236,東京駅,,,,,,丸の内<北口>,,\n127.6809,26.2124,\"那覇 ?\",,,,,,,,\n");

    dir.Write("t.gpx", "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg/></trk></gpx>");
    result = RunCli({"create", "--force", dir.Path("t.gpx")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "GPXファイルにウェイポイントがありません\nルートとトラックは位置情報ファイルにできません\n");

    dir.Write("x.kml", "<kml><Placemark><name>&x;</name></Placemark></kml>");
    result = RunCli({"create", "--force", dir.Path("x.kml")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "ファイルを開けません\nファイル: " + dir.Path("x.kml") + " の 1 行目: KMLファイルとして読めません\n");
}
