#!/usr/bin/env python3
"""A corpus of tagged MP3 files for checking our ID3v2 reader against other
taggers: files tagged by mutagen, by eyeD3 and by id3v2 (id3lib), and files
built here byte by byte for each layout the readers of the world meet
(extended headers, unsynchronisation, data-length indicators, compressed and
encrypted frames, frames cut by the tag's end, plain sizes in 2.4, a tag
appended with its footer, 2.2 tags, numeric genres).

    id3v2_corpus.py FOLDER     writes the files and FOLDER/corpus.json

corpus.json holds one record per file:
  name      the file's name in FOLDER
  tool      mutagen, eyeD3, id3v2 or hand
  features  what the file is there for
  version   the ID3v2 version the file's tag has
  expected  the fields as the file was built with them, in the names of
            tagdump's record (title, artist, album, track, year, genre,
            comment, composer, encoder, rights, language, link); a field not
            listed is empty (track 0). Several values of a frame are joined
            with " / ", numeric genres are their names.
  mutagen   whether mutagen reads the feature (false: it finds no tag or not
            the fields, so only the expected texts count)
  ours      fields where our reader is meant to differ from mutagen, with
            why: {field: [text, reason]}

Nothing is downloaded; the files are made anew on every run (by the eyeD3
and id3v2 that are installed).
"""

import json
import os
import struct
import subprocess
import sys
import zlib

from mutagen.id3 import (APIC, COMM, ID3, TALB, TCOM, TCON, TCOP, TDOR, TDRC, TENC, TIT1, TIT2,
                         TLAN, TOAL, TOPE, TORY, TPE1, TRCK, TYER, WXXX)

# MPEG-1 Layer III frames of silence (128 kbit/s, 44.1 kHz), each with its
# index in its last byte.
AUDIO = b"".join(b"\xff\xfb\x90\x44" + b"\x00" * 412 + bytes([i + 1]) for i in range(6))
SEPARATOR = " / "
UTF8_ENV = dict(os.environ, LC_ALL="C.UTF-8")

# Texts that need more than Latin-1; bytes of UTF-16 that unsynchronisation
# changes (U+00FF gives FF 00, U+FFE0 gives FF E0 in big-endian order).
CYRILLIC = "Группа крови"
JAPANESE = "日本語のタイトル"
LONG_COMMENT = ("Долгий комментарий " * 44)[:830]
assert len(LONG_COMMENT) == 830
UNSYNC_TITLE = "ÿÿ Ünsÿnc \uffe0\uffe1 ÿ"


# ---- bytes ------------------------------------------------------------------

def synchsafe(n, width=4):
    return bytes((n >> (7 * (width - 1 - i))) & 0x7F for i in range(width))


def unsynchronise(data):
    """FF followed by 111xxxxx or 00 (or ending the data) gets a 00 after it."""
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] >= 0xE0 or data[i + 1] == 0):
            out.append(0)
    return bytes(out)


def text(encoding, *values, version=3):
    """A text frame's data: encoding byte and the values, NUL-separated."""
    codec = {0: "latin-1", 1: "utf-16", 2: "utf-16-be", 3: "utf-8"}[encoding]
    nul = b"\x00\x00" if encoding in (1, 2) else b"\x00"
    return bytes([encoding]) + nul.join(v.encode(codec) for v in values)


def comment(encoding, value, desc="", lang=b"eng"):
    codec = {0: "latin-1", 1: "utf-16", 2: "utf-16-be", 3: "utf-8"}[encoding]
    nul = b"\x00\x00" if encoding in (1, 2) else b"\x00"
    return bytes([encoding]) + lang + desc.encode(codec) + nul + value.encode(codec)


def link(url, desc=""):
    return b"\x00" + desc.encode("latin-1") + b"\x00" + url.encode("latin-1")


def frame(version, frame_id, data, flags=b"\x00\x00", size=None, plain=False):
    """A frame; size overrides the declared size, plain writes a 2.4 size
    as a plain number."""
    size = len(data) if size is None else size
    if version == 2:
        return frame_id.encode() + size.to_bytes(3, "big") + data
    if version == 4 and not plain:
        head = synchsafe(size)
    else:
        head = size.to_bytes(4, "big")
    return frame_id.encode() + head + flags + data


def header(version, flags, size):
    return b"ID3" + bytes([version, 0, flags]) + synchsafe(size)


def tag(version, frames, padding=64, flags=0, extended=b""):
    body = extended + b"".join(frames) + b"\x00" * padding
    return header(version, flags, len(body)) + body


