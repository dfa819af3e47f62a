#!/usr/bin/python3
"""Builds the two Hebrew display fonts HebrewUniversal and HebrewUniversalS.

Selin stores Hebrew as one-byte glyph codes (0x40..0x7A letters and letter forms, 0xA1..0xAB
vowels; blank, digits and punctuation as themselves) and draws those bytes as Latin-1
characters in a Hebrew font. This script makes such fonts from freely licensed Debian fonts:

  HebrewUniversal   letters, marks, digits and punctuation of Ezra SIL (fonts-sil-ezra, OFL)
  HebrewUniversalS  the cursive letters, digits and punctuation of Ktav Yad CLM (culmus-fancy,
                    GPL-2) with the vowel marks of Simple CLM (culmus, GPL-2 with the font exception)

Every glyph is flattened into a plain TrueType outline; the fonts carry none of the source fonts'
GSUB, GPOS or GDEF tables, so no text engine reorders or substitutes anything: the bytes are
drawn left to right exactly as stored. A vowel has zero advance and is stored just left of its
letter in visual order, so its outline is shifted right to sit under (or over) the glyph that
follows it; the only layout data is a pair placement that recentres a vowel under narrow or
wide letters.

Usage: scripts/make_fonts.py [output folder]   (default: resources/fonts beside this script)
"""

import os
import statistics
import sys

from fontTools import agl
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.t1Lib import T1Font
from fontTools.ttLib import TTFont

EZRA = "/usr/share/fonts/truetype/ezra/SILEOT.ttf"
KTAV_YAD = "/usr/share/fonts/type1/culmus-fancy/KtavYadCLM-MediumItalic.pfa"
SIMPLE = "/usr/share/fonts/truetype/culmus/SimpleCLM-Medium.ttf"

# Unicode code points used below.
ALEF, SHIN, VAV, FINAL_KAF = 0x05D0, 0x05E9, 0x05D5, 0x05DA
DAGESH, SHIN_DOT, SIN_DOT, HOLAM, SHVA, QAMATS = 0x05BC, 0x05C1, 0x05C2, 0x05B9, 0x05B0, 0x05B8
MAQAF = 0x05BE
# Vowel codes 0xA1..0xAB in order: qamats, patah, segol, tsere, shva, hiriq, qubuts,
# hataf qamats, hataf patah, hataf segol, holam.
VOWELS = [0x05B8, 0x05B7, 0x05B6, 0x05B5, 0x05B0, 0x05B4, 0x05BB, 0x05B3, 0x05B2, 0x05B1, 0x05B9]
# Shift forms 0x63..0x7A: the plain letter code that takes the dagesh (or mappiq).
SHIFT_BASE = [0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4B, 0x4C,
              0x4E, 0x50, 0x51, 0x52, 0x54, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C]
# Precomposed letters with dagesh in Unicode's presentation forms (absent ones are composed).
DAGESH_FORM = {0x05D0: 0xFB30, 0x05D1: 0xFB31, 0x05D2: 0xFB32, 0x05D3: 0xFB33, 0x05D4: 0xFB34,
               0x05D5: 0xFB35, 0x05D6: 0xFB36, 0x05D8: 0xFB38, 0x05D9: 0xFB39, 0x05DA: 0xFB3A,
               0x05DB: 0xFB3B, 0x05DC: 0xFB3C, 0x05DE: 0xFB3E, 0x05E0: 0xFB40, 0x05E1: 0xFB41,
               0x05E3: 0xFB43, 0x05E4: 0xFB44, 0x05E6: 0xFB46, 0x05E7: 0xFB47, 0x05E8: 0xFB48,
               0x05E9: 0xFB49, 0x05EA: 0xFB4A}


class Source:
    """One source font: its glyphs by code point, drawable and measurable in its own units."""

    def __init__(self, path, scale=1.0):
        self.scale = scale
        if path.endswith(".pfa") or path.endswith(".pfb"):
            font = T1Font(path)
            self.glyphs = font.getGlyphSet()
            self.cubic = True
            self.cmap = {}
            for name in self.glyphs.keys():
                text = agl.toUnicode(name)
                if len(text) == 1:
                    self.cmap[ord(text)] = name
        else:
            font = TTFont(path)
            self.glyphs = font.getGlyphSet()
            self.cubic = False
            self.cmap = font.getBestCmap()

    def has(self, cp):
        return cp in self.cmap

    def record(self, cp):
        """The decomposed outline of a code point, scaled into the target's units."""
        pen = DecomposingRecordingPen(self.glyphs)
        glyph = self.glyphs[self.cmap[cp]]
        glyph.draw(pen)  # a Type 1 glyph knows its width only once drawn
        return pen, glyph.width * self.scale

    def bounds(self, cp, dx=0, dy=0):
        pen, _ = self.record(cp)
        bp = BoundsPen(None)
        pen.replay(TransformPen(bp, (self.scale, 0, 0, self.scale, dx, dy)))
        return bp.bounds

    def advance(self, cp):
        return self.record(cp)[1]


