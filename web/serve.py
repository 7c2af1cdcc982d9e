#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 (./web.sh runs it):

    python3 web/serve.py FOLDER [PORT]

A file with a .gz beside it (the build makes them) goes out as that .gz with
Content-Encoding: gzip to a browser that takes gzip. Every answer says
Cache-Control: no-cache, so a browser asks again each time and gets a short
"not modified" for what it has: the page's service worker keeps the files
for offline play under the build's version, and a new build must reach it."""

import errno
import functools
import http.server
import os
import sys


class PageFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".data": "application/octet-stream", ".ogg": "audio/ogg",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}

    def takes_gzip(self):
        offered = self.headers.get("Accept-Encoding", "")
        return any(part.split(";")[0].strip() == "gzip" for part in offered.split(","))

    def send_head(self):
        self.use_gz, self.index = False, None
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        self.gzipped = os.path.isfile(path + ".gz")
        self.use_gz = self.gzipped and self.takes_gzip()
        self.content_type = self.guess_type(path) if self.use_gz else None
        self.index = path if os.path.basename(path) == "index.html" else None
        return super().send_head()

    def translate_path(self, path):
        # The folder's index.html stands for the folder itself.
        found = getattr(self, "index", None) or super().translate_path(path)
        return found + ".gz" if getattr(self, "use_gz", False) else found

    def send_header(self, keyword, value):
        if keyword == "Content-type" and getattr(self, "content_type", None):
            value = self.content_type
            super().send_header("Content-Encoding", "gzip")
        super().send_header(keyword, value)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "gzipped", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def main(arguments):
    if len(arguments) not in (1, 2) or (len(arguments) == 2 and not arguments[1].isdigit()):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder, port = arguments[0], int(arguments[1]) if len(arguments) == 2 else 8000
    handler = functools.partial(PageFiles, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"vindrel: port {port} on 127.0.0.1 is taken by another program; "
                  f"give another one, for example ./web.sh {port + 1}", file=sys.stderr)
        else:
            print(f"vindrel: cannot serve on 127.0.0.1 port {port}: {error.strerror}",
                  file=sys.stderr)
        return 1
    print(f"The game is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops the server)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
