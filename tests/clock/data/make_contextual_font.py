#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes contextual-colon.ttf: a font whose colon takes another form between two digits.

A readout in it shows whether the line is laid out as a whole: a colon laid out
apart from the digit before it keeps its plain form. Each digit is a base bar with a
post at its own place, so that every digit looks different; the plain colon is two
dots, the colon between digits one tall bar.

Runs by hand (Debian: python3-fonttools); the tests read the font it wrote.
    /usr/bin/python3 tests/clock/data/make_contextual_font.py
"""
import io
import pathlib

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def rectangles(*boxes):
    pen = TTGlyphPen(None)
    for left, bottom, right, top in boxes:
        pen.moveTo((left, bottom))
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    return pen.glyph()


glyphs = {
    ".notdef": (500, rectangles((50, 0, 450, 700))),
    "space": (300, rectangles()),
    "period": (300, rectangles((100, 0, 200, 100))),
    "colon": (300, rectangles((100, 0, 200, 100), (100, 400, 200, 500))),
    "colon.alt": (300, rectangles((125, 0, 175, 700))),
    "h": (500, rectangles((50, 0, 130, 700), (370, 0, 450, 400), (50, 320, 450, 400))),
    "m": (700, rectangles((50, 0, 120, 500), (315, 0, 385, 500), (580, 0, 650, 500),
                          (50, 430, 650, 500))),
    "s": (500, rectangles((50, 0, 450, 80), (50, 210, 450, 290), (50, 420, 450, 500))),
}
for value, name in enumerate(DIGITS):
    glyphs[name] = (600, rectangles((50, 0, 550, 80), (50 + 45 * value, 80, 100 + 45 * value, 700)))

order = list(glyphs)
characters = {ord(" "): "space", ord("."): "period", ord(":"): "colon",
              ord("h"): "h", ord("m"): "m", ord("s"): "s"}
characters.update({ord(str(value)): name for value, name in enumerate(DIGITS)})

builder = FontBuilder(UNITS_PER_EM, isTTF=True)
builder.setupGlyphOrder(order)
builder.setupCharacterMap(characters)
builder.setupGlyf({name: glyph for name, (_, glyph) in glyphs.items()})
builder.setupHorizontalMetrics(
    {name: (advance, glyphs[name][1].xMin if glyphs[name][1].numberOfContours else 0)
     for name, (advance, _) in glyphs.items()})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Contextual Colon Test", "styleName": "Regular"})
builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
builder.setupPost()
# A fixed date keeps the file the same from run to run.
builder.font["head"].created = builder.font["head"].modified = 0
addOpenTypeFeaturesFromString(builder.font, """
languagesystem DFLT dflt;
languagesystem latn dflt;
@digits = [zero one two three four five six seven eight nine];
feature calt {
    sub @digits colon' @digits by colon.alt;
} calt;
""")

target = pathlib.Path(__file__).with_name("contextual-colon.ttf")
buffer = io.BytesIO()
builder.save(buffer)
target.write_bytes(buffer.getvalue())
print(f"wrote {target} ({len(buffer.getvalue())} bytes)")
