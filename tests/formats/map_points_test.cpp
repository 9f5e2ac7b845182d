// SPDX-License-Identifier: GPL-3.0-or-later
#include "cannot_open.h"
#include "formats/gpx/gpx_points.h"
#include "formats/html_text.h"
#include "formats/kml/kml_points.h"
#include "formats/sheet_row_source.h"
#include "io/comma_text.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

using namespace kurovane;

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/sources/";

struct Read {
    std::vector<std::string> lines;   // each usable row's fields joined, UTF-8
    std::vector<std::string> skipped; // each unusable point's "why: name"
    std::vector<int64_t> places;      // each row's line in the file
};

std::string Why(LineReason why)
{
    switch (why) {
    case LineReason::PointNoCoordinates:
        return "missing";
    case LineReason::PointUnreadable:
        return "unreadable";
    case LineReason::PointOutOfRange:
        return "out of range";
    case LineReason::PointWestOrSouth:
        return "west or south";
    default:
        return "?";
    }
}

Read ReadLines(const std::string& path)
{
    const std::unique_ptr<PointLineSource> source = OpenPointLines(path);
    Read read;
    PointLine line;
    while (source->Next(line)) {
        const Point& point = line.point;
        EXPECT_EQ(point.datum, Datum::Wgs84);
        if (line.kind == LineResult::Created) {
            Fields fields;
            for (std::string Point::*text : kPointSheetTexts)
                fields.push_back(point.*text);
            fields.emplace_back(); // the sheet's map link
            read.lines.push_back(SjisToUtf8(JoinCommaText(fields, ',', '"')));
        } else {
            EXPECT_EQ(line.kind, LineResult::Skipped);
            read.skipped.push_back(Why(line.reason) + ": " + SjisToUtf8(point.name));
        }
        read.places.push_back(point.origin.line);
        EXPECT_EQ(*point.origin.file, path);
    }
    return read;
}

const char* const kGpxHead = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
                             "xmlns:k=\"urn:kurovane:point:1\">";

} // namespace

// Files written by other tools: each point a WGS84 point, with no header.
TEST(MapLines, ReadsFilesOtherToolsWrote)
{
    const struct {
        std::string file;
        std::vector<std::string> lines;
        std::vector<std::string> skipped;
    } cases[] = {
        {"gpsbabel_points.gpx",
         {"139.745433000,35.658581000,東京タワー,,,,,,港区芝公園,,",
          "135.758766000,34.985849000,京都駅,,,,,,\"駅 & 街\",,", "141.350801000,43.068625000,札幌,,,,,,札幌,,"},
         {}},
        // The latitude 95 is skipped; the emoji has no Shift_JIS form; the track is no point.
        {"gpxpy_points.gpx",
         {"139.767125,35.681236,東京駅,,,,,,丸の内<北口>,,", "127.6809,26.2124,\"那覇 ?\",,,,,,,,"},
         {"out of range: 範囲外"}},
        {"gpsbabel_points.kml",
         {"139.745433,35.658581,東京タワー,,,,,,港区芝公園,,", "135.758766,34.985849,京都駅,,,,,,\"駅 & 街\",,",
          "141.350801,43.068625,札幌,,,,,,,,"},
         {}},
        // Nested folders, HTML in CDATA, a multi-geometry's two points, a line and a polygon left out.
        {"mymaps_doc.kml",
         {"139.745433,35.658581,東京タワー,,,,,,\"赤い塔\n高さ 333m & 展望台\",,",
          "135.748134,35.014148,二条城,,,,,,\"門 <東> と 門 <西>\",,",
          "135.745000,35.014000,二条城,,,,,,\"門 <東> と 門 <西>\",,"},
         {}},
        // The same document as My Maps packs it, with its images beside it.
        {"mymaps.kmz",
         {"139.745433,35.658581,東京タワー,,,,,,\"赤い塔\n高さ 333m & 展望台\",,",
          "135.748134,35.014148,二条城,,,,,,\"門 <東> と 門 <西>\",,",
          "135.745000,35.014000,二条城,,,,,,\"門 <東> と 門 <西>\",,"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Read read = ReadLines(kData + c.file);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_EQ(read.skipped, c.skipped);
    }
}

// A point with unusable coordinates comes in its place with its texts and why it makes no file;
// usable ones keep the text as written unless it is no plain decimal.
TEST(MapLines, TellsWhyCoordinatesAreUnusable)
{
    TempDir dir;
    const std::string gpx = dir.Write(
        "p.gpx", std::string(kGpxHead) +
                     "<wpt lat=\"35.5\" lon=\"139.25\"><name>ok</name></wpt>"
                     "<wpt lat=\" +3.55e1 \" lon=\"0139.5\"/>"
                     "<wpt lat=\"90.1\" lon=\"139\"><name>北</name></wpt><wpt lat=\"35\" lon=\"180.5\"/>"
                     "<wpt lat=\"NaN\" lon=\"139\"/><wpt lat=\"\" lon=\"139\"/><wpt lon=\"139\"><name>半分</name></wpt>"
                     "<wpt lat=\"35\" lon=\"-139\"/><wpt lat=\"1e999\" lon=\"1\"/>"
                     "</gpx>");
    const Read read = ReadLines(gpx);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"139.25,35.5,ok,,,,,,,,", "0139.5,35.500000,,,,,,,,,"}));
    EXPECT_EQ(read.skipped, (std::vector<std::string>{"out of range: 北", "out of range: ", "unreadable: ", "missing: ",
                                                      "missing: 半分", "west or south: ", "unreadable: "}));

    const std::string kml = dir.Write(
        "p.kml", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><name>n</name><MultiGeometry>"
                 "<Point><coordinates> 139.1 , 35.1 </coordinates></Point><Point><coordinates>139,35,0,9</coordinates></Point>"
                 "<Point><coordinates>139</coordinates></Point><Point/><Point><coordinates>200,35</coordinates></Point>"
                 "</MultiGeometry></Placemark></kml>");
    const Read kmlRead = ReadLines(kml);
    EXPECT_EQ(kmlRead.lines, (std::vector<std::string>{"139.1,35.1,n,,,,,,,,"}));
    EXPECT_EQ(kmlRead.skipped, (std::vector<std::string>{"unreadable: n", "unreadable: n", "missing: n", "out of range: n"}));
}

