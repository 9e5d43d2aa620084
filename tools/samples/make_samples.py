#!/usr/bin/env python3
"""Writes a handful of small sample MP3 files (MPEG frames of silence plus
tags) for trying the program by hand: one of each tag layout it reads.

    make_samples.py [FOLDER]        write the files (default: samples/ at the
                                    repository root)
    make_samples.py --check [FOLDER]  exit 1 unless the files there are
                                    exactly what would be written

Every run writes the same bytes. The audio is silence; the tags are made
up, except the names a few files carry to try Cyrillic, Japanese and
accented text. File names are UTF-8, as Linux and git keep them.
"""

import pathlib
import sys

FRAME_SIZE = 417  # MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding


def silence(frames):
    """Frames of silence; each carries its index in its last byte so that
    the audio bytes differ from frame to frame."""
    out = bytearray()
    for i in range(frames):
        frame = bytearray(FRAME_SIZE)
        frame[0:4] = b"\xFF\xFB\x90\x44"
        frame[-1] = i + 1
        out += frame
    return bytes(out)


def latin1(text):
    return text.encode("latin-1")


def sync_safe(value):
    return bytes((value >> shift) & 0x7F for shift in (21, 14, 7, 0))


def id3v1(title, artist, album, year, comment, genre, track=None, pad=b" ",
          codec="latin-1"):
    """A 128-byte trailer, its texts in codec (a single-byte code page).
    With a track number the comment is cut to 28 bytes, a NUL and the track
    byte follow (ID3v1.1)."""

    def field(text, width):
        data = text.encode(codec)[:width]
        return data + pad * (width - len(data))

    body = field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
    if track is None:
        body += field(comment, 30)
    else:
        body += field(comment, 28) + b"\x00" + bytes([track])
    return b"TAG" + body + bytes([genre])


def encoded(text, encoding):
    """The encoding byte and the text: 0 Latin-1, 1 UTF-16 with a byte-order
    mark (little-endian, as most taggers write it), 3 UTF-8."""
    if encoding == 0:
        return b"\x00" + latin1(text)
    if encoding == 1:
        return b"\x01" + b"\xFF\xFE" + text.encode("utf-16-le")
    if encoding == 3:
        return b"\x03" + text.encode("utf-8")
    raise ValueError(encoding)


def text_frame_data(text, encoding):
    return encoded(text, encoding)


def comment_frame_data(text, encoding):
    """Encoding, language, an empty description and the text."""
    data = encoded(text, encoding)
    empty = b"\xFF\xFE\x00\x00" if encoding == 1 else b"\x00"
    return data[:1] + b"eng" + empty + data[1:]


def frame(version, frame_id, data):
    if version == 2:
        return frame_id.encode() + len(data).to_bytes(3, "big") + data
    size = sync_safe(len(data)) if version == 4 else len(data).to_bytes(4, "big")
    return frame_id.encode() + size + b"\x00\x00" + data


def id3v2(version, frames, padding=0):
    body = b"".join(frames) + bytes(padding)
    return b"ID3" + bytes([version, 0, 0]) + sync_safe(len(body)) + body


def v23_tag(title, artist, album, track, year, genre, comment, padding=256,
            encoding=0):
    return id3v2(3, [
        frame(3, "TIT2", text_frame_data(title, encoding)),
        frame(3, "TPE1", text_frame_data(artist, encoding)),
        frame(3, "TALB", text_frame_data(album, encoding)),
        frame(3, "TRCK", text_frame_data(track, encoding)),
        frame(3, "TYER", text_frame_data(year, encoding)),
        frame(3, "TCON", text_frame_data(genre, encoding)),
        frame(3, "COMM", comment_frame_data(comment, encoding)),
    ], padding)


