# SPDX-License-Identifier: GPL-3.0-or-later
"""A local XYZ tile server for the map tests and the map benchmarks.

Listens on 127.0.0.1 on a port the system picks (or --port), prints "PORT <n>" once it listens, and
stops when its standard input closes (so it never outlives the program that started it) or after
ten minutes.

GET /Z/X/Y.png answers a 256-pixel PNG of one colour: red (X % 16) * 16, green (Y % 16) * 16,
blue Z * 12, with "Cache-Control: max-age=<--max-age>". Every request appends
"Z/X/Y<TAB>User-Agent<TAB>If-None-Match" to DIR/requests. --delay holds each answer that many
seconds. With --etag each tile carries an ETag, and a request naming it is answered 304. With
--plain every tile is a pale ground with a faint grid line on its top and left edges (for pictures
of the map, where colours would distract).

--odd Z=KIND (repeatable) gives the tiles of zoom Z a fault of a hostile or broken server:
  large    a 1024-pixel PNG, larger than any tile server's;
  ico      an ICO file whose directory says 16x16 but which holds a 5000x5000 PNG;
  endless  a chunked body that never ends: once the client goes (or after 256 MiB, when this
           server gives up), "Z/X/Y<TAB>bytes sent" is appended to DIR/cut;
  trickle  a 256-byte body sent one byte every --trickle-every seconds.
"""

import argparse
import http.server
import os
import struct
import sys
import threading
import time
import zlib

ENDLESS_GIVE_UP = 256 * 1024 * 1024


def png(red, green, blue, side=256, grid=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ground = bytes((red, green, blue))
    # Row by row, so a large picture is never held whole before it is compressed.
    pack = zlib.compressobj()
    if grid is None:
        rows = [pack.compress(b"\x00" + ground * side) for _ in range(side)]
    else:
        line = bytes(grid)
        rows = [pack.compress(b"\x00" + line * side)]
        rows += [pack.compress(b"\x00" + line + ground * (side - 1)) for _ in range(side - 1)]
    pixels = b"".join(rows) + pack.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def lying_ico(picture):
    """One icon whose directory entry says 16x16, 32 bits, with a PNG of any size as its image."""
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(picture), 6 + 16)
    return directory + entry + picture


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--max-age", type=int, default=86400)
    parser.add_argument("--delay", type=float, default=0.0)
    parser.add_argument("--etag", action="store_true")
    parser.add_argument("--odd", action="append", default=[])
    parser.add_argument("--trickle-every", type=float, default=5.0)
    parser.add_argument("--plain", action="store_true")
    args = parser.parse_args()
    odd = {int(zoom): kind for zoom, kind in (item.split("=") for item in args.odd)}
    log_lock = threading.Lock()
    log_path = os.path.join(args.dir, "requests")
    cut_path = os.path.join(args.dir, "cut")
    open(log_path, "w").close()
    pictures = {}
    # Made before the server listens: it takes a while, and a test's clock starts at the request.
    lie = lying_ico(png(0, 0, 0, side=5000)) if "ico" in odd.values() else None

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            tile = self.path.strip("/").removesuffix(".png")
            with log_lock, open(log_path, "a") as log:
                log.write("%s\t%s\t%s\n" % (tile, self.headers.get("User-Agent", ""),
                                            self.headers.get("If-None-Match", "")))
            try:
                z, x, y = (int(part) for part in tile.split("/"))
            except ValueError:
                self.send_error(404)
                return
            if args.delay:
                time.sleep(args.delay)
            kind = odd.get(z)
            if kind == "endless":
                return self.endless(tile)
            if kind == "trickle":
                return self.trickle()
            etag = '"%s"' % tile.replace("/", "-")
            if args.etag and self.headers.get("If-None-Match") == etag:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Cache-Control", "max-age=%d" % args.max_age)
                self.end_headers()
                return
            colour = (242, 239, 233) if args.plain else ((x % 16) * 16, (y % 16) * 16, z * 12)
            grid = (222, 218, 210) if args.plain else None
            if kind == "ico":
                body = lie
            else:
                side = 1024 if kind == "large" else 256
                body = pictures.get((colour, side)) or pictures.setdefault((colour, side),
                                                                           png(*colour, side=side, grid=grid))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "max-age=%d" % args.max_age)
            if args.etag:
                self.send_header("ETag", etag)
            self.end_headers()
            self.wfile.write(body)

        def endless(self, tile):
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            block = b"\x00" * 65536
            chunk = b"%x\r\n" % len(block) + block + b"\r\n"
            sent = 0
            try:
                while sent < ENDLESS_GIVE_UP:
                    self.wfile.write(chunk)
                    sent += len(block)
            except OSError:
                pass
            with log_lock, open(cut_path, "a") as cut:
                cut.write("%s\t%d\n" % (tile, sent))
            self.close_connection = True

        def trickle(self):
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", "256")
            self.end_headers()
            try:
                for _ in range(256):
                    self.wfile.write(b"\x00")
                    self.wfile.flush()
                    time.sleep(args.trickle_every)
            except OSError:
                self.close_connection = True

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends with the program that started it: its end closes our standard input.
    watcher = threading.Thread(target=sys.stdin.buffer.read, daemon=True)
    watcher.start()
    watcher.join(600)
    server.shutdown()


if __name__ == "__main__":
    main()
