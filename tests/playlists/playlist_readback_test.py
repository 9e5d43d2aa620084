#!/usr/bin/env python3
"""The playlists and the table the program writes, decoded by Python's codecs.

Usage: playlist_readback_test.py PLAYLISTS_TESTS_EXE LEGACY_CODEPAGE_TESTS_EXE.
Runs the tests that write real files (PlaylistCodePageTest) in the program
with the UTF-8 manifest and in the one whose manifest lacks the code-page line, has them keep copies of
their files, and decodes those: an M3U in Windows-1252, an M3U8 and the ASCII
table in UTF-8 (strictly, without a byte-order mark).
"""
import os
import subprocess
import sys
import tempfile
import unittest

WINE = "/usr/lib/wine/wine64"
PROGRAMS = {}


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_and_keep(program, folder):
    env = dict(os.environ, TARVOLIN_READBACK_DIR=windows_path(folder))
    # Output through a file: Wine helper processes may outlive the program
    # and would hold a pipe open.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([WINE, program, "--gtest_filter=PlaylistCodePageTest.*"], env=env,
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                              timeout=240)
        out.seek(0)
        log = out.read().decode("utf-8", "replace")
    if done.returncode != 0:
        raise AssertionError("the tests failed:\n" + log)


def entries(path, codec):
    """The file names an M3U playlist lists, decoded strictly."""
    with open(path, "rb") as f:
        data = f.read()
    assert not data.startswith(b"\xef\xbb\xbf"), path
    text = data.decode(codec)  # strict: a byte the codec lacks fails
    lines = text.split("\r\n")
    assert lines[0] == "#EXTM3U" and lines[-1] == "", repr(text)
    return [line.rsplit("\\", 1)[-1] for line in lines[1:-1]]


class ReadBack(unittest.TestCase):
    def check_common(self, folder):
        both = ["Bj\u00f6rk - J\u00f3ga.mp3", "plain.mp3"]
        self.assertEqual(entries(os.path.join(folder, "legacy.m3u"), "cp1252"), both)
        for name in ("chosen.m3u", "typed.m3u8", "both.m3u8"):
            self.assertEqual(entries(os.path.join(folder, name), "utf-8"), both, name)
        with open(os.path.join(folder, "table.txt"), "rb") as f:
            data = f.read()
        self.assertFalse(data.startswith(b"\xef\xbb\xbf"))
        lines = data.decode("utf-8").split("\r\n")
        self.assertEqual(lines[2][30:35], "Title")
        row = lines[4]
        # Columns by characters: the title starts at the 31st.
        self.assertEqual(row[30:34], "Joga", repr(row))
        self.assertEqual(row[:30].rstrip(" ")[:2], "Bj")
        return row

    def check_every_script(self, folder):
        """The UTF-8 playlists of names in every script."""
        self.assertEqual(entries(os.path.join(folder, "all.m3u8"), "utf-8"),
                         ["\u041a\u0438\u043d\u043e - \u0413\u0440\u0443\u043f\u043f\u0430.mp3",
                          "\u65e5\u672c\u8a9e.mp3", "Bj\u00f6rk \U0001f3b5.mp3"])
        self.assertEqual(entries(os.path.join(folder, "rock.m3u8"), "utf-8"),
                         ["Bj\u00f6rk.mp3", "\u041a\u0438\u043d\u043e.mp3", "\u65e5.mp3"])
        with open(os.path.join(folder, "rock.m3u"), "rb") as f:
            self.assertEqual(f.read(), b"old contents")

    def test_with_the_utf8_manifest(self):
        with tempfile.TemporaryDirectory() as folder:
            run_and_keep(PROGRAMS["utf8"], folder)
            self.check_common(folder)
            self.check_every_script(folder)

    # Without the manifest's code-page line the names in every script are
    # written whole too: the program's texts are UTF-8 there as well.
    def test_without_the_manifest(self):
        with tempfile.TemporaryDirectory() as folder:
            run_and_keep(PROGRAMS["legacy"], folder)
            row = self.check_common(folder)
            # There the tag code page is the system's, which holds the letter.
            self.assertEqual(row[:30], "Bj\u00f6rk".ljust(30))
            self.check_every_script(folder)


if __name__ == "__main__":
    PROGRAMS["utf8"], PROGRAMS["legacy"] = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
