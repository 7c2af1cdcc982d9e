"""./web.sh's server (web/serve.py) as a browser meets it: a file goes out
as its .gz with Content-Encoding where the browser takes gzip, as it is
where not, every answer with Cache-Control; a port that another program holds
gives one clear line and no traceback."""

import gzip
import socket
import subprocess
import sys
import unittest
import urllib.request

from browser import ROOT, WEB_DIR, Server

SERVE = ROOT / "web" / "serve.py"


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def fetch(self, path, encodings):
        asked = urllib.request.Request(self.server.url + path)
        if encodings:
            asked.add_header("Accept-Encoding", encodings)
        with urllib.request.urlopen(asked) as answer:
            return answer.headers, answer.read()

    def test_files_go_out_compressed_where_the_browser_takes_gzip(self):
        # (path, its file, its type)
        files = (("vindrel.wasm", "vindrel.wasm", "application/wasm"),
                 ("vindrel.js", "vindrel.js", "text/javascript"),
                 ("", "index.html", "text/html"))
        for path, name, kind in files:
            whole = (WEB_DIR / name).read_bytes()
            for encodings, compressed in (("gzip, deflate, br", True), ("br", False), ("", False)):
                with self.subTest(file=name, accepts=encodings):
                    headers, body = self.fetch(path, encodings)
                    self.assertEqual(headers["Content-Type"], kind)
                    self.assertEqual(headers["Cache-Control"], "no-cache")
                    self.assertEqual(headers.get("Content-Encoding"),
                                     "gzip" if compressed else None)
                    self.assertEqual(gzip.decompress(body) if compressed else body, whole)
                    if compressed:
                        self.assertLess(len(body), len(whole))
                        self.assertEqual(headers["Vary"], "Accept-Encoding")

    def test_a_port_another_program_holds_gives_one_clear_line(self):
        with socket.socket() as held:
            held.bind(("127.0.0.1", 0))
            held.listen()
            port = held.getsockname()[1]
            ran = subprocess.run([sys.executable, str(SERVE), str(WEB_DIR), str(port)],
                                 capture_output=True, text=True, timeout=30)
        self.assertEqual(ran.returncode, 1)
        self.assertEqual(ran.stdout, "")
        self.assertEqual(ran.stderr,
                         f"vindrel: port {port} on 127.0.0.1 is taken by another program; give "
                         f"another one, for example ./web.sh {port + 1}\n")


if __name__ == "__main__":
    unittest.main()
