#!/usr/bin/env python3
"""tagdump against files that another tagger (mutagen) wrote.

Usage: tagdump_test.py TAGDUMP_EXE. Runs tagdump.exe under Wine on files
made here with mutagen (ID3v2.3 and 2.4, with ID3v1) and on hand-made
ID3v2.2 and legacy-code-page files (mutagen writes 2.3 and 2.4 only, and
ISO-8859-1 for encoding 0), and checks every field against what the reading
rules give for what was written. Texts come out as UTF-8 whatever their
script; ID3v1 is read in the tag code page and encoding 0 in the code page
of ID3v2 Latin-1 texts (ISO-8859-1 unless chosen) that the output names.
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


def run_tagdump(args):
    """tagdump's exit code and its output's lines as JSON: the code pages of
    the run first, then one object per file."""
    # Output through a file: Wine helper processes started on the way outlive
    # tagdump and would hold a pipe open.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([WINE, TAGDUMP] + args, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.DEVNULL, timeout=120)
        out.seek(0)
        out = out.read()
    # Strict: bytes that are not UTF-8 fail here.
    return done.returncode, [json.loads(line) for line in out.decode("utf-8").splitlines()
                             if line.strip()]


def tagdump(*paths, tag_codepage=None, latin1_codepage=None):
    args = ["--tag-codepage", str(tag_codepage)] if tag_codepage else []
    if latin1_codepage:
        args += ["--id3v2-latin1-codepage", str(latin1_codepage)]
    code, lines = run_tagdump(args + [windows_path(p) for p in paths])
    assert code == 0, code
    header, records = lines[0], lines[1:]
    # The tag code page of the run, as chosen, else the system's legacy one
    # (Windows-1252 in the tests' prefix); encoding 0 as chosen, else
    # ISO-8859-1; texts under the UTF-8 manifest.
    assert header == {"tag_code_page": tag_codepage or 1252,
                      "id3v2_latin1_code_page": latin1_codepage or 28591,
                      "active_code_page": 65001}, header
    assert len(records) == len(paths), records
    return records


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
        tag.add(TIT2(encoding=3, text="Café Ω song"))   # Ω is outside Windows-1252 (ID3v1)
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
        self.assertEqual(v2["title"], "Café Ω song")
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
        self.assertEqual(d["row"], {"artist": "Zoë Band", "title": "Café Ω song"})
        # mutagen's ID3v1 copy: NUL-padded ISO-8859-1 fields ("?" for the Ω),
        # track in the comment.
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
                  + v22_frame(b"COM", b"\x00engdesc\x00A note")
                  + v22_frame(b"COM", b"\x00eng\x00The text"))
        frames += b"\x00" * 20  # padding ends the walk
        tag = b"ID3\x02\x00\x00" + synchsafe(len(frames)) + frames
        path = os.path.join(self.dir.name, "v22.mp3")
        with open(path, "wb") as f:
            f.write(tag + AUDIO)
        v2 = tagdump(path)[0]["id3v2"]
        self.assertEqual((v2["version"], v2["title"], v2["artist"], v2["album"], v2["track"],
                          v2["year"], v2["genre"], v2["comment"]),
                         (2, "Old Title", "Old Artist", "Alb", 7, "1987", "Jazz", "The text"))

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


def id3v1_trailer(title=b"", artist=b"", album=b"", year=b"", comment=b"", genre=255):
    def field(data, width):
        return data[:width] + b"\x00" * (width - len(data[:width]))
    return (b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
            + field(comment, 30) + bytes([genre]))


class TagdumpTextsInEveryScript(unittest.TestCase):
    """Legacy bytes in the tag code page, Unicode frames whole, as UTF-8."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_id3v1_in_windows_1251_read_with_its_tag_code_page(self):
        artist, title = "Кино", "Группа крови"
        path = self.write("kino.mp3", AUDIO + id3v1_trailer(
            title=title.encode("cp1251"), artist=artist.encode("cp1251"), year=b"1988"))
        v1 = tagdump(path, tag_codepage=1251)[0]["id3v1"]
        self.assertEqual(v1["artist"].rstrip("\0"), artist)
        self.assertEqual(v1["title"].rstrip("\0"), title)
        self.assertEqual(v1["year"], "1988")
        # Read in the default tag code page, the same bytes are accented Latin.
        v1 = tagdump(path)[0]["id3v1"]
        self.assertEqual(v1["artist"].rstrip("\0"), artist.encode("cp1251").decode("cp1252"))

    def test_encoding_0_frame_in_a_legacy_code_page_chosen_for_it(self):
        title = "Группа крови"
        frame = b"\x00" + title.encode("cp1251")
        frames = b"TIT2" + len(frame).to_bytes(4, "big") + b"\x00\x00" + frame
        path = self.write("v23.mp3", b"ID3\x03\x00\x00" + synchsafe(len(frames)) + frames + AUDIO)
        d = tagdump(path, latin1_codepage=1251)[0]
        self.assertEqual(d["id3v2"]["title"], title)
        self.assertEqual(d["row"]["title"], title)
        # The tag code page alone leaves encoding 0 ISO-8859-1.
        d = tagdump(path, tag_codepage=1251)[0]
        self.assertEqual(d["id3v2"]["title"], title.encode("cp1251").decode("latin-1"))

    def test_russian_id3v1_beside_western_id3v2_as_mutagen_reads_them(self):
        # mutagen writes encoding 0 as ISO-8859-1; the tag code page 1251 is
        # for the ID3v1 tag only.
        path = self.write("bjork.mp3", AUDIO)
        tag = ID3()
        tag.add(TIT2(encoding=0, text="Jóga"))
        tag.add(TPE1(encoding=0, text="Björk Guðmundsdóttir ½"))
        tag.add(COMM(encoding=0, lang="eng", desc="", text="Très bien"))
        tag.save(path, v2_version=3, v1=0)
        with open(path, "ab") as f:
            f.write(id3v1_trailer(title="Кино".encode("cp1251"),
                                  artist="Группа крови".encode("cp1251")))
        expected = ID3(path, load_v1=False)
        with open(path, "rb") as f:
            self.assertIn(b"\x00Bj\xf6rk", f.read())  # encoding 0 indeed
        d = tagdump(path, tag_codepage=1251)[0]
        self.assertEqual(d["id3v2"]["title"], str(expected["TIT2"]))
        self.assertEqual(d["id3v2"]["artist"], str(expected["TPE1"]))
        self.assertEqual(d["id3v2"]["comment"], str(expected["COMM::eng"]))
        self.assertEqual(d["row"], {"artist": "Björk Guðmundsdóttir ½", "title": "Jóga"})
        self.assertEqual(d["id3v1"]["title"].rstrip("\0"), "Кино")
        self.assertEqual(d["id3v1"]["artist"].rstrip("\0"), "Группа крови")
        # A legacy code page chosen for encoding 0 reads those bytes in it;
        # the ID3v1 tag stays as it was.
        d = tagdump(path, tag_codepage=1251, latin1_codepage=1251)[0]
        self.assertEqual(d["id3v2"]["artist"], "Björk Guðmundsdóttir ½".encode("latin-1").decode("cp1251"))
        self.assertEqual(d["id3v1"]["artist"].rstrip("\0"), "Группа крови")

    def test_utf16_japanese_title_as_mutagen_reads_it(self):
        path = self.write("v23.mp3", AUDIO)
        tag = ID3()
        tag.add(TIT2(encoding=1, text="日本語のタイトル"))      # UTF-16 with a byte-order mark
        tag.add(TPE1(encoding=1, text="Björk 😀"))             # and a character beyond U+FFFF
        tag.save(path, v2_version=3, v1=0)
        expected = ID3(path)
        d = tagdump(path)[0]
        self.assertEqual(d["id3v2"]["title"], str(expected["TIT2"]))
        self.assertEqual(d["id3v2"]["title"], "日本語のタイトル")
        self.assertEqual(d["id3v2"]["artist"], str(expected["TPE1"]))
        self.assertEqual(d["row"], {"artist": "Björk 😀", "title": "日本語のタイトル"})

    def test_file_names_in_every_script(self):
        names = ["Кино - Группа крови.mp3", "日本語.mp3", "Björk - Jóga.mp3"]
        paths = []
        for name in names:
            path = self.write(name, AUDIO)
            tag = ID3()
            tag.add(TIT2(encoding=3, text=name[:-4]))
            tag.save(path, v2_version=4, v1=0)
            paths.append(path)
        for path, name, d in zip(paths, names, tagdump(*paths)):
            self.assertEqual(d["path"], windows_path(path))
            self.assertEqual(d["row"]["title"], name[:-4])
            self.assertNotIn("error", d)

    def test_a_code_page_the_system_lacks_is_refused(self):
        path = self.write("plain.mp3", AUDIO)
        for value in ["12345", "abc", "-1", ""]:
            code, lines = run_tagdump(["--tag-codepage", value, windows_path(path)])
            self.assertEqual((code, lines), (2, []), value)
        code, lines = run_tagdump([windows_path(path), "--tag-codepage"])
        self.assertEqual((code, lines), (2, []))
        for value in ["12345", "abc", ""]:
            code, lines = run_tagdump(["--id3v2-latin1-codepage", value, windows_path(path)])
            self.assertEqual((code, lines), (2, []), value)


if __name__ == "__main__":
    TAGDUMP = sys.argv.pop(1)
    unittest.main(verbosity=2)
