#!/usr/bin/env python3
"""tagdump against files that another tagger (mutagen) wrote.

Usage: tagdump_test.py TAGDUMP_EXE. Runs tagdump.exe under Wine on files
made here with mutagen (ID3v2.3 and 2.4, with ID3v1) and on a hand-made
ID3v2.2 file (mutagen writes 2.3 and 2.4 only), and checks every field
against what the reading rules give for what was written.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

from mutagen.id3 import (COMM, ID3, TALB, TCON, TDRC, TIT2, TPE1, TRCK, WXXX, TCOM, TENC,
                         TCOP, TLAN, TOPE)

TAGDUMP = None
WINE = "/usr/lib/wine/wine64"
# A few MPEG-1 Layer III frames of silence.
AUDIO = (b"\xff\xfb\x90\x44" + b"\x00" * 413) * 4


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def tagdump(*paths):
    # Output through a file: Wine helper processes started on the way outlive
    # tagdump and would hold a pipe open.
    with tempfile.TemporaryFile() as out:
        subprocess.run([WINE, TAGDUMP] + [windows_path(p) for p in paths], check=True,
                       stdin=subprocess.DEVNULL, stdout=out, timeout=120)
        out.seek(0)
        out = out.read()
    return [json.loads(line) for line in out.decode("utf-8").splitlines() if line.strip()]


def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def v22_frame(frame_id, data):
    return frame_id + len(data).to_bytes(3, "big") + data


class TagdumpAgainstMutagen(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def audio_file(self, name):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(AUDIO)
        return path

    def write_full_tag(self, path, version):
        tag = ID3()
        tag.add(TIT2(encoding=3, text="Café Ω song"))   # Ω is outside Windows-1252
        tag.add(TPE1(encoding=3, text="Zoë Band"))
        tag.add(TALB(encoding=0, text="First Album"))
        tag.add(TRCK(encoding=0, text="03/12"))
        tag.add(TDRC(encoding=0, text="2001-05-06"))
        tag.add(TCON(encoding=0, text="(17)Rock"))
        tag.add(COMM(encoding=3, lang="eng", desc="", text="Nice comment"))
        tag.add(TCOM(encoding=1, text="Composer Name"))
        tag.add(TENC(encoding=0, text="Encoder 1.0"))
        tag.add(TCOP(encoding=0, text="2001 Someone"))
        tag.add(TLAN(encoding=0, text="eng"))
        tag.add(WXXX(encoding=3, desc="home", url="http://example.org/x"))
        tag.save(path, v2_version=version, v1=2)

    def check_full(self, d, version):
        v2 = d["id3v2"]
        self.assertTrue(v2["present"])
        self.assertEqual(v2["version"], version)
        self.assertEqual(v2["title"], "Café ? song")
        self.assertEqual(v2["artist"], "Zoë Band")
        self.assertEqual(v2["album"], "First Album")
        self.assertEqual(v2["track"], 3)
        self.assertEqual(v2["year"], "2001")
        self.assertEqual(v2["genre"], "Rock")
        self.assertEqual(v2["comment"], "Nice comment")
        self.assertEqual(v2["composer"], "Composer Name")
        self.assertEqual(v2["encoder"], "Encoder 1.0")
        self.assertEqual(v2["rights"], "2001 Someone")
        self.assertEqual(v2["language"], "eng")
        self.assertEqual(v2["link"], "http://example.org/x")
        self.assertGreater(v2["tagsize"], 10)
        # The row takes the ID3v2 texts.
        self.assertEqual(d["row"], {"artist": "Zoë Band", "title": "Café ? song"})
        # mutagen's ID3v1 copy: NUL-padded fields, track in the comment.
        v1 = d["id3v1"]
        self.assertTrue(v1["present"])
        self.assertEqual(v1["title"].rstrip("\0"), "Caf\u00e9 ? song")
        self.assertEqual(len(v1["title"].encode("cp1252", "replace")), 30)
        self.assertEqual(v1["artist"].rstrip("\0"), "Zoë Band")
        self.assertEqual(v1["year"], "2001")
        self.assertEqual(v1["track"], 3)
        self.assertEqual(v1["genre"], 17)
        self.assertNotIn("error", d)

    def test_v23_with_utf16_text(self):
        path = self.audio_file("v23.mp3")
        self.write_full_tag(path, 3)
        self.check_full(tagdump(path)[0], 3)

    def test_v24_with_utf8_text_and_syncsafe_frame_sizes(self):
        path = self.audio_file("v24.mp3")
        self.write_full_tag(path, 4)
        # A frame over 127 bytes: its sync-safe size differs from a plain one.
        tag = ID3(path)
        tag.add(TOPE(encoding=0, text="O" * 200))
        tag.save(path, v2_version=4, v1=2)
        d = tagdump(path)[0]
        self.check_full(d, 4)

    def test_v22_hand_made(self):
        frames = (v22_frame(b"TT2", b"\x00Old Title") + v22_frame(b"TP1", b"\x00Old Artist")
                  + v22_frame(b"TAL", b"\x01\xff\xfeA\x00l\x00b\x00") + v22_frame(b"TRK", b"\x007")
                  + v22_frame(b"TYE", b"\x001987") + v22_frame(b"TCO", b"\x00(8)")
                  + v22_frame(b"COM", b"\x00engdesc\x00The text"))
        frames += b"\x00" * 20  # padding ends the walk
        tag = b"ID3\x02\x00\x00" + synchsafe(len(frames)) + frames
        path = os.path.join(self.dir.name, "v22.mp3")
        with open(path, "wb") as f:
            f.write(tag + AUDIO)
        v2 = tagdump(path)[0]["id3v2"]
        self.assertEqual((v2["version"], v2["title"], v2["artist"], v2["album"], v2["track"],
                          v2["year"], v2["genre"], v2["comment"]),
                         (2, "Old Title", "Old Artist", "Alb", 7, "1987", "", "The text"))

    def test_untagged_short_and_missing_files(self):
        plain = self.audio_file("plain.mp3")
        short = os.path.join(self.dir.name, "short.mp3")
        with open(short, "wb") as f:
            f.write(b"x" * 100)
        missing = os.path.join(self.dir.name, "missing.mp3")
        d_plain, d_short, d_missing = tagdump(plain, short, missing)
        self.assertEqual(d_plain["row"], {"artist": "", "title": ""})
        self.assertFalse(d_plain["id3v1"]["present"])
        self.assertFalse(d_plain["id3v2"]["present"])
        # Too short for a trailer: no tag, not an error.
        self.assertEqual(d_short["row"], {"artist": "", "title": ""})
        self.assertFalse(d_short["id3v1"]["present"])
        self.assertEqual(d_short["id3v1"]["genre"], 255)
        self.assertNotIn("error", d_short)
        self.assertEqual(d_missing["row"], {"artist": "", "title": ""})
        self.assertNotIn("error", d_missing)


if __name__ == "__main__":
    TAGDUMP = sys.argv.pop(1)
    unittest.main(verbosity=2)