def footer(version, flags, size):
    return b"3DI" + bytes([version, 0, flags]) + synchsafe(size)


def id3v1(title, artist):
    def field(data, width):
        return data + b"\x00" * (width - len(data))
    return (b"TAG" + field(title.encode("latin-1"), 30) + field(artist.encode("latin-1"), 30)
            + field(b"", 30) + b"1970" + field(b"", 30) + b"\xff")


# ---- the corpus -------------------------------------------------------------

class Corpus:
    def __init__(self, folder):
        self.folder = folder
        self.records = []

    def add(self, name, tool, features, version, expected, mutagen=True, ours=None):
        assert os.path.exists(os.path.join(self.folder, name)), name
        assert name not in [r["name"] for r in self.records], name
        self.records.append(dict(name=name, tool=tool, features=features, version=version,
                                 expected=expected, mutagen=mutagen, ours=ours or {}))

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def audio(self, name):
        self.write(name, AUDIO)
        return self.path(name)

    def hand(self, name, features, version, data, expected, mutagen=True, ours=None):
        self.write(name, data)
        self.add(name, "hand", features, version, expected, mutagen, ours)

    def save(self):
        with open(self.path("corpus.json"), "w", encoding="utf-8") as f:
            json.dump(self.records, f, ensure_ascii=False, indent=1)


FULL = dict(title="Café au lait", artist="Zoë Brønd", album="Ærø Sånger", track=3,
            year="1999", genre="Chanson", comment="Très bien", composer="Jürgen Weiß",
            encoder="LAME 3.100", rights="1999 Ölfirma", language="deu",
            link="http://example.org/ç")


def mutagen_frames(fields, encoding):
    """Frames for fields given as tagdump names them."""
    frames = []
    add = frames.append
    if "title" in fields: add(TIT2(encoding=encoding, text=fields["title"]))
    if "artist" in fields: add(TPE1(encoding=encoding, text=fields["artist"]))
    if "album" in fields: add(TALB(encoding=encoding, text=fields["album"]))
    if "track" in fields: add(TRCK(encoding=0, text=str(fields["track"])))
    if "year" in fields: add(TDRC(encoding=0, text=fields["year"]))
    if "genre" in fields: add(TCON(encoding=encoding, text=fields["genre"]))
    if "comment" in fields: add(COMM(encoding=encoding, lang="eng", desc="",
                                     text=fields["comment"]))
    if "composer" in fields: add(TCOM(encoding=encoding, text=fields["composer"]))
    if "encoder" in fields: add(TENC(encoding=encoding, text=fields["encoder"]))
    if "rights" in fields: add(TCOP(encoding=encoding, text=fields["rights"]))
    if "language" in fields: add(TLAN(encoding=0, text=fields["language"]))
    if "link" in fields: add(WXXX(encoding=0, desc="", url=fields["link"]))
    return frames