// UTF-16 map files, told by their byte order mark, read as their UTF-8 twins do (and as a KMZ's
// document always has).
TEST(MapLines, ReadsUtf16Files)
{
    const struct {
        const char* name;
        std::u16string text;
    } files[] = {
        {"p.gpx", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">"
                  u"<wpt lat=\"35.5\" lon=\"139.25\"><name>東京</name></wpt></gpx>"},
        {"p.kml", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"
                  u"<Placemark><name>東京</name><Point><coordinates>139.25,35.5</coordinates></Point></Placemark></kml>"},
    };
    TempDir dir;
    for (const auto& file : files)
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (bigEndian ? " BE" : " LE"));
            std::string bytes;
            for (const char16_t unit : u"\uFEFF" + file.text) {
                const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
                bytes += bigEndian ? std::string{high, low} : std::string{low, high};
            }
            const Read read = ReadLines(dir.Write(file.name, bytes));
            EXPECT_EQ(read.lines, (std::vector<std::string>{"139.25,35.5,東京,,,,,,,,"}));
            EXPECT_EQ(read.places, (std::vector<int64_t>{2}));
        }
}

// A placemark's points share its texts; what they repeat of them is bounded over the file, so a
// long name over many points is refused rather than copied without end.
TEST(MapLines, PlacemarkTextsRepeatedAreBounded)
{
    const std::string name(size_t{1} << 20, 'n'); // as long as a name is kept
    const uint64_t repeats = kMaxRepeatedPlacemarkText / name.size();
    const auto placemark = [&](uint64_t points) {
        std::string text = "<Placemark><name>" + name + "</name><MultiGeometry>";
        for (uint64_t i = 0; i < points; ++i)
            text += "<Point><coordinates>139,35</coordinates></Point>";
        return text + "</MultiGeometry></Placemark>";
    };
    TempDir dir;
    const Read read = ReadLines(dir.Write("bound.kml", "<kml>" + placemark(repeats + 1) + "</kml>"));
    EXPECT_EQ(read.lines.size(), repeats + 1);
    EXPECT_EQ(read.lines.back(), "139,35," + name + ",,,,,,,,");

    for (const std::string& kml : {"<kml>" + placemark(repeats + 1) + "\n" + placemark(2) + "</kml>",
                                   "<kml>\n" + placemark(repeats + 2) + "</kml>"}) {
        const std::string path = dir.Write("past.kml", kml);
        EXPECT_CANNOT_OPEN(ReadLines(path));
        const Cause cause = FailureCause([&] { ReadLines(path); });
        EXPECT_EQ(cause.file, path);
        EXPECT_EQ(cause.line, 2);
        EXPECT_EQ(cause.what, "プレースマークのポイントと文字が多すぎます");
    }
}

