#!/usr/bin/env python3
"""mutagen_write_bench.py FOLDER [--repeat R]: the mutagen reference for the
ID3v2 write benchmark (run by run.sh with Debian's python3 and its
python3-mutagen). Writes the batch writer's change into every corpus file
below FOLDER: title and genre "Rock" into the ID3v2 tag (made where there is
none) and an ID3v1 tag made from it, the version kept (2.3 stays 2.3, 2.4
stays 2.4, a new tag 2.3). The same series as ours and TagLib's, with the
titles of corpus.h: a first run, R runs in place, runs that grow the tag
(at most two).
Counts mutagen's calls on its file objects (open, read, write, seek, tell,
truncate, ...) per file. It writes into the files for good: run.sh gives it
a copy of the corpus of its own. Lines beginning with "@" carry the figures
for run.sh.
"""
import os
import sys
import time

import mutagen._util
from mutagen.id3 import ID3, ID3NoHeaderError, TCON, TIT2

# corpus.h's kinds, by the end of the file name.
KINDS = [("v23-picture-first", "v2.3 picture first"), ("v23-picture-last", "v2.3 picture last"),
         ("v24-utf8", "v2.4 UTF-8"), ("v23-utf16", "v2.3 UTF-16"), ("v1-only", "ID3v1 only"),
         ("untagged", "no tag")]
IN_PLACE_TITLE = 40
GROWTH_RUNS = 2


def title_of(first, length):
    """corpus.h's Id3v2WriteTitle."""
    title = first
    while len(title) < length:
        title += " written by the batch writer"
    return title[:length]


def growth_title(run):
    return 1500 + 2500 * run


class Counts:
    calls = {}

    @classmethod
    def add(cls, name):
        cls.calls[name] = cls.calls.get(name, 0) + 1

    @classmethod
    def total(cls):
        return sum(cls.calls.values())


class CountedFile:
    """A file object that counts the calls made on it."""
    COUNTED = {"read", "write", "seek", "tell", "truncate", "flush", "readinto"}

    def __init__(self, inner):
        self._inner = inner
        Counts.add("open")

    def __getattr__(self, name):
        value = getattr(self._inner, name)
        if name in self.COUNTED:
            def counted(*args, **kwargs):
                Counts.add(name)
                return value(*args, **kwargs)
            return counted
        return value

    def close(self):
        Counts.add("close")
        self._inner.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __iter__(self):
        return iter(self._inner)


# mutagen opens its files through the name open in its _util module.
_real_open = open
mutagen._util.open = lambda *args, **kwargs: CountedFile(_real_open(*args, **kwargs))


def corpus_list(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            for kind, (suffix, _) in enumerate(KINDS):
                if name.endswith("-" + suffix + ".mp3"):
                    files.append((os.path.join(folder, name), kind))
    files.sort()
    return files


def write_all(files, title):
    seconds = [0.0] * len(KINDS)
    counts = [0] * len(KINDS)
    numbers = [0] * len(KINDS)
    begin = time.perf_counter()
    for path, kind in files:
        start = time.perf_counter()
        before = Counts.total()
        try:
            tag = ID3(path)
            version = 4 if tag.version[1] == 4 else 3
        except ID3NoHeaderError:
            tag, version = ID3(), 3
        tag.setall("TIT2", [TIT2(encoding=3, text=title)])
        tag.setall("TCON", [TCON(encoding=3, text="Rock")])
        tag.save(path, v1=2, v2_version=version)
        seconds[kind] += time.perf_counter() - start
        counts[kind] += Counts.total() - before
        numbers[kind] += 1
    return time.perf_counter() - begin, seconds, counts, numbers


def best(runs):
    whole = min(r[0] for r in runs)
    seconds = [min(r[1][k] for r in runs) for k in range(len(KINDS))]
    return whole, seconds, runs[0][2], runs[0][3]


def report(name, label, run):
    _, seconds, counts, numbers = run
    print("  " + label)
    print("    %-20s %8s | file calls per file" % ("kind", "files/s"))
    for k, (_, kind_label) in enumerate(KINDS):
        rate = numbers[k] / seconds[k] if seconds[k] else 0
        print("    %-20s %8.0f | %6.2f" % (kind_label, rate, counts[k] / max(numbers[k], 1)))
        print("@id3v2write mutagen_%s_kind%d_files_per_s %.1f" % (name, k, rate))
    n, s = sum(numbers), sum(seconds)
    print("    %-20s %8.0f | %6.2f" % ("all", n / s if s else 0, sum(counts) / max(n, 1)))
    print("@id3v2write mutagen_%s_files_per_s %.1f" % (name, n / s if s else 0))
    print("@id3v2write mutagen_%s_calls_per_file %.3f" % (name, sum(counts) / max(n, 1)))


def main():
    if len(sys.argv) < 2:
        print("usage: mutagen_write_bench.py FOLDER [--repeat R]", file=sys.stderr)
        return 2
    repeat = 5
    if "--repeat" in sys.argv:
        repeat = max(1, int(sys.argv[sys.argv.index("--repeat") + 1]))
    files = corpus_list(sys.argv[1])
    if not files:
        print("mutagen_write_bench: no corpus files below " + sys.argv[1], file=sys.stderr)
        return 1
    first = write_all(files, title_of("A", IN_PLACE_TITLE))
    in_place = [write_all(files, title_of("A" if i % 2 else "B", IN_PLACE_TITLE))
                for i in range(repeat)]
    growth = [write_all(files, title_of("G", growth_title(i)))
              for i in range(min(repeat, GROWTH_RUNS))]
    import mutagen
    print("mutagen %s, native, writing ID3v2 (title, genre) and ID3v1 from it, %d files"
          % (mutagen.version_string, len(files)))
    print("  (file calls: open, read, write, seek, tell, truncate, flush, close)")
    report("first", "first run", first)
    report("inplace", "in place, best of the runs", best(in_place))
    report("growth", "growth, best of the runs", best(growth))
    return 0


if __name__ == "__main__":
    sys.exit(main())