class Glyph:
    """A target glyph made of parts (source, code point, dx, dy) and an advance width."""

    def __init__(self, advance):
        self.advance = advance
        self.parts = []

    def add(self, src, cp, dx=0, dy=0):
        self.parts.append((src, cp, dx, dy))
        return self

    def draw(self):
        out = TTGlyphPen(None)
        for src, cp, dx, dy in self.parts:
            pen, _ = src.record(cp)
            target = Cu2QuPen(out, max_err=1.0, reverse_direction=True) if src.cubic else out
            pen.replay(TransformPen(target, (src.scale, 0, 0, src.scale, dx, dy)))
        return out.glyph()


def centre(b):
    return (b[0] + b[2]) / 2, (b[1] + b[3]) / 2


class Face:
    """Builds the glyphs of one face from a letter source and a mark source."""

    def __init__(self, letters, marks, fallback, use_presentation_forms):
        self.L = letters
        self.M = marks
        self.fallback = fallback
        self.pres = use_presentation_forms
        widths = [letters.advance(cp) for cp in range(0x05D0, 0x05EB) if letters.has(cp)]
        # Vowels sit centred over a letter of typical width.
        self.vowel_centre = statistics.median(widths) / 2
        self.top = letters.bounds(0x05D1)[3]  # height of a plain letter (bet)

    def letter(self, cp):
        return Glyph(self.L.advance(cp)).add(self.L, cp)

    def mark_at(self, glyph, mark, cx, cy=None):
        """Adds a mark centred horizontally at cx and, when given, vertically at cy."""
        b = self.M.bounds(mark)
        mx, my = centre(b)
        glyph.add(self.M, mark, cx - mx, 0 if cy is None else cy - my)
        return glyph

    def with_dagesh(self, cp):
        if self.pres and cp in DAGESH_FORM and self.L.has(DAGESH_FORM[cp]):
            return self.letter(DAGESH_FORM[cp])
        g = self.letter(cp)
        b = self.L.bounds(cp)
        if cp == VAV:  # shuruk: the dot stands left of the vav, half way up
            d = self.M.bounds(DAGESH)
            return self.mark_at(g, DAGESH, b[0] - (d[2] - d[0]) * 0.9, self.top * 0.5)
        lo = max(b[1], 0)
        hi = min(b[3], self.top) if b[3] > lo + self.top * 0.3 else b[3]
        return self.mark_at(g, DAGESH, (b[0] + b[2]) / 2, (lo + hi) / 2)

    def shin(self, dot, dagesh=False):
        if self.pres:
            pres = {(SHIN_DOT, False): 0xFB2A, (SIN_DOT, False): 0xFB2B,
                    (SHIN_DOT, True): 0xFB2C, (SIN_DOT, True): 0xFB2D}[(dot, dagesh)]
            if self.L.has(pres):
                return self.letter(pres)
        g = self.with_dagesh(SHIN) if dagesh else self.letter(SHIN)
        b = self.L.bounds(SHIN)
        d = self.M.bounds(dot)
        half = (d[2] - d[0]) / 2
        cx = b[2] - half if dot == SHIN_DOT else b[0] + half
        return self.mark_at(g, dot, cx, b[3] + half * 2.2)

    def holam_vav(self):
        if self.pres and self.L.has(0xFB4B):
            return self.letter(0xFB4B)
        g = self.letter(VAV)
        b = self.L.bounds(VAV)
        d = self.M.bounds(HOLAM)
        return self.mark_at(g, HOLAM, b[0], b[3] + (d[3] - d[1]))

    def kaf_with(self, mark):
        if mark == DAGESH:
            return self.with_dagesh(FINAL_KAF)
        # The vowel of a final kaf stands inside the letter, left of its stem.
        g = self.letter(FINAL_KAF)
        b = self.L.bounds(FINAL_KAF)
        return self.mark_at(g, mark, b[0] + (b[2] - b[0]) * 0.42, self.top * 0.38)

    def vowel(self, mark):
        g = Glyph(0)
        if mark == HOLAM:  # holam stands at the upper left of its letter
            b = self.M.bounds(mark)
            return g.add(self.M, mark, -b[0], 0)
        return self.mark_at(g, mark, self.vowel_centre)

    def ascii(self, cp):
        for src in (self.L, self.fallback):
            if src.has(cp):
                return Glyph(src.advance(cp)).add(src, cp)
        raise SystemExit("no glyph for U+%04X" % cp)

    def glyphs(self):
        """Target code point -> Glyph for every code the program uses."""
        table = {}
        for cp in range(0x20, 0x40):
            table[cp] = self.ascii(cp)
        table[0x2D] = self.letter(MAQAF) if self.L.has(MAQAF) else self.ascii(0x2D)
        table[0x20] = Glyph(self.L.advance(0x20) if self.L.has(0x20) else self.top * 0.5)
        for i in range(27):  # letters and final forms
            table[0x40 + i] = self.letter(ALEF + i)
        table[0x5B] = self.shin(SHIN_DOT)
        table[0x5C] = self.shin(SIN_DOT)
        table[0x5D] = self.holam_vav()
        table[0x5E] = self.kaf_with(SHVA)
        table[0x5F] = self.kaf_with(QAMATS)
        table[0x60] = self.kaf_with(DAGESH)
        for i, base in enumerate(SHIFT_BASE):
            if base == 0x5B:
                table[0x63 + i] = self.shin(SHIN_DOT, True)
            elif base == 0x5C:
                table[0x63 + i] = self.shin(SIN_DOT, True)
            else:
                table[0x63 + i] = self.with_dagesh(ALEF + base - 0x40)
        for i, mark in enumerate(VOWELS):
            table[0xA1 + i] = self.vowel(mark)
        return table


