#!/usr/bin/env python3
"""Our ID3v2 writer against other taggers.

Usage: id3v2_peers_test.py TAGWRITE_EXE TAGDUMP_EXE. Makes its own fixture files (2.3
and 2.4 tags with a picture, a private and an unknown frame among the text
frames and padding after them; a 2.2 tag; no tag; audio bytes and an ID3v1
trailer in each), writes title, artist, album, year, track, genre and
comment with tagwrite.exe under Wine (ASCII, Latin-1, Cyrillic, Japanese and
a character beyond U+FFFF; in place and grown beyond the padding), and then
checks that:
 - mutagen, TagLib (a small reader built here natively against libtag1-dev)
   and `id3v2 -l` read every field back exactly as written, and so does our
   own reader (tagdump);
 - a parse of the tag here finds the version kept (2.2 written as 2.3, a new
   tag as 2.3), the texts in the encodings the version allows, every frame
   that was not edited byte for byte as before and in its order;
 - the audio bytes and the ID3v1 trailer are byte for byte as before;
 - an edit that fits stays in place (the file keeps its size), a growing one
   rewrites the file with room for the next edit.
id3v2 (id3lib) reads versions 2.2 and 2.3 only: it finds no tag in a 2.4
file, so it checks the 2.3 results (with their UTF-16 texts, which it prints
whole in a UTF-8 locale) and is left out for 2.4.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from mutagen.id3 import ID3

TAGWRITE = None
TAGDUMP = None
TAGLIB_FIELDS = None
WINE = "/usr/lib/wine/wine64"
HERE = os.path.dirname(os.path.abspath(__file__))
# Wine takes the command line's bytes in the locale's character set, and
# id3v2 prints UTF-16 texts whole only in a UTF-8 one.
UTF8_ENV = dict(os.environ, LC_ALL="C.UTF-8")

# MPEG-1 Layer III frames of silence, with a few bytes of their own so that a
# shifted or cut copy cannot pass for the original.
AUDIO = (b"\xff\xfb\x90\x44" + b"\x00" * 409 + b"\x11\x22\x33\x44") * 6
PADDING = 1024

# The edited fields: option of tagwrite, frame id by version, and what the
# other taggers call them.
FIELDS = ["title", "artist", "album", "year", "track", "genre", "comment"]
FRAME_IDS = {
    2: dict(title="TT2", artist="TP1", album="TAL", year="TYE", track="TRK", genre="TCO",
            comment="COM"),
    3: dict(title="TIT2", artist="TPE1", album="TALB", year="TYER", track="TRCK", genre="TCON",
            comment="COMM"),
    4: dict(title="TIT2", artist="TPE1", album="TALB", year="TDRC", track="TRCK", genre="TCON",
            comment="COMM"),
}

EDITS = {
    "ascii": dict(title="Plain Song", artist="The Artist", album="First Album", year="2004",
                  track="7", genre="Rock", comment="Nice one"),
    "latin1": dict(title="Café Crème", artist="Zoë Brønd", album="Ærø Sånger", year="1999",
                   track="12/14", genre="Chanson", comment="Très bien, ½ ÷ ¿"),
    "unicode": dict(title="Группа крови", artist="Кино & 日本 😀", album="日本語のアルバム",
                    year="1988", track="3", genre="Шансон", comment="コメント Ω"),
    # Longer than the tag's padding in every encoding.
    "growth": dict(title="A title longer than the padding " * 40, artist="Кино",
                   album="Ærø", year="2020", track="1/2", genre="Rock", comment="grown"),
}


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


# ---- building tags ----------------------------------------------------------

def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def unsynchsafe(b):
    return (b[0] << 21) | (b[1] << 14) | (b[2] << 7) | b[3]


def frame(version, frame_id, data, flags=b"\x00\x00"):
    if version == 2:
        return frame_id.encode() + len(data).to_bytes(3, "big") + data
    size = synchsafe(len(data)) if version == 4 else len(data).to_bytes(4, "big")
    return frame_id.encode() + size + flags + data


def encode_text(version, text):
    """Text as our fixtures store it: ISO-8859-1 where it fits, else UTF-8
    (2.4) or UTF-16 with a byte-order mark."""
    try:
        return b"\x00" + text.encode("latin-1")
    except UnicodeEncodeError:
        return b"\x03" + text.encode("utf-8") if version == 4 else (
            b"\x01" + text.encode("utf-16"))


def pseudo_random(n, seed):
    out = bytearray()
    state = seed
    while len(out) < n:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append((state >> 16) & 0xFF)
    return bytes(out)


def tag(version, frames, padding=PADDING):
    body = b"".join(frames) + b"\x00" * padding
    return b"ID3" + bytes([version, 0, 0]) + synchsafe(len(body)) + body


def id3v1_trailer():
    def field(data, width):
        return data + b"\x00" * (width - len(data))
    return (b"TAG" + field(b"Trailer Title", 30) + field(b"Trailer Artist", 30)
            + field(b"Trailer Album", 30) + b"1977" + field(b"kept as it was", 28) + b"\x00\x05"
            + b"\x11")


def old_frames(version):
    """A tag another tagger could have left: text frames in the legacy
    encoding (UTF-8 in 2.4), with a picture, a private and an unknown frame
    among them."""
    ids = FRAME_IDS[version]
    text = lambda t: encode_text(version, t) if version != 4 else b"\x03" + t.encode("utf-8")
    picture = (b"\x00image/jpeg\x00\x03cover\x00" + b"\xff\xd8\xff\xe0"
               + pseudo_random(3000, 7) + b"\xff\xd9")
    if version == 2:
        return [frame(2, ids["title"], text("Old Title")),
                frame(2, ids["artist"], text("Old Artist")),
                frame(2, ids["album"], text("Old Album")), frame(2, ids["year"], text("1990")),
                frame(2, ids["track"], text("1/10")), frame(2, ids["genre"], text("(8)")),
                frame(2, ids["comment"], b"\x00engold\x00Old comment")]
    return [
        frame(version, ids["title"], text("Old Title")),
        frame(version, "APIC", picture),
        frame(version, ids["artist"], text("Old Artist")),
        # A frame no tagger knows, with a status flag of its own.
        frame(version, "XPRT", b"\x00\x01\x02unknown frame \xff\x00\xff", flags=b"\x20\x00"),
        frame(version, ids["album"], text("Old Album")),
        frame(version, ids["year"], text("1990")),
        frame(version, "PRIV", b"com.example.peers\x00" + pseudo_random(64, 3)),
        frame(version, ids["track"], text("1/10")),
        frame(version, ids["genre"], text("(8)Jazz")),
        frame(version, ids["comment"], text("")[:1] + b"eng\x00" + text("Old comment")[1:]),
        # UTF-16 in 2.3: a frame in another encoding than the edits'.
        frame(version, "TCOM", text("Kept Composer \u03a9")),
    ]


def fixture_bytes(kind):
    if kind == "none":
        return AUDIO + id3v1_trailer()
    version = {"v22": 2, "v23": 3, "v24": 4}[kind]
    return tag(version, old_frames(version)) + AUDIO + id3v1_trailer()


# ---- reading tags here ------------------------------------------------------

def parse_tag(data):
    """(version, tag size with header, frames as (id, flags, data), padding)
    of the ID3v2 tag at the start of data; None without one."""
    if data[:3] != b"ID3":
        return None
    version, flags = data[3], data[5]
    assert flags & 0xF0 == 0, "header flags %#x: not written by us" % flags
    end = 10 + unsynchsafe(data[6:10])
    pos, frames = 10, []
    id_size, head = (3, 6) if version == 2 else (4, 10)
    while pos + head <= end and data[pos] != 0:
        frame_id = data[pos:pos + id_size].decode("latin-1")
        if version == 2:
            size, frame_flags = int.from_bytes(data[pos + 3:pos + 6], "big"), b""
        else:
            raw = data[pos + 4:pos + 8]
            size = unsynchsafe(raw) if version == 4 else int.from_bytes(raw, "big")
            frame_flags = data[pos + 8:pos + 10]
        assert pos + head + size <= end, "frame %s runs past the tag" % frame_id
        frames.append((frame_id, frame_flags, data[pos + head:pos + head + size]))
        pos += head + size
    assert data[pos:end] == b"\x00" * (end - pos), "padding is not zeros"
    return version, end, frames, end - pos


def decode_strings(encoding, data):
    codec = {0: "latin-1", 1: "utf-16", 2: "utf-16-be", 3: "utf-8"}[encoding]
    if encoding in (1, 2):
        units = [data[i:i + 2] for i in range(0, len(data) - 1, 2)]
        parts, current = [], b""
        for unit in units:
            if unit == b"\x00\x00":
                parts.append(current)
                current = b""
            else:
                current += unit
        parts.append(current)
        # Each string of encoding 1 begins with its byte-order mark.
        assert encoding == 2 or all(p[:2] in (b"\xff\xfe", b"\xfe\xff") for p in parts if p)
        texts = [p.decode(codec) for p in parts]
    else:
        texts = [p.decode(codec) for p in data.split(b"\x00")]
    while len(texts) > 1 and texts[-1] == "":
        texts.pop()
    return texts


def text_of(version, frame_id, data):
    """(encoding, texts) of a text frame; of a comment frame, its language
    and description too."""
    encoding = data[0]
    if frame_id in ("COMM", "COM"):
        language = data[1:4]
        rest = data[4:]
        if encoding in (1, 2):
            at = next(i for i in range(0, len(rest) - 1, 2) if rest[i:i + 2] == b"\x00\x00")
            description, text = rest[:at], rest[at + 2:]
        else:
            at = rest.index(b"\x00")
            description, text = rest[:at], rest[at + 1:]
        return (encoding, language, decode_strings(encoding, description)[0],
                decode_strings(encoding, text))
    return encoding, decode_strings(encoding, data[1:])


def genre_name(text):
    """"Rock (17)" as id3v2 -l shows a genre, "(17)Rock" and "(17)" as a
    tag may hold one: the name alone. Only the genres the edits use."""
    names = {17: "Rock", 102: "Chanson", 8: "Jazz"}
    match = re.fullmatch(r"\((\d+)\)(.*)", text)
    if match:
        return match.group(2) or names.get(int(match.group(1)), text)
    match = re.fullmatch(r"(.*) \((\d+)\)", text)
    return match.group(1) if match else text


# ---- the tools --------------------------------------------------------------

def run_tagwrite(path, args):
    """tagwrite's exit code and its JSON line."""
    # Output through a file: Wine helper processes outlive the program and
    # would hold a pipe open.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([WINE, TAGWRITE, windows_path(path)] + args,
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                              env=UTF8_ENV, timeout=120)
        out.seek(0)
        lines = out.read().decode("utf-8").splitlines()
    assert len(lines) == 1, lines
    return done.returncode, json.loads(lines[0])