def by_mutagen(corpus):
    def make(name, features, version, encoding, fields, expected=None, extra=()):
        path = corpus.audio(name)
        tag = ID3()
        for f in mutagen_frames(fields, encoding) + list(extra):
            tag.add(f)
        tag.save(path, v2_version=version, v1=0)
        corpus.add(name, "mutagen", features, version, expected or fields)

    make("m_v23_latin1_all.mp3", ["v2.3", "Latin-1", "every field"], 3, 0, FULL)
    make("m_v24_utf8_all.mp3", ["v2.4", "UTF-8", "every field"], 4, 3,
         dict(FULL, title=CYRILLIC, artist="Кино", album=JAPANESE))
    make("m_v23_utf16_all.mp3", ["v2.3", "UTF-16", "every field"], 3, 1,
         dict(FULL, title=CYRILLIC, artist="Кино 😀", album=JAPANESE, comment="コメント Ω"))
    make("m_v24_utf16_all.mp3", ["v2.4", "UTF-16"], 4, 1,
         dict(title=JAPANESE, artist="Björk 😀", album="Ω", composer="Шостакович", track=1))
    make("m_v24_utf16be.mp3", ["v2.4", "UTF-16BE"], 4, 2,
         dict(title="Ελληνικά", artist="Τραγουδιστής", comment="Σχόλιο", track=9, year="2011"))
    make("m_v23_long_utf16_comment.mp3", ["v2.3", "UTF-16", "long text (830 characters)"], 3, 1,
         dict(title="Long comment", comment=LONG_COMMENT))
    make("m_v24_long_utf8_title.mp3", ["v2.4", "UTF-8", "long text"], 4, 3,
         dict(title=("Заголовок " * 40).strip(), artist=("Исполнитель " * 30).strip()))
    make("m_v23_long_latin1_album.mp3", ["v2.3", "Latin-1", "long text"], 3, 0,
         dict(title="Short", album=("Ålbum with a long name " * 14).strip()))
    make("m_v24_several_artists.mp3", ["v2.4", "several values"], 4, 3,
         dict(title="Duet", artist=["Anna", "Борис"]), dict(title="Duet",
                                                            artist="Anna / Борис"))
    make("m_v23_several_artists.mp3", ["v2.3", "several values joined by mutagen"], 3, 1,
         dict(title="Duet", artist=["Anna", "Борис"]), dict(title="Duet", artist="Anna/Борис"))
    make("m_v24_several_titles_utf16.mp3", ["v2.4", "several values", "UTF-16"], 4, 1,
         dict(title=["One", "Два", "三"]), dict(title="One / Два / 三"))
    make("m_v24_genres_17_jazz.mp3", ["v2.4", "numeric genre", "several values"], 4, 0,
         dict(title="G", genre=["17", "Jazz"]), dict(title="G", genre="Rock / Jazz"))
    make("m_v24_genre_17.mp3", ["v2.4", "numeric genre 17"], 4, 0,
         dict(title="G", genre="17"), dict(title="G", genre="Rock"))
    make("m_v23_genre_paren17.mp3", ["v2.3", "numeric genre (17)"], 3, 0,
         dict(title="G", genre="(17)"), dict(title="G", genre="Rock"))
    make("m_v23_genre_paren17rock.mp3", ["v2.3", "numeric genre (17)Rock"], 3, 0,
         dict(title="G", genre="(17)Rock"), dict(title="G", genre="Rock"))
    make("m_v23_genre_rx.mp3", ["v2.3", "genre (RX)"], 3, 0,
         dict(title="G", genre="(RX)"), dict(title="G", genre="Remix"))
    make("m_v24_genre_cr.mp3", ["v2.4", "genre (CR)"], 4, 0,
         dict(title="G", genre="(CR)"), dict(title="G", genre="Cover"))
    make("m_v23_genre_17_18.mp3", ["v2.3", "numeric genres (17)(18)"], 3, 0,
         dict(title="G", genre="(17)(18)"), dict(title="G", genre="Rock / Techno"))
    make("m_v24_genre_name.mp3", ["v2.4", "genre by name"], 4, 3,
         dict(title="G", genre="Шансон"))
    make("m_v24_tdrc_full.mp3", ["v2.4", "TDRC date and time"], 4, 3,
         dict(title="Dated", year="2021-05-06T12:30"), dict(title="Dated", year="2021"))
    make("m_v23_tdat_time.mp3", ["v2.3", "TYER, TDAT and TIME"], 3, 1,
         dict(title="Dated", year="2021-05-06T12:30"), dict(title="Dated", year="2021"))
    # The original release's year stands in for a missing one.
    make("m_v23_original_year.mp3", ["v2.3", "original release year TORY"], 3, 0,
         dict(title="Reissue"), extra=[TORY(encoding=0, text="1971")],
         expected=dict(title="Reissue", year="1971"))
    make("m_v24_original_time.mp3", ["v2.4", "original release time TDOR"], 4, 3,
         dict(title="Reissue"), extra=[TDOR(encoding=0, text="1972-03-04")],
         expected=dict(title="Reissue", year="1972"))
    make("m_v24_track_total.mp3", ["v2.4", "track with total"], 4, 3,
         dict(title="T", track="3/12", year="1999"), dict(title="T", track=3, year="1999"))
    # The fallbacks: a content group, an original artist and album stand in.
    path = corpus.audio("m_v23_fallbacks.mp3")
    tag = ID3()
    for f in (TIT1(encoding=1, text="Группа"), TOPE(encoding=1, text="Original Artist"),
              TOAL(encoding=0, text="Original Album"), TYER(encoding=0, text="1985")):
        tag.add(f)
    tag.save(path, v2_version=3, v1=0)
    corpus.add("m_v23_fallbacks.mp3", "mutagen", ["v2.3", "fallback frames"], 3,
               dict(title="Группа", artist="Original Artist", album="Original Album",
                    year="1985"))
    make("m_v23_picture_first.mp3", ["v2.3", "picture", "UTF-16"], 3, 1,
         dict(title="With a picture", artist="Кино", album="Альбом", track=4),
         extra=[APIC(encoding=0, mime="image/png", type=3, desc="",
                     data=b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 20)])
    make("m_v24_beyond_bmp.mp3", ["v2.4", "UTF-8", "beyond U+FFFF"], 4, 3,
         dict(title="😀 𝄞 music", artist="🎸", comment="𝄞"))