def add_vowel_placement(font, table, vowel_centre, upm):
    """Moves a vowel sideways to the centre of the letter that follows it.

    Vowels are drawn centred on a letter of typical width; under a narrow letter (yod, vav,
    zayin, ...) or a wide one that would put them beside it. A pair adjustment of the vowel's
    placement, keyed by the following letter, recentres it. It moves only the vowel's ink:
    advances, order and characters stay as stored, so a renderer that ignores it still shows
    the fixed placement.
    """
    glyf = font["glyf"]
    rules = []
    letters = [cp for cp in table if 0x40 <= cp <= 0x7A]
    for v in range(0xA1, 0xAB):  # holam (0xAB) stands at the letter's upper left instead
        for cp in letters:
            g = glyf["g%02X" % cp]
            if not hasattr(g, "xMin"):
                continue
            dx = round((g.xMin + g.xMax) / 2 - vowel_centre)
            if abs(dx) > upm * 0.02:
                rules.append("  pos g%02X g%02X <%d 0 0 0>;" % (v, cp, dx))
    fea = "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\nfeature kern {\n%s\n} kern;\n" % (
        "\n".join(rules))
    addOpenTypeFeaturesFromString(font, fea)


def build(face, family, upm, ascent, descent, copyright_text, licence, path):
    table = face.glyphs()
    order = [".notdef"] + ["g%02X" % cp for cp in sorted(table)]
    glyf = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (int(upm / 2), 0)}
    cmap = {}
    for cp, g in sorted(table.items()):
        name = "g%02X" % cp
        tt = g.draw()
        glyf[name] = tt
        cmap[cp] = name
    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyf)
    glyf_table = fb.font["glyf"]
    for cp, g in sorted(table.items()):
        name = "g%02X" % cp
        glyf_table[name].recalcBounds(glyf_table)
        metrics[name] = (max(0, round(table[cp].advance)), getattr(glyf_table[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + " 1.0",
        "fullName": family,
        "psName": family,
        "version": "Version 1.0",
        "copyright": copyright_text,
        "licenseDescription": licence,
    })
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=descent, fsType=0, achVendID="SELN",
                ulUnicodeRange1=0b11, ulCodePageRange1=1, usWeightClass=400,
                fsSelection=0x40, sxHeight=int(face.top), sCapHeight=int(face.top),
                usFirstCharIndex=0x20, usLastCharIndex=0xAB)
    fb.setupPost()
    add_vowel_placement(fb.font, table, face.vowel_centre, upm)
    fb.font["head"].created = fb.font["head"].modified = 3786825600  # 2024-01-01, reproducible
    fb.save(path)
    return len(cmap)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "fonts")
    os.makedirs(out, exist_ok=True)

    ezra = Source(EZRA)
    regular = Face(ezra, ezra, ezra, use_presentation_forms=True)
    n = build(regular, "HebrewUniversal", 2048, 2198, 827,
              "Glyphs copyright (c) 1997-2007 SIL International, from Ezra SIL. "
              "Rearranged for Selin.",
              "SIL Open Font License 1.1; see LICENSES", os.path.join(out, "HebrewUniversal.ttf"))
    print("HebrewUniversal.ttf: %d codes" % n)

    ktav = Source(KTAV_YAD)
    # Simple CLM's marks and punctuation scaled so that its letter height matches Ktav Yad's.
    body = ktav.bounds(0x05D1)[3]
    simple = Source(SIMPLE)
    simple.scale = body / simple.bounds(0x05D1)[3]
    script = Face(ktav, simple, simple, use_presentation_forms=False)
    n = build(script, "HebrewUniversalS", 1000, 1000, 600,
              "Glyphs copyright (c) 2002-2004 Maxim Iorsh and 2007-2010 Yoram Gnat, from Ktav Yad CLM and Simple CLM "
              "(Culmus). Rearranged for Selin.",
              "GNU General Public License version 2; see LICENSES",
              os.path.join(out, "HebrewUniversalS.ttf"))
    print("HebrewUniversalS.ttf: %d codes" % n)


if __name__ == "__main__":
    main()
