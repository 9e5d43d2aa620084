#!/usr/bin/env python3
"""Writes the first face of a TrueType font (or collection) under another
family name: the Wine prefix's stand-in for a font that Wine links Tahoma to
(see scripts/wine-env.sh).

    linked_font.py SOURCE TARGET FAMILY
"""
import sys

from fontTools.ttLib import TTCollection, TTFont


def main(source, target, family):
    font = TTCollection(source).fonts[0] if source.lower().endswith(".ttc") else TTFont(source)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16):  # family, full name, typographic family
            names.setName(family, record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 6:  # PostScript name: no blanks
            names.setName(family.replace(" ", ""), 6, record.platformID, record.platEncID,
                          record.langID)
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