def by_eyed3(corpus):
    def make(name, features, version, args, expected):
        path = corpus.audio(name)
        done = subprocess.run(["eyeD3", "--no-color", "--to-v2.%d" % version] + args + [path],
                              capture_output=True, env=UTF8_ENV, timeout=60)
        assert done.returncode == 0, (name, done.stderr.decode("utf-8", "replace"))
        corpus.add(name, "eyeD3", features, version, expected)

    make("e_v24_utf8.mp3", ["v2.4", "UTF-8"], 4,
         ["-a", "Кино", "-A", "Звезда", "-t", CYRILLIC, "-n", "5", "-G", "Rock", "--recording-date", "1988",
          "-c", "Комментарий"],
         dict(title=CYRILLIC, artist="Кино", album="Звезда", track=5, genre="Rock",
              year="1988", comment="Комментарий"))
    make("e_v23_latin1.mp3", ["v2.3", "Latin-1"], 3,
         ["--encoding", "latin1", "-a", "Zoë", "-A", "Ærø", "-t", "Café", "-n", "2", "-N", "9",
          "--recording-date", "2003", "-c", "Nice"],
         dict(title="Café", artist="Zoë", album="Ærø", track=2, year="2003", comment="Nice"))
    make("e_v23_utf16.mp3", ["v2.3", "UTF-16"], 3,
         ["--encoding", "utf16", "-a", "日本", "-t", JAPANESE, "-A", "Альбом"],
         dict(title=JAPANESE, artist="日本", album="Альбом"))
    make("e_v24_utf16.mp3", ["v2.4", "UTF-16"], 4,
         ["--encoding", "utf16", "-a", "Björk 😀", "-t", "Jóga", "-c", "Ω"],
         dict(title="Jóga", artist="Björk 😀", comment="Ω"))
    make("e_v24_utf16be.mp3", ["v2.4", "UTF-16BE"], 4,
         ["--encoding", "utf16-be", "-t", "Ελληνικά", "-a", "Τραγουδιστής"],
         dict(title="Ελληνικά", artist="Τραγουδιστής"))
    make("e_v23_genre_number.mp3", ["v2.3", "numeric genre"], 3,
         ["-t", "G", "-G", "17"], dict(title="G", genre="Rock"))
    make("e_v24_genre_number.mp3", ["v2.4", "numeric genre"], 4,
         ["-t", "G", "-G", "18"], dict(title="G", genre="Techno"))
    make("e_v23_recording_date.mp3", ["v2.3", "TYER and TDAT"], 3,
         ["-t", "Dated", "--recording-date", "2019-03-04"], dict(title="Dated", year="2019"))
    make("e_v24_recording_date.mp3", ["v2.4", "TDRC date"], 4,
         ["-t", "Dated", "--recording-date", "2019-03-04T10:20"],
         dict(title="Dated", year="2019"))
    make("e_v24_more_fields.mp3", ["v2.4", "composer, encoder, rights, language, link"], 4,
         ["-t", "More", "--composer", "Jürgen", "--text-frame", "TENC:Encoder X",
          "--text-frame", "TCOP:2001 Someone", "--text-frame", "TLAN:eng",
          "--user-url-frame", ":http://example.org/e"],
         dict(title="More", composer="Jürgen", encoder="Encoder X", rights="2001 Someone",
              language="eng", link="http://example.org/e"))
    make("e_v24_long_comment.mp3", ["v2.4", "long text"], 4,
         ["-t", "Long", "-c", LONG_COMMENT[:600]], dict(title="Long", comment=LONG_COMMENT[:600]))
    make("e_v23_track_total.mp3", ["v2.3", "track with total"], 3,
         ["-t", "T", "-n", "7", "-N", "11", "-a", "A"], dict(title="T", artist="A", track=7))


