#!/usr/bin/env python3
"""Our ID3v2 reader against mutagen over a corpus of tagged files.

Usage: id3v2_corpus_test.py TAGDUMP_EXE. Builds the corpus of id3v2_corpus.py
(files tagged by mutagen, eyeD3 and id3v2, and files built here byte by byte
for each tag layout) in a scratch folder, runs tagdump.exe under Wine over all
of them at once, and compares every field of its "id3v2" record:

 - with mutagen's reading of the file, for every file whose features mutagen
   reads, on every field mutagen gives (an empty one too); and, so that a
   wrong corpus cannot pass, mutagen's reading with the texts the file was
   built with;
 - with the texts the file was built with where mutagen does not read the
   feature (a tag appended at the end of the file).

How mutagen's frames become tagdump's fields (our reading rules):
 - title TIT2, artist TPE1, album TALB, each falling back to TIT1, TOPE and
   TOAL when it is empty; year TYER, else the first four characters of TDRC,
   else of the original release's TORY or TDOR (read untranslated, so a 2.3
   tag's TYER, TDAT and TIME stay apart, and 2.2's TOR is TORY); track
   the number before "/" of TRCK (0 without one); genre the names of TCON
   (mutagen's TCON.genres: "(17)", "17" and "(17)Rock" are "Rock", "(RX)"
   "Remix", "(CR)" "Cover"); comment the COMM without a description; composer
   TCOM, encoder TENC, rights TCOP, language TLAN, link WXXX's address.
 - Several values of a frame (2.4's NUL-separated ones, or mutagen's join of
   two frames of one kind) are joined with " / ".
 - Blanks and control characters at both ends are not part of a field.
Known differences are not skipped: the corpus gives such a file its own
expectation for our reader with the reason (two TIT2 frames: mutagen joins
them, our reader keeps the later one), and mutagen is still held to its own.

On failure it lists every differing field, file by file: ours, then theirs
(and whose: mutagen's, the built text, or the distinct expectation and its
reason); of a long text, both lengths and where the texts part.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

from mutagen.id3 import ID3, ID3NoHeaderError

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import id3v2_corpus  # noqa: E402

TAGDUMP = None
WINE = "/usr/lib/wine/wine64"
SEPARATOR = id3v2_corpus.SEPARATOR
FIELDS = ["title", "artist", "album", "track", "year", "genre", "comment", "composer",
          "encoder", "rights", "language", "link"]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def trimmed(text):
    """Without blanks and control characters (codes 0 to 32) at both ends."""
    start, end = 0, len(text)
    while start < end and ord(text[start]) <= 32:
        start += 1
    while end > start and ord(text[end - 1]) <= 32:
        end -= 1
    return text[start:end]


def joined(values):
    return trimmed(SEPARATOR.join(str(v) for v in values))


def mutagen_fields(path):
    """The fields as mutagen reads the file, in tagdump's names; None when
    mutagen finds no tag."""
    try:
        tag = ID3(path, translate=False, load_v1=False)
    except ID3NoHeaderError:
        return None

    def texts(frame_id):
        return joined([v for f in tag.getall(frame_id) for v in f.text])

    fields = {}
    fields["version"] = tag.version[1]
    for field, frame_id, fallback in (("title", "TIT2", "TIT1"), ("artist", "TPE1", "TOPE"),
                                      ("album", "TALB", "TOAL")):
        fields[field] = texts(frame_id) or texts(fallback)
    year = texts("TYER")
    for frame_id in ("TDRC", "TORY", "TDOR"):
        if not year:
            times = [str(t) for f in tag.getall(frame_id) for t in f.text]
            year = trimmed(times[0][:4]) if times else ""
    fields["year"] = year
    track = texts("TRCK").split("/")[0].strip()
    fields["track"] = int(track) if track.isdigit() else 0
    fields["genre"] = joined([g for f in tag.getall("TCON") for g in f.genres])
    fields["comment"] = joined([v for f in tag.getall("COMM") if f.desc == "" for v in f.text])
    fields["composer"] = texts("TCOM")
    fields["encoder"] = texts("TENC")
    fields["rights"] = texts("TCOP")
    fields["language"] = texts("TLAN")
    links = [f.url for f in tag.getall("WXXX")]
    fields["link"] = trimmed(links[-1]) if links else ""
    return fields


def run_tagdump(paths):
    """tagdump's record of each file, by path."""
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([WINE, TAGDUMP] + [windows_path(p) for p in paths],
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                              timeout=240)
        out.seek(0)
        lines = [json.loads(line) for line in out.read().decode("utf-8").splitlines()
                 if line.strip()]
    assert done.returncode == 0, done.returncode
    records = lines[1:]
    assert len(records) == len(paths), (len(records), len(paths))
    return dict(zip(paths, records))


def short(value, width=60):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= width else text[:width - 12] + "..." + text[-9:]


