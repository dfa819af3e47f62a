#!/usr/bin/env bash
# Builds the full-size data sets for the benchmarks, outside the tracked tree, with the
# importers:
#   wlc.dbk      the whole Westminster Leningrad Codex (39 books, 23,213 verses), from OSIS,
#   wlc.dbw      with the lemma and morphology of its 306,785 words beside it
#   bkr.dbk      the whole Kralice Bible (66 books, 31,102 verses), Czech book names
#   kjv.dbk      the whole King James Version
#   strong.lex   Strong's Hebrew dictionary (8,674 entries)
#   million.2he  1,000,000 Czech->Hebrew records: the Czech words of freedict-eng-ces with a
#                Hebrew rendering of their English headword, and generated records after them
#   million.he2  its opposite dictionary
#   lex500k.lex  500,000 generated lexicon records (Czech words, Hebrew in braces)
# Beside them the plain-text sources (*.tsv) for comparisons with standard tools.
#
#   scripts/make_bench_data.sh [DIR]   (default build/bench-data)
#   SELIN_DATA  the shared data folder (default ../shared/data beside the repository)
#   SELIN_CLI   the selin-cli to use (default build/cli/selin-cli, built when missing)
#   RECORDS     records of the big dictionary (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="$(cd "${SELIN_DATA:-$root/../shared/data}" && pwd)"
cli="${SELIN_CLI:-$root/build/cli/selin-cli}"
records="${RECORDS:-1000000}"
if [ ! -x "$cli" ]; then "$root/scripts/build.sh"; fi
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"
out="${1:-$root/build/bench-data}"
mkdir -p "$out"
cd "$out"

run() { "$cli" "$@" >/dev/null; }

echo "== Bibles"
run import bible "$data/wlc/osis" wlc.dbk --hebrew --title "Westminster Leningrad Codex"
run import bible "$data/bkr1613/czebkr_verses_plain.tsv" bkr.dbk --names cs \
  --title "Bible kralická (1613)"
run import bible "$data/kjv/kjv_verses_plain.tsv" kjv.dbk --code-page 0 \
  --title "King James Version (1611)"
cat "$data/wlc/wlc_verses_plain.tsv" > wlc.tsv
cat "$data/bkr1613/czebkr_verses_plain.tsv" > bkr.tsv
cat "$data/kjv/kjv_verses_plain.tsv" > kjv.tsv

echo "== Strong's lexicon"
run import strongs "$data/strongs_hebrew/HebrewStrong.xml" strong.lex 2>/dev/null

echo "== dictionary of $records records"
# make_words TOTAL: writes million.tsv, TOTAL lines: the freedict pairs followed by generated
# records whose keys are unique (a Czech word and a counter in letters), all within the width
# of 30.
make_words() {
  python3 - "$data/wordlists/freedict-eng-ces.tsv" million.tsv "$1" <<'PY'
import sys
src, dst, total = sys.argv[1], sys.argv[2], int(sys.argv[3])
# A Hebrew rendering of Latin letters: each letter stands for one Hebrew letter, a vowel
# sign follows every other letter, so the words look like pointed Hebrew.
letters = dict(zip("abcdefghijklmnopqrstuvwxyz",
                   "אבצדעפגהיזכלמנוקקרסטואוחיז"))
vowels = ["\u05B8", "\u05B7", "\u05B6", "\u05B5", "\u05B4", "\u05B9", "\u05B0"]
def hebrew(word):
    out = []
    for i, ch in enumerate(word.lower()):
        h = letters.get(ch)
        if h:
            out.append(h + (vowels[(i + ord(ch)) % len(vowels)] if i % 2 == 0 else ""))
    return "".join(out[:12]) or "א"
def letters_of(n):
    s = ""
    while True:
        s = "abcdefghijklmnopqrstuvwxyz"[n % 26] + s
        n //= 26
        if n == 0:
            return s
czech = []
written = 0
with open(src, encoding="utf-8") as f, open(dst, "w", encoding="utf-8") as o:
    for line in f:
        if written == total:
            break
        p = line.rstrip("\n").split("\t")
        if len(p) < 3 or not p[0].strip() or not p[2].strip():
            continue
        o.write(f"{p[2]}\t{hebrew(p[0])}\n")
        written += 1
        w = p[2].strip()
        if len(w.encode()) <= 20 and " " not in w:
            czech.append(w)
    for n in range(total - written):
        w = czech[n % len(czech)]
        tag = letters_of(n)
        o.write(f"{w} {tag}\t{hebrew(w + tag)}\n")
PY
}
import_words() {
  "$cli" import words million.tsv million.2he --key-column 1 --value-column 2 \
    --title "Milion slov" 2>/dev/null | awk -F'\t' '$1 == "records" { print $2 }'
}
# Repeated pairs of the word list are dropped by the import; more lines make up for them.
total=$records
for try in 1 2 3 4; do
  make_words "$total"
  got=$(import_words)
  [ "$got" -eq "$records" ] && break
  total=$((total + records - got))
done
echo "million.2he: $got records"
run dict opposite million.2he

echo "== lexicon of 500,000 records"
python3 - 500000 <<'PY'
import random, struct, sys
n = int(sys.argv[1])
letters = b"@ABCDEFGHIKLNPQRTVWXYZ"
words = [b"otec", b"d\xf9m", b"slovo", b"zem\xec", b"nebe", b"voda", b"kr\xe1l", b"lid",
         b"den", b"noc", b"ruka", b"srdce", b"cesta", b"hora", b"\xf8eka", b"syn"]
hdr = bytearray(1024)
hdr[0:6] = b"hblx\x02\x01"; hdr[6:14] = b"20240101"; hdr[14:23] = b"Benchmark"
hdr[54] = 30; struct.pack_into("<ii", hdr, 55, n, 0); hdr[63] = 2
hdr[64] = 20; hdr[65] = 0; hdr[68:72] = b"Tvar"
hdr[88] = 12; hdr[89] = 1; hdr[92:96] = b"Druh"
struct.pack_into("<i", hdr, 304, 238)
rnd = random.Random(7)
out = [bytes(hdr)]
for i in range(n):
    v, k = i, b""
    for _ in range(5):
        k = bytes([letters[v % 22]]) + k
        v //= 22
    key = k[::-1]
    comment = b"".join(rnd.choice(words) + (b", {@AB} " if w % 7 == 6 else b" ") for w in range(20))
    body = key.ljust(30, b"\0") + (b"{" + key + b"}").ljust(20, b"\0") + b"subst.".ljust(12, b"\0") + comment
    out.append(b"#\0" + b"%08d" % (18 + len(body)) + b"%08d" % (i + 1) + body)
open("lex500k.lex", "wb").write(b"".join(out))
PY

ls -la .