def by_id3v2(corpus):
    def make(name, features, args, expected):
        path = corpus.audio(name)
        done = subprocess.run(["id3v2", "-2"] + args + [path], capture_output=True,
                              env=UTF8_ENV, timeout=60)
        assert done.returncode == 0, (name, done.stderr)
        corpus.add(name, "id3v2", features, 3, expected)

    make("i_v23_basic.mp3", ["v2.3", "Latin-1", "numeric genre (17)"],
         ["-a", "The Artist", "-t", "Plain Song", "-A", "First Album", "-y", "2004", "-T",
          "7/12", "-g", "17", "-c", "Nice one"],
         dict(title="Plain Song", artist="The Artist", album="First Album", year="2004", track=7,
              genre="Rock", comment="Nice one"))
    make("i_v23_genre_80.mp3", ["v2.3", "numeric genre (80)"],
         ["-t", "Folk", "-g", "80"], dict(title="Folk", genre="Folk"))
    make("i_v23_more_fields.mp3", ["v2.3", "composer, encoder, rights, language"],
         ["-t", "More", "--TCOM", "Composer", "--TENC", "Encoder", "--TCOP", "2004 Label",
          "--TLAN", "eng"],
         dict(title="More", composer="Composer", encoder="Encoder", rights="2004 Label",
              language="eng"))
    make("i_v23_long_title.mp3", ["v2.3", "long text"],
         ["-t", "A long title " * 25, "-a", "A"],
         dict(title=("A long title " * 25).strip(), artist="A"))