def difference(ours, theirs):
    """Ours and theirs for the report; of long texts, their lengths and
    where they part."""
    if isinstance(ours, str) and isinstance(theirs, str) and max(len(ours), len(theirs)) > 50:
        at = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b),
                  min(len(ours), len(theirs)))
        return ("%d characters, from character %d: %s" % (len(ours), at, short(ours[at:], 30)),
                "%d characters, from character %d: %s" % (len(theirs), at,
                                                          short(theirs[at:], 30)))
    return short(ours), short(theirs)


class CorpusAgainstMutagen(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.records = id3v2_corpus.build(cls.dir.name)
        cls.paths = {r["name"]: os.path.join(cls.dir.name, r["name"]) for r in cls.records}
        cls.ours = run_tagdump(list(cls.paths.values()))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    @staticmethod
    def built_with(record):
        expected = {f: (0 if f == "track" else "") for f in FIELDS}
        expected.update(record["expected"])
        return expected

    def test_the_corpus_covers_every_tool_and_feature(self):
        tools = {r["tool"] for r in self.records}
        self.assertEqual(tools, {"mutagen", "eyeD3", "id3v2", "hand"})
        self.assertGreaterEqual(len(self.records), 50)
        features = " | ".join(f for r in self.records for f in r["features"])
        for feature in ("extended header with CRC", "extended header, update flag",
                        "whole-tag unsynchronisation", "frame unsynchronisation",
                        "data-length indicator", "zlib-compressed TIT2", "zlib-compressed COMM",
                        "encrypted frame", "frame past the tag's end", "plain frame sizes",
                        "appended tag with footer", "v2.2", "several values", "long text",
                        "numeric genre (17)", "numeric genre 17", "numeric genre (17)Rock",
                        "genre (RX)", "genre (CR)", "numeric genres (17)(18)", "TDAT and TIME"):
            self.assertIn(feature, features)

    def test_mutagen_reads_what_the_files_were_built_with(self):
        """The corpus itself: where mutagen reads a file, it reads the texts
        recorded for it; where it is said not to, it does not."""
        wrong = []
        for record in self.records:
            theirs = mutagen_fields(self.paths[record["name"]])
            if not record["mutagen"]:
                # Said to be beyond mutagen: it must not read the texts (else
                # the record should let it count).
                fields = self.built_with(record)
                if theirs is not None and all(theirs[f] == fields[f] for f in FIELDS):
                    wrong.append((record["name"], "mutagen", "not to read the texts", "reads them"))
                continue
            if theirs is None:
                wrong.append((record["name"], "tag", "a tag", "none"))
                continue
            if theirs["version"] != record["version"]:
                wrong.append((record["name"], "version", record["version"], theirs["version"]))
            for field, value in self.built_with(record).items():
                if theirs[field] != value:
                    wrong.append((record["name"], field, value, theirs[field]))
        self.assertEqual(wrong, [], "\n" + "\n".join(
            "%s  %s: built %s, mutagen %s" % (n, f, short(a), short(b)) for n, f, a, b in wrong))

    def test_tagdump_agrees_with_mutagen_and_the_built_texts(self):
        diffs = []
        for record in self.records:
            name = record["name"]
            ours = self.ours[self.paths[name]]
            v2 = ours["id3v2"]
            if "error" in ours:
                diffs.append((name, "error", short(ours["error"]), "none"))
            theirs, source = mutagen_fields(self.paths[name]), "mutagen"
            if theirs is None or not record["mutagen"]:
                theirs, source = self.built_with(record), "built"
            if (v2["present"], v2["version"]) != (True, record["version"]):
                diffs.append((name, "version", "present %s, %d" % (v2["present"], v2["version"]),
                              "present, %d (%s)" % (record["version"], source)))
            for field in FIELDS:
                expected, why = theirs[field], source
                if field in record["ours"]:
                    expected, reason = record["ours"][field]
                    why = "ours: " + reason
                if v2[field] != expected:
                    ours_text, theirs_text = difference(v2[field], expected)
                    diffs.append((name, field, ours_text, "%s (%s)" % (theirs_text, why)))
            # The list's row takes the ID3v2 title and artist where there are
            # any; loading may keep only the beginning of a long text (the
            # first 250 bytes of its frame), never cut inside a character.
            for field in ("title", "artist"):
                row, whole = ours["row"][field], v2[field]
                if not whole or row == whole:
                    continue
                longer = max(len(whole.encode("utf-8")), len(whole.encode("utf-16"))) > 240
                if longer and whole.startswith(row) and len(row) >= 60:
                    continue
                row_text, whole_text = difference(row, whole)
                diffs.append((name, "row " + field, row_text, whole_text + " (the record's)"))
        report = "\n".join("%-40s %-9s ours   %s\n%51s theirs %s" % (n, f, a, "", b)
                           for n, f, a, b in diffs)
        if diffs:
            print("\n%d differences in %d of %d files:\n%s" % (
                len(diffs), len({d[0] for d in diffs}), len(self.records), report),
                file=sys.stderr)
        self.assertEqual(len(diffs), 0, "fields differ (listed above)")


if __name__ == "__main__":
    TAGDUMP = sys.argv.pop(1)
    done = unittest.main(verbosity=2, exit=False)
    sys.exit(0 if done.result.wasSuccessful() else 1)
