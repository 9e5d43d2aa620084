#!/usr/bin/env python3
"""A tag write keeps the file's identity, in place and growing, under Wine.

Usage: write_identity_test.py TAGWRITE_EXE. For a write that fits into the
tag's room and one that makes it grow, through a symbolic link and through a
second hard link: the link still points to its file and that file holds the
new tag; every hard link (ls -li: the same inode) sees the new content; mode
0640, the owner (another uid and gid) and an extended attribute (user.x)
stay; the file's hash changes and equals the link's. mutagen reads the new
tag back. A path of 259 characters is written in place and growing alike. Prints the `ls -li` and `stat` lines it checked.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from mutagen.id3 import ID3

TAGWRITE = None
WINE = "/usr/lib/wine/wine64"
OTHER_UID = 4321
OTHER_GID = 4322


def win(path):
    return "Z:" + path.replace("/", "\\")


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def tagged_file(padding):
    frame = b"\0Old title"
    frames = b"TIT2" + len(frame).to_bytes(4, "big") + b"\0\0" + frame
    head = b"ID3\x03\0\0" + syncsafe(len(frames) + padding) + frames + b"\0" * padding
    audio = (b"\xff\xfb\x90\x44" + bytes(range(200)) * 2) * 40
    return head + audio


def sha(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class WriteKeepsIdentity(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tarvolin-identity-")
        self.records = os.path.join(self.dir, "records")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, path, *edit):
        out = subprocess.run([WINE, TAGWRITE, "--recovery-folder", win(self.records), win(path),
                              *edit], capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        return out.stdout.decode()

    def check(self, padding, edit, expected_result, through):
        music = os.path.join(self.dir, f"music-{padding}-{through}")
        os.makedirs(music)
        target = os.path.join(music, "target.mp3")
        with open(target, "wb") as f:
            f.write(tagged_file(padding))
        os.chmod(target, 0o640)
        os.chown(target, OTHER_UID, OTHER_GID)
        os.setxattr(target, "user.x", b"kept")
        link = os.path.join(music, "link.mp3")
        os.symlink("target.mp3", link)
        hard = os.path.join(music, "hard.mp3")
        os.link(target, hard)
        before = os.stat(target)
        old_hash = sha(target)

        out = self.write(link if through == "symlink" else hard, *edit)
        self.assertIn(f'"result":"{expected_result}"', out)

        after = os.stat(target)
        listing = subprocess.run(["ls", "-li", music], capture_output=True, text=True).stdout
        stat = subprocess.run(["stat", "-c", "%i %A %u:%g %h %s %N", target, link, hard],
                              capture_output=True, text=True).stdout
        print(f"\n{expected_result} write through the {through}:\n{listing}{stat}", end="")
        self.assertTrue(os.path.islink(link))
        self.assertEqual(os.readlink(link), "target.mp3")
        self.assertEqual(after.st_ino, before.st_ino)
        self.assertEqual(os.stat(hard).st_ino, before.st_ino)
        self.assertEqual(after.st_nlink, 2)
        self.assertEqual(after.st_mode & 0o7777, 0o640)
        self.assertEqual((after.st_uid, after.st_gid), (OTHER_UID, OTHER_GID))
        self.assertEqual(os.getxattr(target, "user.x"), b"kept")
        new_hash = sha(target)
        self.assertNotEqual(new_hash, old_hash)
        self.assertEqual(sha(link), new_hash)
        self.assertEqual(sha(hard), new_hash)
        self.assertEqual(sorted(os.listdir(music)), ["hard.mp3", "link.mp3", "target.mp3"])
        self.assertEqual(os.listdir(self.records) if os.path.isdir(self.records) else [], [])
        return ID3(target)

    def test_in_place(self):
        for through in ("symlink", "hard link"):
            tag = self.check(500, ["--title", "New title"], "in_place", through)
            self.assertEqual(str(tag["TIT2"]), "New title")

    def test_growing(self):
        comment = "c" * 3000
        for through in ("symlink", "hard link"):
            tag = self.check(0, ["--comment", comment], "grown", through)
            self.assertEqual(str(tag.getall("COMM")[0]), comment)
            self.assertEqual(str(tag["TIT2"]), "Old title")

    def test_long_names(self):
        # A path of 259 characters, the most the program's calls take (its
        # name over 200 bytes): a growing write works where an in-place one
        # does, and leaves nothing beside it.
        music = os.path.join(self.dir, "long")
        os.makedirs(music)
        name = "n" * (259 - len(win(music)) - 1 - 4) + ".mp3"
        path = os.path.join(music, name)
        self.assertEqual(len(win(path)), 259)
        for padding, edit, result in ((500, ["--title", "New title"], "in_place"),
                                      (0, ["--comment", "c" * 3000], "grown")):
            with open(path, "wb") as f:
                f.write(tagged_file(padding))
            self.assertIn(f'"result":"{result}"', self.write(path, *edit))
            self.assertEqual(os.listdir(music), [os.path.basename(path)])
        self.assertEqual(str(ID3(path).getall("COMM")[0]), "c" * 3000)


if __name__ == "__main__":
    TAGWRITE = sys.argv.pop(1)
    unittest.main(verbosity=2)