def by_hand(corpus):
    audio_v1 = AUDIO + id3v1("Trailer Title", "Trailer Artist")
    basic3 = [frame(3, "TIT2", text(0, "Hand Title")), frame(3, "TPE1", text(0, "Hand Artist")),
              frame(3, "TALB", text(0, "Hand Album"))]
    basic = dict(title="Hand Title", artist="Hand Artist", album="Hand Album")

    # Extended headers.
    frames = b"".join(basic3)
    ext = struct.pack(">IHI", 6, 0, 64)
    corpus.hand("h_v23_extended.mp3", ["v2.3", "extended header"], 3,
                tag(3, basic3, flags=0x40, extended=ext) + AUDIO, basic)
    ext = struct.pack(">IHII", 10, 0x8000, 64, zlib.crc32(frames))
    corpus.hand("h_v23_extended_crc.mp3", ["v2.3", "extended header with CRC"], 3,
                tag(3, basic3, flags=0x40, extended=ext) + AUDIO, basic)
    basic4 = [frame(4, "TIT2", text(3, "Хэнд Title")), frame(4, "TPE1", text(0, "Hand Artist")),
              frame(4, "TALB", text(0, "Hand Album"))]
    basic_4 = dict(basic, title="Хэнд Title")
    frames4 = b"".join(basic4) + b"\x00" * 64
    crc = zlib.crc32(frames4)
    flag_data = b"\x05" + synchsafe(crc, 5) + b"\x01" + b"\x0c"
    ext = synchsafe(6 + len(flag_data)) + b"\x01\x30" + flag_data
    corpus.hand("h_v24_extended_crc_restrictions.mp3",
                ["v2.4", "extended header with CRC and restrictions"], 4,
                tag(4, basic4, flags=0x40, extended=ext) + AUDIO, basic_4)
    ext = synchsafe(7) + b"\x01\x40\x00"
    corpus.hand("h_v24_extended_update.mp3", ["v2.4", "extended header, update flag"], 4,
                tag(4, basic4, flags=0x40, extended=ext) + AUDIO, basic_4)

    # Whole-tag unsynchronisation (2.3 and 2.2).
    body = (frame(3, "TIT2", text(1, UNSYNC_TITLE)) + frame(3, "TPE1", text(0, "Ünsync ÿ"))
            + frame(3, "TALB", text(2 - 1, "\uffe0 album")))
    raw = unsynchronise(body)
    assert any(body[i] == 0xFF and body[i + 1] >= 0xE0 for i in range(len(body) - 1))
    corpus.hand("h_v23_unsync_utf16.mp3", ["v2.3", "whole-tag unsynchronisation", "UTF-16"], 3,
                header(3, 0x80, len(raw) + 32) + raw + b"\x00" * 32 + AUDIO,
                dict(title=UNSYNC_TITLE, artist="Ünsync ÿ", album="\uffe0 album"))
    # mutagen reads as many bytes after an extended header as the tag's size
    # gives, so it reads past the tag into the audio and then leaves the
    # unsynchronisation undone: only the built texts count here.
    ext = struct.pack(">IHI", 6, 0, 0)
    raw = unsynchronise(ext + body)
    corpus.hand("h_v23_unsync_extended.mp3",
                ["v2.3", "whole-tag unsynchronisation", "extended header"], 3,
                header(3, 0xC0, len(raw)) + raw + AUDIO,
                dict(title=UNSYNC_TITLE, artist="Ünsync ÿ", album="\uffe0 album"), mutagen=False)
    body = (frame(2, "TT2", text(1, UNSYNC_TITLE)) + frame(2, "TP1", text(0, "ÿÿÿ"))
            + frame(2, "TYE", text(0, "1997")))
    raw = unsynchronise(body)
    assert raw != body
    corpus.hand("h_v22_unsync.mp3", ["v2.2", "whole-tag unsynchronisation"], 2,
                header(2, 0x80, len(raw) + 16) + raw + b"\x00" * 16 + AUDIO,
                dict(title=UNSYNC_TITLE, artist="ÿÿÿ", year="1997"))

    # Frame unsynchronisation and data-length indicators (2.4).
    data = text(1, UNSYNC_TITLE)
    raw = unsynchronise(data)
    assert raw != data
    frames = [frame(4, "TIT2", synchsafe(len(data)) + raw, flags=b"\x00\x03"),
              frame(4, "TPE1", text(0, "Plain Artist"))]
    corpus.hand("h_v24_frame_unsync_dli.mp3",
                ["v2.4", "frame unsynchronisation", "data-length indicator"], 4,
                tag(4, frames) + AUDIO, dict(title=UNSYNC_TITLE, artist="Plain Artist"))
    data = text(1, "DLI title")
    frames = [frame(4, "TIT2", synchsafe(len(data)) + data, flags=b"\x00\x01"),
              frame(4, "TPE1", text(3, "Артист"), flags=b"\x00\x01")]
    frames[1] = frame(4, "TPE1", synchsafe(len(text(3, "Артист"))) + text(3, "Артист"),
                      flags=b"\x00\x01")
    corpus.hand("h_v24_dli.mp3", ["v2.4", "data-length indicator", "UTF-16"], 4,
                tag(4, frames) + AUDIO, dict(title="DLI title", artist="Артист"))

    # Compressed frames.
    data = text(1, "Compressed title " + CYRILLIC)
    frames = [frame(3, "TIT2", struct.pack(">I", len(data)) + zlib.compress(data),
                    flags=b"\x00\x80"), frame(3, "TPE1", text(0, "Plain Artist"))]
    corpus.hand("h_v23_zlib_title.mp3", ["v2.3", "zlib-compressed TIT2"], 3,
                tag(3, frames) + AUDIO,
                dict(title="Compressed title " + CYRILLIC, artist="Plain Artist"))
    data = comment(3, "Compressed comment, " + "long " * 60)
    frames = [frame(4, "TIT2", text(0, "Title")),
              frame(4, "COMM", synchsafe(len(data)) + zlib.compress(data), flags=b"\x00\x09")]
    corpus.hand("h_v24_zlib_comment.mp3", ["v2.4", "zlib-compressed COMM"], 4,
                tag(4, frames) + AUDIO,
                dict(title="Title", comment=("Compressed comment, " + "long " * 60).strip()))
    data = text(1, UNSYNC_TITLE)
    packed = zlib.compress(data)
    raw = unsynchronise(packed)
    frames = [frame(4, "TIT2", synchsafe(len(data)) + raw, flags=b"\x00\x0b")]
    corpus.hand("h_v24_zlib_unsync_dli.mp3",
                ["v2.4", "zlib-compressed", "frame unsynchronisation", "data-length indicator"],
                4, tag(4, frames) + AUDIO, dict(title=UNSYNC_TITLE))

    # Encrypted frames: kept, not shown (an ENCR frame registers the method).
    encr = b"mailto:keys@example.org\x00\x80" + b"key"
    frames = [frame(3, "ENCR", encr), frame(3, "TIT2", text(0, "Open Title")),
              frame(3, "TPE1", b"\x80" + bytes(range(40, 80)), flags=b"\x00\x40")]
    corpus.hand("h_v23_encrypted.mp3", ["v2.3", "encrypted frame"], 3, tag(3, frames) + AUDIO,
                dict(title="Open Title"))
    frames = [frame(4, "ENCR", encr), frame(4, "TIT2", text(0, "Open Title")),
              frame(4, "COMM", b"\x80" + bytes(range(40, 90)), flags=b"\x00\x04")]
    corpus.hand("h_v24_encrypted.mp3", ["v2.4", "encrypted frame"], 4, tag(4, frames) + AUDIO,
                dict(title="Open Title"))

    # A frame declaring more bytes than the tag holds: peers read it up to
    # the tag's end, never into the audio.
    frames = [frame(3, "TPE1", text(0, "Bounded Artist")),
              frame(3, "TIT2", text(0, "Cut"), size=400)]
    body = b"".join(frames)
    corpus.hand("h_v23_frame_past_tag.mp3", ["v2.3", "frame past the tag's end"], 3,
                header(3, 0, len(body)) + body + AUDIO, dict(artist="Bounded Artist", title="Cut"))
    frames = [frame(4, "TPE1", text(0, "Bounded Artist")),
              frame(4, "TALB", text(0, "Album"), size=300)]
    body = b"".join(frames)
    corpus.hand("h_v24_frame_past_tag.mp3", ["v2.4", "frame past the tag's end"], 4,
                header(4, 0, len(body)) + body + AUDIO + id3v1("X", "Y"),
                dict(artist="Bounded Artist", album="Album"))

    # 2.4 tags with plain frame sizes, as some encoders write: a title of 129
    # bytes (its last size byte is no sync-safe digit) and of 256 (read as
    # 128 sync-safe), an artist of 300 (172).
    artist = "Plain Artist " + "x" * 286
    for size, name in ((129, "h_v24_plain_sizes_129.mp3"), (256, "h_v24_plain_sizes_256.mp3")):
        title = "P" * (size - 1)
        frames = [frame(4, "TIT2", text(0, title), plain=True),
                  frame(4, "TPE1", text(0, artist), plain=True),
                  frame(4, "TALB", text(0, "Plain Album"), plain=True)]
        assert frames[0] != frame(4, "TIT2", text(0, title)) and len(frames[1]) == 310
        corpus.hand(name, ["v2.4", "plain frame sizes"], 4, tag(4, frames) + AUDIO,
                    dict(title=title, artist=artist, album="Plain Album"))

    # A 2.4 tag appended at the end with its footer (mutagen reads tags at
    # the start only).
    frames = [frame(4, "TIT2", text(3, "Appended Title Ω")),
              frame(4, "TPE1", text(0, "Appended Artist")), frame(4, "TCON", text(0, "17"))]
    body = b"".join(frames)
    appended = header(4, 0x10, len(body)) + body + footer(4, 0x10, len(body))
    corpus.hand("h_v24_appended_footer_v1.mp3", ["v2.4", "appended tag with footer", "ID3v1"],
                4, AUDIO + appended + id3v1("Trailer Title", "Trailer Artist"),
                dict(title="Appended Title Ω", artist="Appended Artist", genre="Rock"),
                mutagen=False)
    corpus.hand("h_v24_appended_footer.mp3", ["v2.4", "appended tag with footer"], 4,
                AUDIO + appended, dict(title="Appended Title Ω", artist="Appended Artist",
                                       genre="Rock"), mutagen=False)

    # 2.2 tags.
    frames = [frame(2, "TT2", text(0, "Old Title")), frame(2, "TP1", text(0, "Old Artist")),
              frame(2, "TAL", text(1, "Альбом")), frame(2, "TRK", text(0, "7/9")),
              frame(2, "TYE", text(0, "1987")), frame(2, "TCO", text(0, "(8)Jazz")),
              frame(2, "COM", comment(0, "The text")), frame(2, "TCM", text(0, "Comp")),
              frame(2, "TEN", text(0, "Enc")), frame(2, "TCR", text(0, "Rights")),
              frame(2, "WXX", link("http://example.org/22"))]
    corpus.hand("h_v22_fields.mp3", ["v2.2"], 2, tag(2, frames) + audio_v1,
                dict(title="Old Title", artist="Old Artist", album="Альбом", track=7,
                     year="1987", genre="Jazz", comment="The text", composer="Comp",
                     encoder="Enc", rights="Rights", link="http://example.org/22"))
    frames = [frame(2, "TT2", text(0, "Reissue")), frame(2, "TOR", text(0, "1968"))]
    corpus.hand("h_v22_original_year.mp3", ["v2.2", "original release year TOR"], 2,
                tag(2, frames) + AUDIO, dict(title="Reissue", year="1968"))
    frames = [frame(2, "TT2", text(1, JAPANESE)), frame(2, "TCO", text(0, "(RX)"))]
    corpus.hand("h_v22_utf16_remix.mp3", ["v2.2", "UTF-16", "genre (RX)"], 2,
                tag(2, frames) + AUDIO, dict(title=JAPANESE, genre="Remix"))

    # Numeric genres as taggers store them.
    for version, value, shown, name in (
            (3, "(17)", "Rock", "h_v23_genre_paren17.mp3"),
            (4, "17", "Rock", "h_v24_genre_17.mp3"),
            (3, "(17)Rock", "Rock", "h_v23_genre_paren17rock.mp3"),
            (3, "(RX)", "Remix", "h_v23_genre_rx.mp3"),
            (4, "(CR)", "Cover", "h_v24_genre_cr.mp3"),
            (3, "(17)(18)", "Rock / Techno", "h_v23_genre_17_18.mp3"),
            (2, "(17)", "Rock", "h_v22_genre_paren17.mp3"),
            (4, "(0)", "Blues", "h_v24_genre_paren0.mp3")):
        frames = [frame(version, "TT2" if version == 2 else "TIT2", text(0, "Genre")),
                  frame(version, "TCO" if version == 2 else "TCON", text(0, value))]
        corpus.hand(name, ["v2.%d" % version, "numeric genre " + value], version,
                    tag(version, frames) + AUDIO, dict(title="Genre", genre=shown))

    # Two TIT2 frames: mutagen joins their values, the 16-field reader keeps
    # the later one.
    frames = [frame(3, "TIT2", text(0, "First Title")), frame(3, "TPE1", text(0, "Artist")),
              frame(3, "TIT2", text(0, "Second Title"))]
    corpus.hand("h_v23_two_titles.mp3", ["v2.3", "two TIT2 frames"], 3, tag(3, frames) + AUDIO,
                dict(title="First Title / Second Title", artist="Artist"),
                ours=dict(title=["Second Title",
                                 "a later frame of the same kind replaces an earlier one"]))

    # Several values of a 2.4 frame, UTF-16 each with its byte-order mark.
    frames = [frame(4, "TPE1", text(1, "Anna", "Борис", "三")), frame(4, "TIT2", text(0, "Trio")),
              frame(4, "TCON", text(0, "Rock", "(CR)"))]
    corpus.hand("h_v24_several_values_utf16.mp3", ["v2.4", "several values", "UTF-16"], 4,
                tag(4, frames) + AUDIO,
                dict(title="Trio", artist="Anna / Борис / 三", genre="Rock / Cover"))