def tagwrite(path, options=(), **fields):
    args = list(options)
    for name, value in fields.items():
        args += ["--" + name, value]
    code, answer = run_tagwrite(path, args)
    assert code == 0 and "error" not in answer, answer
    assert answer["path"] == windows_path(path), answer
    return answer.get("result")


def tagdump(path):
    """What our own reader makes of the file (tagdump's record)."""
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([WINE, TAGDUMP, windows_path(path)], stdin=subprocess.DEVNULL,
                              stdout=out, stderr=subprocess.DEVNULL, env=UTF8_ENV, timeout=120)
        out.seek(0)
        lines = out.read().decode("utf-8").splitlines()
    assert done.returncode == 0 and len(lines) == 2, lines
    return json.loads(lines[1])


def taglib_fields(path):
    done = subprocess.run([TAGLIB_FIELDS, path], capture_output=True, check=True, timeout=60)
    return json.loads(done.stdout.decode("utf-8"))


def id3v2_listing(path):
    """Frame id to the texts of `id3v2 -l`, in order; None when it finds no
    ID3v2 tag."""
    done = subprocess.run(["id3v2", "-l", path], capture_output=True, env=UTF8_ENV, timeout=60)
    listing = done.stdout.decode("utf-8")
    if "No ID3 tag" in listing or "id3v2 tag info" not in listing:
        return None
    frames = {}
    for line in listing.splitlines():
        match = re.match(r"([A-Z0-9]{4}) \(.*?\): (.*)$", line)
        if match:
            frames.setdefault(match.group(1), []).append(match.group(2))
    return frames


