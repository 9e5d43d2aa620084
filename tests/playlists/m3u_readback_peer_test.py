#!/usr/bin/env python3
"""The M3U playlists the program writes, read as a player reads them.

Usage: m3u_readback_peer_test.py PLAYLISTS_TESTS_EXE.
Runs the test that writes playlists of names in Windows-1252 (M3uReadBackTest),
has it keep copies of what it wrote, and decodes each as players that look at
the bytes do: UTF-8 when the bytes are valid UTF-8, else Windows-1252 (an
.m3u8 name always UTF-8). Every playlist must give back the listed names.
"""
import os
import subprocess
import sys
import tempfile
import unittest

WINE = "/usr/lib/wine/wine64"
PROGRAM = []

# The names each kept playlist lists, in order.
EXPECTED = {
    "ascii.m3u": ["plain.mp3", "01 - x y.mp3"],
    "bjork.m3u": ["Bj\u00f6rk - J\u00f3ga.mp3", "plain.mp3"],
    "taken.m3u8": ["plain.mp3", "\u00c4\u2013 Live.mp3"],
    "mixed.m3u": ["\u00c4\u2013 Live.mp3", "Bj\u00f6rk - J\u00f3ga.mp3"],
    "chosen.m3u": ["\u00c4\u2013 Live.mp3"],
}
# The relative playlists, whose last entry is the test program itself (a
# file on another drive, written as its full path).
RELATIVE = {
    "relative.m3u": ["here.mp3", "one.mp3", "song.mp3", "top.mp3", "Bj\u00f6rk - J\u00f3ga.mp3",
                     "#1 Hit.mp3"],
    "relative-utf8.m3u8": ["a.mp3", "here.mp3"],
    "relative-taken.m3u8": ["plain.mp3", "\u00c4\u2013 Live.mp3"],
}


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def as_a_player_reads(path):
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".m3u8"):
        text = data.decode("utf-8")
    else:
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = data.decode("cp1252")
    lines = text.split("\r\n")
    assert lines[0] == "#EXTM3U" and lines[-1] == "", repr(text)
    return [line.rsplit("\\", 1)[-1] for line in lines[1:-1]]


class PlayerReadBack(unittest.TestCase):
    def test_every_playlist_gives_the_listed_names(self):
        with tempfile.TemporaryDirectory() as folder:
            env = dict(os.environ, TARVOLIN_M3U_READBACK_DIR=windows_path(folder))
            # Output through a file: Wine helper processes may outlive the
            # program and would hold a pipe open.
            with tempfile.TemporaryFile() as out:
                done = subprocess.run([WINE, PROGRAM[0], "--gtest_filter=M3uReadBackTest.*"],
                                      env=env, stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=subprocess.STDOUT, timeout=240)
                out.seek(0)
                log = out.read().decode("utf-8", "replace")
            self.assertEqual(done.returncode, 0, log)
            self.assertNotIn("SKIPPED", log.split("[==========]")[-1], log)
            program = os.path.basename(PROGRAM[0])
            expected = dict(EXPECTED)
            expected.update({name: names + [program] for name, names in RELATIVE.items()})
            self.assertEqual(sorted(os.listdir(folder)), sorted(expected))
            for name, names in expected.items():
                self.assertEqual(as_a_player_reads(os.path.join(folder, name)), names, name)


if __name__ == "__main__":
    PROGRAM.append(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