def more_by_hand(corpus):
    # The whole 2.4 tag marked unsynchronised: every frame is.
    data = text(1, UNSYNC_TITLE)
    raw = unsynchronise(data)
    frames = [frame(4, "TIT2", raw, flags=b"\x00\x02"), frame(4, "TPE1", text(0, "Artist"))]
    corpus.hand("h_v24_header_unsync.mp3", ["v2.4", "whole-tag unsynchronisation"], 4,
                tag(4, frames, flags=0x80) + AUDIO, dict(title=UNSYNC_TITLE, artist="Artist"))
    # Grouped frames: a group byte before the data (2.4) or after the header
    # (2.3). mutagen takes the group byte for the encoding and drops the
    # frame: only the built texts count.
    frames = [frame(4, "TIT2", b"\x07" + text(3, "Grouped Ω"), flags=b"\x00\x40"),
              frame(4, "TPE1", text(0, "Artist"))]
    corpus.hand("h_v24_grouped.mp3", ["v2.4", "grouping identity"], 4, tag(4, frames) + AUDIO,
                dict(title="Grouped Ω", artist="Artist"), mutagen=False)
    frames = [frame(3, "TIT2", b"\x07" + text(0, "Grouped"), flags=b"\x00\x20"),
              frame(3, "TPE1", text(0, "Artist"))]
    corpus.hand("h_v23_grouped.mp3", ["v2.3", "grouping identity"], 3, tag(3, frames) + AUDIO,
                dict(title="Grouped", artist="Artist"), mutagen=False)
    # The comment without a description beside one with a description after
    # it, as a well-known player leaves its volume data: peers and our writer
    # take the plain one as the comment.
    frames = [frame(3, "TIT2", text(0, "Two Comments")),
              frame(3, "COMM", comment(0, "The plain comment")),
              frame(3, "COMM", comment(0, " 00000A2B 00000B3C", desc="iTunNORM"))]
    corpus.hand("h_v23_described_comment_after.mp3",
                ["v2.3", "a described comment after the plain one"], 3, tag(3, frames) + AUDIO,
                dict(title="Two Comments", comment="The plain comment"))


def build(folder):
    os.makedirs(folder, exist_ok=True)
    corpus = Corpus(folder)
    by_mutagen(corpus)
    by_eyed3(corpus)
    by_id3v2(corpus)
    by_hand(corpus)
    more_by_hand(corpus)
    corpus.save()
    return corpus.records


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: id3v2_corpus.py FOLDER")
    records = build(sys.argv[1])
    print("%d files in %s" % (len(records), sys.argv[1]))
