#!/usr/bin/env bash
# Writes the GPX, KML and KMZ fixtures with tools nobody here wrote: gpsbabel (from a small point
# list), python3-gpxpy, and a KMZ laid out as Google My Maps exports one (folders, styles, HTML
# descriptions in CDATA). Run once; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"

cat > /tmp/kurovane-points.csv <<'CSV'
lat,lon,name,desc
35.658581,139.745433,東京タワー,港区芝公園
34.985849,135.758766,京都駅,"駅 & 街"
43.068625,141.350801,札幌,
CSV
gpsbabel -i unicsv -f /tmp/kurovane-points.csv -o gpx -F gpsbabel_points.gpx
gpsbabel -i unicsv -f /tmp/kurovane-points.csv -o kml -F gpsbabel_points.kml
rm /tmp/kurovane-points.csv

/usr/bin/python3 - <<'PY'
import gpxpy.gpx
gpx = gpxpy.gpx.GPX()
gpx.creator = "gpxpy"
gpx.waypoints.append(gpxpy.gpx.GPXWaypoint(35.681236, 139.767125, name="東京駅", description="丸の内<北口>"))
gpx.waypoints.append(gpxpy.gpx.GPXWaypoint(95.0, 139.0, name="範囲外"))
gpx.waypoints.append(gpxpy.gpx.GPXWaypoint(26.2124, 127.6809, name="那覇 🌺"))
track = gpxpy.gpx.GPXTrack(name="道")
segment = gpxpy.gpx.GPXTrackSegment()
segment.points.append(gpxpy.gpx.GPXTrackPoint(35.0, 139.0))
track.segments.append(segment)
gpx.tracks.append(track)
open("gpxpy_points.gpx", "w", encoding="utf-8").write(gpx.to_xml())
PY

cat > /tmp/doc.kml <<'KML'
<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
  <Document>
    <name>ドライブ</name>
    <Style id="icon-1899-0288D1-normal"><IconStyle><color>ffd18802</color><scale>1</scale><Icon><href>https://www.gstatic.com/mapspro/images/stock/503-wht-blank_maps.png</href></Icon></IconStyle></Style>
    <StyleMap id="icon-1899-0288D1"><Pair><key>normal</key><styleUrl>#icon-1899-0288D1-normal</styleUrl></Pair></StyleMap>
    <Folder>
      <name>名所</name>
      <Placemark>
        <name>東京タワー</name>
        <description><![CDATA[<b>赤い塔</b><br>高さ&nbsp;333m &amp; 展望台<br><img src="https://example.invalid/t.jpg" height="200" width="auto" />]]></description>
        <styleUrl>#icon-1899-0288D1</styleUrl>
        <ExtendedData><Data name="gx_media_links"><value><![CDATA[https://example.invalid/t.jpg]]></value></Data></ExtendedData>
        <Point><coordinates>139.745433,35.658581,0</coordinates></Point>
      </Placemark>
      <Folder>
        <name>京都</name>
        <Placemark>
          <name>二条城</name>
          <description>門 &lt;東&gt; と 門 &lt;西&gt;</description>
          <MultiGeometry>
            <Point><coordinates>135.748134,35.014148,0</coordinates></Point>
            <Point><coordinates>135.745000,35.014000,0</coordinates></Point>
          </MultiGeometry>
        </Placemark>
      </Folder>
    </Folder>
    <Folder>
      <name>道</name>
      <Placemark>
        <name>首都高</name>
        <LineString><tessellate>1</tessellate><coordinates>139.7,35.6,0 139.8,35.7,0</coordinates></LineString>
      </Placemark>
      <Placemark>
        <name>皇居</name>
        <Polygon><outerBoundaryIs><LinearRing><coordinates>139.75,35.68,0 139.76,35.68,0 139.76,35.69,0 139.75,35.68,0</coordinates></LinearRing></outerBoundaryIs></Polygon>
      </Placemark>
    </Folder>
  </Document>
</kml>
KML
cp /tmp/doc.kml mymaps_doc.kml
rm -f mymaps.kmz
/usr/bin/python3 - <<'PY'
import zipfile
with zipfile.ZipFile("mymaps.kmz", "w", zipfile.ZIP_DEFLATED) as kmz:
    kmz.write("/tmp/doc.kml", "doc.kml")
    kmz.writestr("images/icon-1.png", b"\x89PNG\r\n\x1a\n")
PY
rm /tmp/doc.kml