def samples():
    """The files, as (path below the folder, bytes)."""
    yield "01 The Lantern Mice - Copper Tide.mp3", silence(6) + id3v1(
        "Copper Tide", "The Lantern Mice", "Small Hours", "1998",
        "only an ID3v1 tag", genre=17)

    # Both tags, the ID3v2 texts longer than the 30 bytes ID3v1 holds.
    yield "02 Odessa Vantree - Harbour Lights.mp3", v23_tag(
        "Harbour Lights (Extended Evening Version)", "Odessa Vantree", "Lighthouse Songs",
        "2/12", "2004", "(8)Jazz", "ID3v2.3 and ID3v1") + silence(6) + id3v1(
        "Harbour Lights (Extended Even", "Odessa Vantree", "Lighthouse Songs", "2004",
        "ID3v2.3 and ID3v1", genre=8, track=2)

    # Texts beyond ASCII that the ANSI code page holds.
    yield "03 Brassmoth - Noerdlicht.mp3", id3v2(4, [
        frame(4, "TIT2", text_frame_data("Nördlicht über Café Søren", 3)),
        frame(4, "TPE1", text_frame_data("Brassmoth", 3)),
        frame(4, "TALB", text_frame_data("Grüne Kästen", 3)),
        frame(4, "TRCK", text_frame_data("3", 3)),
        frame(4, "TDRC", text_frame_data("2011-05-14", 3)),
        frame(4, "TCON", text_frame_data("Ambient", 3)),
        frame(4, "COMM", comment_frame_data("ID3v2.4 in UTF-8", 3)),
    ], padding=128) + silence(6)

    yield "04 Nine Coral Street - Old Format.mp3", id3v2(2, [
        frame(2, "TT2", text_frame_data("Old Format", 0)),
        frame(2, "TP1", text_frame_data("Nine Coral Street", 0)),
        frame(2, "TAL", text_frame_data("Three Letter Frames", 0)),
        frame(2, "TRK", text_frame_data("4", 0)),
        frame(2, "TYE", text_frame_data("1999", 0)),
        frame(2, "TCO", text_frame_data("(13)", 0)),
        frame(2, "COM", comment_frame_data("ID3v2.2", 0)),
    ]) + silence(6)

    yield "05 Untitled.mp3", silence(6)

    yield "Live/06 Juniper Okafor - Night Ferry.mp3", v23_tag(
        "Night Ferry (Live)", "Juniper Okafor", "Live at the Pier", "6", "2016", "Folk",
        "a file in a subfolder") + silence(6)

    # NUL padding, as many other taggers write it, and a track number.
    yield "07 Paper Satellites - Static Orchard.mp3", silence(6) + id3v1(
        "Static Orchard", "Paper Satellites", "Signals", "2007", "NUL-padded ID3v1.1",
        genre=52, track=7, pad=b"\x00")

    # Hidden entries: Wine counts names that begin with "." as hidden (on
    # Windows, give them the hidden attribute). "Add directory" takes the
    # hidden file and does not enter the hidden folder.
    yield ".08 Hidden Track - Under The Floor.mp3", silence(6) + id3v1(
        "Under The Floor", "Hidden Track", "Hidden Things", "2019", "a hidden file", genre=1)
    yield ".Hidden folder/09 Nobody Sees - Unlisted.mp3", silence(6) + id3v1(
        "Unlisted", "Nobody Sees", "Hidden Things", "2019", "in a hidden folder", genre=1)

    # Names and texts beyond the western code page: Cyrillic and Japanese
    # names with their titles in UTF-16, and accented Latin ones.
    yield "10 Кино - Группа крови.mp3", v23_tag(
        "Группа крови", "Кино", "Звёзды", "10", "2005", "Rock",
        "ID3v2.3 in UTF-16", encoding=1, padding=64) + silence(6)

    yield "11 日本語.mp3", id3v2(4, [
        frame(4, "TIT2", text_frame_data("日本語の歌", 1)),
        frame(4, "TPE1", text_frame_data("夜明けの猫", 1)),
        frame(4, "TALB", text_frame_data("見本の盤", 1)),
        frame(4, "TRCK", text_frame_data("11", 1)),
        frame(4, "TDRC", text_frame_data("2020", 1)),
        frame(4, "COMM", comment_frame_data("ID3v2.4 in UTF-16", 1)),
    ], padding=64) + silence(6)

    yield "12 Björk - Jóga.mp3", v23_tag(
        "Jóga", "Björk", "Sumarnótt á Ísafirði", "12", "2021", "Electronic",
        "ID3v2.3 in ISO-8859-1", padding=64) + silence(6) + id3v1(
        "Jóga", "Björk", "Sumarnótt á Ísafirði", "2021", "ID3v1 in ISO-8859-1", genre=52,
        track=12)

    # An ID3v1 tag from a Russian system: its texts are Windows-1251 bytes,
    # shown right once the tag code page is 1251.
    yield "13 Polar Hedgehog - North Wind.mp3", silence(6) + id3v1(
        "Северный ветер", "Полярный ёж", "Тундра", "2003", "ID3v1 in cp1251",
        genre=13, track=13, codec="cp1251")


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = pathlib.Path(__file__).resolve().parents[2]
    folder = pathlib.Path(args[0]) if args else root / "samples"
    differing = []
    for name, data in samples():
        path = folder / name
        if check:
            if not path.is_file() or path.read_bytes() != data:
                differing.append(name)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"{path} ({len(data)} bytes)")
    if differing:
        print("differs from what make_samples.py writes: " + ", ".join(differing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