// Each point's row says where the point stands in the file: a waypoint's line, a placemark
// point's line; the header, the export's own, stands in none.
TEST(MapLines, EachPointCarriesItsPlaceInTheFile)
{
    TempDir dir;
    const std::string gpx = dir.Write("p.gpx", std::string(kGpxHead) +
                                                   "\n<wpt lat=\"35\" lon=\"139\"/>\n<wpt lat=\"95\" lon=\"139\"/>\n\n"
                                                   "<wpt lat=\"36\"\n lon=\"140\">\n<name>n</name></wpt></gpx>");
    EXPECT_EQ(ReadLines(gpx).places, (std::vector<int64_t>{3, 4, 7})); // the unusable one too

    const std::string kml = dir.Write(
        "p.kml", "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Placemark><name>n</name>\n<MultiGeometry>\n"
                 "<Point><coordinates>139,35</coordinates></Point>\n<Point>\n<coordinates>140,36</coordinates></Point>"
                 "</MultiGeometry></Placemark>\n<Placemark><Point><coordinates>141,37</coordinates></Point></Placemark></kml>");
    EXPECT_EQ(ReadLines(kml).places, (std::vector<int64_t>{4, 5, 7}));
}

// The program's own fields carry a point's sheet row through a map file and win over the
// description; fields of other namespaces or names are not taken for them.
TEST(MapLines, OwnFieldsWinOverTheDescription)
{
    TempDir dir;
    const std::string gpx = dir.Write(
        "f.gpx", std::string(kGpxHead) +
                     "<wpt lat=\"35\" lon=\"139\"><name>a</name><desc>m1\nm2</desc><extensions><k:mark>1F</k:mark>"
                     "<k:sound>3</k:sound><k:distance>300</k:distance><k:direction>90</k:direction>"
                     "<k:position>港区</k:position><k:memo1>m1</k:memo1><k:memo2>m,2</k:memo2>"
                     "<o:mark xmlns:o=\"urn:other\">99</o:mark></extensions></wpt>"
                     "<wpt lat=\"35\" lon=\"139\"><name>b</name><desc>only</desc><extensions><o:name xmlns:o=\"urn:other\">x</o:name>"
                     "</extensions></wpt></gpx>");
    EXPECT_EQ(ReadLines(gpx).lines, (std::vector<std::string>{"139,35,a,1F,3,300,90,港区,m1,\"m,2\",",
                                                             "139,35,b,,,,,,only,,"}));

    const std::string kml = dir.Write(
        "f.kml", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><name>a</name><description><b>x</b></description>"
                 "<ExtendedData><Data name=\"kurovane:memo2\"><value>m2</value></Data><Data name=\"mark\"><value>7</value>"
                 "</Data></ExtendedData><Point><coordinates>139,35</coordinates></Point></Placemark></kml>");
    EXPECT_EQ(ReadLines(kml).lines, (std::vector<std::string>{"139,35,a,,,,,,,m2,"}));
}

