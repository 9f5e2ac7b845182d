# SPDX-License-Identifier: GPL-3.0-or-later
"""A local XYZ tile server for the map tests and the map benchmarks.

Listens on 127.0.0.1 on a port the system picks, prints "PORT <n>" once it listens, and stops when
its standard input closes (so it never outlives the program that started it) or after ten minutes.

GET /Z/X/Y.png answers a 256-pixel PNG of one colour: red (X % 16) * 16, green (Y % 16) * 16,
blue Z * 12, with "Cache-Control: max-age=<--max-age>". Every request appends "Z/X/Y<TAB>User-Agent"
to DIR/requests. --delay holds each answer that many seconds; the tiles of zoom --oversize are
1024 pixels square, larger than any tile server's. With --plain every tile is a pale ground with a
faint grid line on its top and left edges (for pictures of the map, where colours would distract).
"""

import argparse
import http.server
import os
import struct
import sys
import threading
import time
import zlib


def png(red, green, blue, side=256, grid=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ground = bytes((red, green, blue))
    if grid is None:
        pixels = (b"\x00" + ground * side) * side
    else:
        line = bytes(grid)
        pixels = b"\x00" + line * side + (b"\x00" + line + ground * (side - 1)) * (side - 1)
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels))
            + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--max-age", type=int, default=86400)
    parser.add_argument("--delay", type=float, default=0.0)
    parser.add_argument("--oversize", type=int, default=-1)
    parser.add_argument("--plain", action="store_true")
    args = parser.parse_args()
    log_lock = threading.Lock()
    log_path = os.path.join(args.dir, "requests")
    open(log_path, "w").close()
    pictures = {}

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            with log_lock, open(log_path, "a") as log:
                log.write("%s\t%s\n" % (self.path.strip("/").removesuffix(".png"),
                                        self.headers.get("User-Agent", "")))
            try:
                z, x, y = (int(part) for part in self.path.strip("/").removesuffix(".png").split("/"))
            except ValueError:
                self.send_error(404)
                return
            if args.delay:
                time.sleep(args.delay)
            colour = (242, 239, 233) if args.plain else ((x % 16) * 16, (y % 16) * 16, z * 12)
            side = 1024 if z == args.oversize else 256
            grid = (222, 218, 210) if args.plain else None
            body = pictures.get((colour, side)) or pictures.setdefault((colour, side),
                                                                       png(*colour, side=side, grid=grid))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "max-age=%d" % args.max_age)
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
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
