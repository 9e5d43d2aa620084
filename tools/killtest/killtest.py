#!/usr/bin/env python3
"""Kills tagwrite.exe (kill -9) at many moments of a tag write and checks what is left.

Usage: killtest.py TAGWRITE_EXE [--short] [--kills N] [--work DIR]

Three writes, each started again and again on a fresh copy of its files and
killed at moments spread over its run:
 - growing: a file of 300 MB (--short: 4 MB) with a small tag gets a comment
   of 3000 characters, so that the tag grows and the audio moves toward the
   end of the file;
 - in place: a file whose tag holds a 200 MB picture (--short: 3 MB) and
   padding gets a new title, which fits;
 - batch: 40 files of 1 MB (--short: 10), each with a small tag, get the
   comment in one run of tagwrite, which writes them as the Tag writer does,
   all their records in one shared record file.
After each kill the recovery runs (tagwrite --recover, as the program does
when it starts); then each file's hash must be that of its old or of its new
content, the music folder must hold the files alone and the recovery folder
no record. The moments are spread over one and a half times the time a write
that is not killed takes (its start under Wine included). Prints one line per kill and a
summary per write; exits 1 when any file is mixed or anything is left over.
The records go to a folder of the run's own (--recovery-folder), so that no
other program of the Wine prefix resolves them first.
"""
import argparse
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"


def win(path):
    return "Z:" + path.replace("/", "\\")


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def frame(fid, data):
    return fid + len(data).to_bytes(4, "big") + b"\0\0" + data


def tag(frames, padding):
    return b"ID3\x03\0\0" + syncsafe(len(frames) + padding) + frames + b"\0" * padding


def audio(size):
    # Bytes that differ along the file, so that a shifted copy cannot pass.
    block = bytes((i * 7 + i // 251) & 0xFF for i in range(1 << 16))
    out = bytearray()
    n = 0
    while len(out) < size:
        out += n.to_bytes(4, "big") + block[4:]
        n += 1
    return bytes(out[:size])


def make_file(path, head, audio_size):
    with open(path, "wb") as f:
        f.write(head)
        f.write(audio(audio_size))
        f.write(b"TAG" + b"v1 title".ljust(30) + b" " * 94 + b"\x11")


def sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def tagwrite(exe, records, *args):
    return [WINE, exe, "--recovery-folder", win(records), *args]


def run_case(exe, work, name, head, audio_size, edit, kills, files=1):
    music = os.path.join(work, name)
    records = os.path.join(work, name + "-records")
    os.makedirs(music)
    original = os.path.join(work, name + ".orig")
    make_file(original, head, audio_size)
    names = ["song.mp3"] if files == 1 else [f"song{i:03d}.mp3" for i in range(files)]
    targets = [os.path.join(music, n) for n in names]
    old_hash = sha(original)

    def copy_originals():
        for target in targets:
            shutil.copyfile(original, target)

    command = tagwrite(exe, records, *[win(t) for t in targets], *edit)
    # Writes that are not killed: the new file's hash and how long a write
    # takes (the second, once the system has the files in its cache).
    for _ in range(2):
        copy_originals()
        start = time.monotonic()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        duration = time.monotonic() - start
    new_hash = sha(targets[0])
    assert new_hash != old_hash
    assert all(sha(t) == new_hash for t in targets)
    print(f"[{name}] {files} x {os.path.getsize(original) / 1e6:.0f} MB, a whole write takes "
          f"{duration:.2f} s", flush=True)

    counts = {"old": 0, "new": 0, "mixed": 0}
    stray = 0
    restored = 0
    for k in range(kills):
        copy_originals()
        # A killed write runs on a copy made just before (its pages still
        # being written out), which slows it: the moments reach past the
        # time a write took alone.
        delay = 1.5 * duration * (k + 0.5) / kills
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL)
        time.sleep(delay)
        killed = proc.poll() is None
        if killed:
            os.kill(proc.pid, signal.SIGKILL)
        proc.wait()
        left_records = sorted(os.listdir(records)) if os.path.isdir(records) else []
        out = subprocess.run(tagwrite(exe, records, "--recover"), check=True,
                             capture_output=True, stdin=subprocess.DEVNULL).stdout.decode()
        restored += out.count('"restored"')
        states = ["old" if h == old_hash else "new" if h == new_hash else "mixed"
                  for h in map(sha, targets)]
        state = "mixed" if "mixed" in states else states[0] if len(set(states)) == 1 else \
            f"{states.count('new')} new, {states.count('old')} old"
        counts["mixed" if "mixed" in states else "old" if state == "old" else "new"] += 1
        extra = sorted(set(os.listdir(music)) - set(names))
        after = sorted(os.listdir(records)) if os.path.isdir(records) else []
        stray += len(extra) + len(after)
        print(f"[{name}] kill {k + 1:2d} at {delay:6.2f} s ({'killed' if killed else 'had ended'}): "
              f"{state}; records before recovery {len(left_records)}, after {len(after)}; "
              f"stray files {extra}", flush=True)
    print(f"[{name}] summary: {kills} kills, {counts['old']} old, {counts['new']} new or partly "
          f"new, {counts['mixed']} mixed, {restored} restored by the recovery, {stray} stray files",
          flush=True)
    os.remove(original)
    return counts["mixed"] == 0 and stray == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tagwrite")
    parser.add_argument("--short", action="store_true")
    parser.add_argument("--kills", type=int)
    parser.add_argument("--work")
    args = parser.parse_args()
    kills = args.kills or (4 if args.short else 20)
    mb = 1 << 20
    grow_audio = (4 if args.short else 300) * mb
    picture = (3 if args.short else 200) * mb
    work = tempfile.mkdtemp(prefix="tarvolin-killtest-", dir=args.work)
    try:
        small = tag(frame(b"TIT2", b"\0Old title"), 0)
        big = tag(frame(b"TIT2", b"\0Old title") +
                  frame(b"APIC", b"\0image/jpeg\0\x03\0" + audio(picture)), 2000)
        ok = run_case(args.tagwrite, work, "growing", small, grow_audio,
                      ["--comment", "c" * 3000], kills)
        ok &= run_case(args.tagwrite, work, "in-place", big, 2 * mb, ["--title", "A new title"],
                       kills)
        ok &= run_case(args.tagwrite, work, "batch", small, mb, ["--comment", "c" * 3000], kills,
                       files=10 if args.short else 40)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("killtest: " + ("every file old or new, nothing left over" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