// What could read other files, expand entities without end or is no map file at all is refused
// as unreadable; a file with paths or shapes only says that it has no point.
TEST(MapLines, RefusesDangerousAndForeignFilesAndSaysWhenThereIsNoPoint)
{
    TempDir dir;
    const std::string secret = dir.Write("secret.txt", "35,139");
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"xxe.gpx", "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY s SYSTEM \"file://" + secret +
                        "\">]><gpx><wpt lat=\"35\" lon=\"139\"><name>&s;</name></wpt></gpx>"},
        {"laughs.kml", "<?xml version=\"1.0\"?><!DOCTYPE kml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
                       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;\">]><kml><Placemark><name>&c;</name><Point><coordinates>1,2"
                       "</coordinates></Point></Placemark></kml>"},
        {"external.gpx", "<!DOCTYPE gpx SYSTEM \"http://127.0.0.1:9/gpx.dtd\"><gpx/>"},
        {"undeclared.gpx", "<gpx><wpt lat=\"35\" lon=\"139\"><name>&s;</name></wpt></gpx>"},
        {"broken.kml", "<kml><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"},
        {"other.gpx", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>"},
        {"other.kml", "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"/>"},
        {"binary.kml", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadLines(dir.Write(c.name, c.bytes)), Failure);
    }

    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } empty[] = {
        {"track.gpx", std::string(kGpxHead) + "<trk><trkseg><trkpt lat=\"35\" lon=\"139\"/></trkseg></trk></gpx>",
         "GPXファイルにウェイポイントがありません\nルートとトラックは位置情報ファイルにできません"},
        {"line.kml", "<kml><Placemark><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark></kml>",
         "KMLファイルにポイントがありません\nラインとポリゴンは位置情報ファイルにできません"},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.name);
        try {
            ReadLines(dir.Write(c.name, c.bytes));
            ADD_FAILURE() << "no error";
        } catch (const MessageFailure& error) {
            EXPECT_EQ(SjisToUtf8(error.what()), c.message);
        }
    }
    EXPECT_THROW(ReadLines(dir.Path("missing.gpx")), FileError);
}

// The map readers open only regular files: opening a FIFO would wait for a writer for good.
TEST(MapLines, OpenOnlyRegularFiles)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.Path("fifo.gpx").c_str(), 0600), 0);
    EXPECT_THROW(OpenGpxPoints(dir.Path("fifo.gpx")), FileError);
    EXPECT_THROW(OpenKmlPoints(dir.Path("fifo.gpx")), FileError);
    EXPECT_THROW(OpenGpxPoints(dir.Path()), FileError);
}

// A KMZ package's main document is doc.kml, else the first .kml at its root; a package without
// one, or one that inflates past the package bounds, is unreadable.
TEST(MapLines, KmzReadsItsMainDocument)
{
    TempDir dir;
    auto kml = [](const std::string& name) {
        return "<kml><Placemark><name>" + name + "</name><Point><coordinates>139,35</coordinates></Point></Placemark></kml>";
    };
    const struct {
        const char* name;
        ZipEntries entries;
        const char* pointName; // nullptr: unreadable
    } cases[] = {
        {"doc.kmz", {{"a.kml", kml("a")}, {"doc.kml", kml("doc")}}, "doc"},
        {"root.kmz", {{"files/nested.kml", kml("nested")}, {"Points.KML", kml("root")}, {"z.kml", kml("z")}}, "root"},
        {"none.kmz", {{"files/nested.kml", kml("nested")}, {"doc.txt", "x"}}, nullptr},
        {"bomb.kmz", {{"doc.kml", "<kml><!--" + std::string(40u << 20, 'a') + "--></kml>"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteZip(dir.Path(c.name), c.entries);
        if (c.pointName)
            EXPECT_EQ(ReadLines(dir.Path(c.name)).lines,
                      (std::vector<std::string>{"139,35," + std::string(c.pointName) + ",,,,,,,,"}));
        else
            EXPECT_THROW(ReadLines(dir.Path(c.name)), Failure);
    }
    EXPECT_THROW(ReadLines(dir.Write("text.kmz", "<kml/>")), Failure);
}

TEST(MapLines, HtmlDescriptionsBecomeTheTextABrowserShows)
{
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<b>a</b>  b\n c", "a b c"},
        {"a<br>b<br/><br>c", "a\nb\n\nc"},
        {"<p>one</p><p>two</p><div>three</div>", "one\ntwo\nthree"},
        {"x&amp;y &lt;z&gt; &#x6771;&nbsp;1", "x&y <z> 東 1"},
        {"<script>alert(1)</script><style>p{}</style>text", "text"},
        {"a < b & c", "a < b & c"},
        {"<img src=\"x.jpg\"/>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}