def build_taglib_reader(folder):
    compiler = shutil.which("c++") or shutil.which("g++") or shutil.which("clang++")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "taglib"], capture_output=True,
                           text=True, check=True).stdout.split()
    binary = os.path.join(folder, "taglib_fields")
    subprocess.run([compiler, "-std=c++17", "-O1", os.path.join(HERE, "taglib_fields.cpp"),
                    "-o", binary] + flags, check=True)
    return binary


# ---- the checks -------------------------------------------------------------

class WriterAgainstPeers(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def fixture(self, kind, name=None):
        path = os.path.join(self.dir.name, name or kind + ".mp3")
        with open(path, "wb") as f:
            f.write(fixture_bytes(kind))
        return path

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def check_ours(self, before, after, version, edit, legacy_latin1=False):
        """Our own parse: version, encodings, the edited frames' texts, the
        other frames byte for byte and in order, the audio and trailer.
        legacy_latin1: a legacy code page was chosen for encoding 0, so only
        ASCII is written in it."""
        old = parse_tag(before)
        new = parse_tag(after)
        self.assertIsNotNone(new)
        new_version, new_end, new_frames, padding = new
        self.assertEqual(new_version, version)
        edited_ids = {FRAME_IDS[version][f] for f in edit}
        if old:
            old_version, old_end, old_frames, _ = old
            edited_old_ids = {FRAME_IDS[old_version][f] for f in edit}
            if old_version == version:
                kept = [f for f in old_frames if f[0] not in edited_old_ids]
                self.assertEqual([f for f in new_frames if f[0] not in edited_ids], kept,
                                 "frames that were not edited changed or moved")
        else:
            old_end = 0
        # The audio and the ID3v1 trailer as they were.
        self.assertEqual(after[new_end:], before[old_end:])
        self.assertEqual(after[-128:], id3v1_trailer())
        # The edited frames: one each (none for an empty text), encoded as
        # the version allows: ISO-8859-1 where it fits, else UTF-16 with a
        # byte-order mark (2.3) or UTF-8 (2.4).
        for field, expected in edit.items():
            frame_id = FRAME_IDS[version][field]
            found = [f for f in new_frames if f[0] == frame_id]
            if field == "comment":
                # The comment the fields edit is the one without a
                # description; comments with one are other frames.
                found = [f for f in found if text_of(version, frame_id, f[2])[2] == ""]
            if expected == "":
                self.assertEqual(found, [], frame_id)
                continue
            self.assertEqual(len(found), 1, frame_id)
            decoded = text_of(version, frame_id, found[0][2])
            encoding = decoded[0]
            fits = all(ord(c) < (128 if legacy_latin1 else 256) for c in expected)
            allowed = {0} if fits else ({3} if version == 4 else {1})
            if fits and version == 4:
                allowed = {0, 3}
            self.assertIn(encoding, allowed, (frame_id, encoding))
            texts = decoded[-1]
            if field == "genre":
                self.assertEqual([genre_name(t) for t in texts], [expected], frame_id)
            else:
                self.assertEqual(texts, [expected], frame_id)
        return new_end, padding

    def assertReadByUs(self, got, expected, what):
        """Our reader keeps the first 250 bytes of a frame: a long text reads
        as its beginning, at least 60 characters of it."""
        if len(expected) > 120:
            self.assertTrue(expected.startswith(got) and len(got) >= 60, (what, got))
        else:
            self.assertEqual(got, expected, what)

    def check_peers(self, path, version, edit):
        """mutagen, TagLib and id3v2 -l read every edited field as written."""
        # mutagen, its frames as the file names them (no 2.3 to 2.4 upgrade).
        tag = ID3(path, translate=False, load_v1=False)
        self.assertEqual(tag.version[:2], (2, version))
        for field, expected in edit.items():
            frame_id = FRAME_IDS[version][field]
            frames = tag.getall(frame_id)
            if field == "comment":
                frames = [f for f in frames if f.desc == ""]
            if expected == "":
                self.assertEqual(frames, [], frame_id)
                continue
            self.assertEqual(len(frames), 1, frame_id)
            if field == "genre":
                # mutagen gives the names of "(17)" and the like.
                self.assertEqual(frames[0].genres, [expected], "mutagen genres")
            else:
                got = [str(t) for t in frames[0].text]
                self.assertEqual(got, [expected], "mutagen " + frame_id)

        # TagLib: its Tag interface and its frames (TYER read as TDRC).
        t = taglib_fields(path)
        self.assertTrue(t["present"])
        self.assertEqual(t["version"], version)
        frames = {}
        for f in t["frames"]:
            frames.setdefault(f[0], []).append(f[1:])
        taglib_ids = dict(FRAME_IDS[version], year="TDRC")
        for field, expected in edit.items():
            frame_id = taglib_ids[field]
            plain = [f for f in frames.get("COMM", []) if f[1] == ""]
            if field == "comment" and expected == "":
                self.assertEqual(plain, [], "TagLib COMM")
            elif field == "comment":
                self.assertEqual(len(plain), 1)
                self.assertEqual(plain[0][2], expected, "TagLib COMM")
                self.assertEqual(t["comment"], expected)
            elif expected == "":
                self.assertNotIn(frame_id, frames, "TagLib " + frame_id)
            elif field == "genre":
                # TagLib splits "(17)Rock" into fields; its Tag interface
                # gives the name.
                self.assertIn(frame_id, frames)
                self.assertEqual(t["genre"], expected)
            else:
                self.assertEqual(frames[frame_id], [[expected]], "TagLib " + frame_id)
        for field in ("title", "artist", "album"):
            if field in edit:
                self.assertEqual(t[field], edit[field], "TagLib " + field)
        if edit.get("year"):
            self.assertEqual(t["year"], int(edit["year"]))
        if edit.get("track"):
            self.assertEqual(t["track"], int(edit["track"].split("/")[0]))

        # Our own reader, as the track list and the File Info page read it.
        ours = tagdump(path)
        v2 = ours["id3v2"]
        self.assertEqual((v2["present"], v2["version"]), (True, version))
        for field in ("title", "artist", "album", "year", "genre", "comment"):
            if field in edit:
                self.assertReadByUs(v2[field], edit[field], "tagdump " + field)
        if "track" in edit:
            self.assertEqual(v2["track"], int(edit["track"].split("/")[0] or 0))
        for field in ("title", "artist"):
            if edit.get(field):
                self.assertReadByUs(ours["row"][field], edit[field], "row " + field)

        # id3v2 -l: every field of a 2.3 tag; it reads no 2.4 tag.
        listing = id3v2_listing(path)
        if version == 4:
            self.assertIsNone(listing)
            return
        self.assertIsNotNone(listing)
        for field, expected in edit.items():
            frame_id = FRAME_IDS[version][field]
            values = listing.get(frame_id, [])
            if field == "comment":
                # "(description)[language]: text"; the one without a description.
                values = [v.split("]: ", 1)[1] for v in values if re.match(r"\(\)\[...\]: ", v)]
            if expected == "":
                self.assertEqual(values, [], "id3v2 " + frame_id)
            elif field == "genre":
                self.assertEqual([genre_name(v) for v in values], [genre_name(expected)])
            else:
                self.assertEqual(values, [expected], "id3v2 " + frame_id)

    def write_and_check(self, kind, edit, expected_result, version=None, options=(),
                        legacy_latin1=False):
        # A name in other scripts: it reaches the writer whole too.
        path = self.fixture(kind, "%s-%d Кино 日本.mp3" % (kind, len(os.listdir(self.dir.name))))
        before = self.read(path)
        result = tagwrite(path, options, **edit)
        after = self.read(path)
        version = version or {"v22": 3, "v23": 3, "v24": 4, "none": 3}[kind]
        if expected_result:
            self.assertEqual(result, expected_result)
        if result == "in_place":
            self.assertEqual(len(after), len(before))
        _, padding = self.check_ours(before, after, version, edit, legacy_latin1)
        if result == "grown":
            # Room for the next edits, about a kilobyte.
            self.assertGreaterEqual(padding, 512)
            self.assertLessEqual(padding, 4096)
        self.check_peers(path, version, edit)
        return path

    def test_every_field_in_every_script_in_place(self):
        for kind in ("v23", "v24"):
            for name in ("ascii", "latin1", "unicode"):
                with self.subTest(kind=kind, texts=name):
                    self.write_and_check(kind, EDITS[name], "in_place")

    def test_latin1_texts_are_iso_8859_1_whatever_the_tag_code_page(self):
        # A Russian tag code page is for the ID3v1 tags: the texts still go
        # into encoding 0 as ISO-8859-1, which every peer reads as written.
        for kind in ("v23", "v24"):
            with self.subTest(kind=kind):
                path = self.write_and_check(kind, EDITS["latin1"], "in_place",
                                            options=["--tag-codepage", "1251"])
                self.assertIn(b"\x00Caf\xe9 Cr\xe8me", self.read(path))

    def test_a_legacy_code_page_for_latin1_texts_writes_them_in_unicode(self):
        # Chosen for reading older taggers' encoding 0, it never makes the
        # writer store legacy bytes there: the accented texts go to UTF-16
        # (2.3) or UTF-8 (2.4), and read back the same everywhere.
        for kind in ("v23", "v24"):
            with self.subTest(kind=kind):
                self.write_and_check(kind, EDITS["latin1"], "in_place",
                                     options=["--id3v2-latin1-codepage", "1251"],
                                     legacy_latin1=True)

    def test_growth_beyond_the_padding_rewrites_and_leaves_room(self):
        for kind in ("v23", "v24"):
            with self.subTest(kind=kind):
                path = self.write_and_check(kind, EDITS["growth"], "grown")
                # The next edit fits into the room the rewrite left.
                before = self.read(path)
                edit = dict(EDITS["unicode"], title="Шорт")
                self.assertEqual(tagwrite(path, **edit), "in_place")
                after = self.read(path)
                self.assertEqual(len(after), len(before))
                version = 3 if kind == "v23" else 4
                self.check_ours(before, after, version, edit)
                self.check_peers(path, version, edit)

    def test_one_field_keeps_every_other_frame(self):
        for kind in ("v23", "v24"):
            with self.subTest(kind=kind):
                self.write_and_check(kind, {"artist": "Кино"}, "in_place")

    def test_empty_texts_remove_their_frames(self):
        for kind in ("v23", "v24"):
            with self.subTest(kind=kind):
                self.write_and_check(kind, {"title": "Still Here", "comment": "", "genre": "",
                                            "year": ""}, "in_place")

    def test_v22_is_written_as_v23_and_no_tag_gets_one(self):
        for kind in ("v22", "none"):
            for name in ("latin1", "unicode"):
                with self.subTest(kind=kind, texts=name):
                    path = self.write_and_check(kind, EDITS[name], None)
                    if kind == "v22":
                        # Its comment with a description is another frame: kept.
                        kept = [(c.lang, c.text) for c in ID3(path, load_v1=False).getall("COMM")
                                if c.desc == "old"]
                        self.assertEqual(kept, [("eng", ["Old comment"])])

    def test_remove_leaves_the_audio_and_trailer(self):
        for kind in ("v23", "v24", "none"):
            with self.subTest(kind=kind):
                path = self.fixture(kind, "remove-%s.mp3" % kind)
                code, answer = run_tagwrite(path, ["--remove"])
                self.assertEqual((code, answer.get("removed")), (0, kind != "none"), answer)
                self.assertEqual(self.read(path), AUDIO + id3v1_trailer())
                self.assertFalse(taglib_fields(path)["present"])
                self.assertIsNone(id3v2_listing(path))

    def test_failures_exit_with_the_reason_and_leave_the_file(self):
        missing = os.path.join(self.dir.name, "missing.mp3")
        code, answer = run_tagwrite(missing, ["--title", "x"])
        self.assertEqual(code, 1)
        self.assertTrue(answer["error"], answer)
        self.assertFalse(os.path.exists(missing))
        # A tag whose frames are unsynchronised: written right or refused,
        # never written wrongly.
        path = os.path.join(self.dir.name, "unsync.mp3")
        frames = frame(3, "TIT2", b"\x00Old \xffTitle").replace(b"\xff", b"\xff\x00")
        data = b"ID3\x03\x00\x80" + synchsafe(len(frames) + 100) + frames + b"\x00" * 100 + AUDIO
        with open(path, "wb") as f:
            f.write(data)
        code, answer = run_tagwrite(path, ["--artist", "New"])
        if code != 0:
            self.assertEqual(code, 1)
            self.assertTrue(answer.get("refused"), answer)
            self.assertEqual(self.read(path), data)
        else:
            self.assertEqual(str(ID3(path)["TPE1"]), "New")
            self.assertEqual(str(ID3(path)["TIT2"]), "Old \xffTitle")
            self.assertEqual(self.read(path)[-len(AUDIO):], AUDIO)
        # No temporary file is left beside it.
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["unsync.mp3"])

    def test_keep_dates_keeps_the_modification_time(self):
        old = 946684800  # 2000-01-01
        for name, edit, result in (("in place", {"title": "Kept"}, "in_place"),
                                   ("grown", EDITS["growth"], "grown")):
            for keep in (True, False):
                with self.subTest(write=name, keep=keep):
                    path = self.fixture("v23", "dates-%s-%d.mp3" % (result, keep))
                    os.utime(path, (old, old))
                    args = ["--keep-dates"] if keep else []
                    for field, value in edit.items():
                        args += ["--" + field, value]
                    code, answer = run_tagwrite(path, args)
                    self.assertEqual((code, answer.get("result")), (0, result), answer)
                    mtime = os.stat(path).st_mtime
                    if keep:
                        self.assertEqual(mtime, old)
                    else:
                        self.assertGreater(mtime, old + 86400)

    def test_command_line_mistakes(self):
        path = self.fixture("v23")
        before = self.read(path)
        for args in (["--title"], ["--remove", "--title", "x"], ["--bogus", "x"], [],
                     ["--title", "a", "--title", "b"]):
            with tempfile.TemporaryFile() as out:
                done = subprocess.run([WINE, TAGWRITE, windows_path(path)] + args,
                                      stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=subprocess.DEVNULL, env=UTF8_ENV, timeout=120)
                out.seek(0)
                self.assertEqual((done.returncode, out.read()), (2, b""), args)
        self.assertEqual(self.read(path), before)


if __name__ == "__main__":
    TAGWRITE = sys.argv.pop(1)
    TAGDUMP = sys.argv.pop(1)
    with tempfile.TemporaryDirectory() as build:
        TAGLIB_FIELDS = build_taglib_reader(build)
        done = unittest.main(verbosity=2, exit=False)
    sys.exit(0 if done.result.wasSuccessful() else 1)
