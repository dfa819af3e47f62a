#!/usr/bin/env bash
# Whole selin-cli commands against the Unix tool a user would otherwise reach for, on the
# benchmark data set of scripts/make_bench_data.sh, side by side in one run:
#   book search             grep -c on the same verses as text, one verse a line, the bytes as
#                           the book stores them (vowels ignored: the text folded the same way)
#   book search (list)      grep printing the matching lines
#   lex search --count      grep -c on the same records as text, one record a line
#   import words            LC_ALL=C sort -u on the same lines (time and peak memory)
#   dict lookup             look on the same records as sorted text, one process per word
#   dict sort               LC_ALL=C sort on the same records as text
#   start-up                selin-cli --version against look and true (book value x for a
#                           selin-cli without --version)
# Every pair runs ROUNDS times, selin and peer alternating; the table shows the median time of
# one command of each and the median of the per-round ratios selin / peer. The last column
# shows what each printed (hit counts), so that like is compared with like.
#
#   bench/compare.sh [SELIN_CLI] [DATA_DIR]   (defaults: build/cli/selin-cli, build/bench-data)
#   ROUNDS  rounds per pair (default 7);  ONLY  a regular expression: only the rows it matches;
#   REFERENCE  another selin-cli whose import words and dict sort output must equal this one's
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(realpath "${1:-$root/build/cli/selin-cli}")"
data="$(realpath "${2:-$root/build/bench-data}")"
rounds="${ROUNDS:-7}"
[ -x "$cli" ] || { echo "no selin-cli at $cli" >&2; exit 2; }
[ -f "$data/lex500k.lex" ] || { echo "run scripts/make_bench_data.sh first" >&2; exit 2; }
export LC_ALL=C

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The verses of a book as text lines (stored bytes), and the Hebrew ones folded as the search
# folds them when vowels are ignored: vowels dropped, letter variants to their plain letter.
python3 - "$data" <<'PY'
import struct, sys
data = sys.argv[1]
fold = bytes(range(256))
table = bytearray(range(256))
for c in (0x4A, 0x4D, 0x4F, 0x53, 0x55): table[c] = c + 1
for c in (0x5B, 0x5C, 0x79, 0x7A): table[c] = 0x59
table[0x5D] = 0x45
for c in range(0x5E, 0x61): table[c] = 0x4B
for lo, hi, d in ((0x63, 0x6C, 0x23), (0x6D, 0x6E, 0x22), (0x6F, 0x6F, 0x21), (0x70, 0x72, 0x20),
                  (0x73, 0x73, 0x1F), (0x74, 0x78, 0x1E)):
    for c in range(lo, hi + 1): table[c] = c - d
vowels = bytes(range(0xA1, 0xAC))
for name in ("wlc", "bkr"):
    b = open(f"{data}/{name}.dbk", "rb").read()
    at = 1024 + 52 * struct.unpack_from("<i", b, 22)[0]
    lines = []
    while at + 14 <= len(b):
        n = max(0, min(struct.unpack_from("<i", b, at + 10)[0], 32767))
        lines.append(b[at + 14:at + 14 + n].split(b"\0")[0])
        at += 14 + n
    open(f"{name}.txt", "wb").write(b"\n".join(lines) + b"\n")
    if name == "wlc":
        open("wlc.fold.txt", "wb").write(b"\n".join(l.translate(table, vowels) for l in lines) + b"\n")
PY
# Lexicon records as text lines: the dump with the comment's line breaks joined.
for lex in strong lex500k; do
  "$cli" lex dump "$data/$lex.lex" --raw |
    awk 'NR > 1 && /^[0-9]+\t[01]\t/ { print line; line = $0; next } { line = NR > 1 ? line " " $0 : $0 } END { print line }' >"$lex.txt"
done
# The dictionary shuffled (records are 61 bytes after the 1024-byte header), its records as
# text, sorted text for look and 200 of its keys.
python3 - "$data/million.2he" <<'PY'
import random, sys
b = open(sys.argv[1], "rb").read()
recs = [b[i:i + 61] for i in range(1024, len(b), 61)]
random.Random(7).shuffle(recs)
open("shuffled.2he", "wb").write(b[:1024] + b"".join(recs))
PY
"$cli" dict dump shuffled.2he --raw | cut -f2,3 >shuffled.txt
sort shuffled.txt >sorted.txt
awk -F'\t' 'NR % 5000 == 17 && $1 !~ /^-/ { print $1 }' sorted.txt | head -200 >probes.txt
mapfile -t probes <probes.txt

# Wall time of a command in ms (bash's clock: no process is started to read it). The output
# goes to a file: grep stops at its first match when it writes to /dev/null.
ms() {
  local t0=$EPOCHREALTIME
  "$@" >"$work/out" 2>&1 || true
  local t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) * 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-44s %10s %10s %7s  %s\n' work selin_ms peer_ms ratio "output selin / peer"
selected() { [[ -z ${ONLY:-} || $1 =~ $ONLY ]]; }
# pair WORK SELIN_FUNCTION PEER_FUNCTION [CHECK]: CHECK is shown in the last column.
pair() {
  local label=$1 s=$2 p=$3 check=${4:-} i ts tp sl="" pl="" rl=""
  selected "$label" || return 0
  for ((i = 0; i < rounds; ++i)); do
    ts=$(ms "$s"); tp=$(ms "$p")
    sl+="$ts"$'\n'; pl+="$tp"$'\n'
    rl+=$(awk -v a="$ts" -v b="$tp" 'BEGIN { printf "%.4f", a / b }')$'\n'
  done
  printf '%-44s %10.1f %10.1f %7.2f  %s\n' "$label" "$(median <<<"${sl%$'\n'}")" \
    "$(median <<<"${pl%$'\n'}")" "$(median <<<"${rl%$'\n'}")" "$check"
}

# Book search: NAME BOOK PATTERN(stored bytes, reading order) SELIN_OPTIONS GREP_ARGS...
# Selin takes the pattern as the search field holds it (--raw: visual order for Hebrew).
count=--count
"$cli" book search "$data/bkr.dbk" x --count >/dev/null 2>&1 || count=""
book() {
  B_file=$2 B_field=$3 B_opts=$4
  local label=$1 sc pc i
  if [ "$B_file" = wlc ]; then
    B_field=""
    for ((i = ${#3} - 1; i >= 0; --i)); do B_field+=${3:i:1}; done
  fi
  shift 4
  B_grep=("$@")
  if [ -n "$count" ]; then sc=$(book_s); else sc=$(book_s | wc -l); fi
  pc=$(book_p)
  pair "$label" book_s book_p "$sc / $pc"
}
book_s() { "$cli" book search "$data/$B_file.dbk" "$B_field" --raw $B_opts $count; }
book_p() { grep "${B_grep[@]}" || true; }
Y=$'I\xa5DE\xa1D'                # יְהוָה
MTS=$'N\xa5Zh[\xa3L\xa2G'        # מְתוּשֶׁלַח
book "book wlc, vowels ignored, YHWH" wlc IDED --ignore-vowels -c -F IDED wlc.fold.txt
book "book wlc, pointed YHWH" wlc "$Y" "" -c -F "$Y" wlc.txt
book "book wlc, few hits (Methuselah)" wlc "$MTS" "" -c -F "$MTS" wlc.txt
book "book wlc, whole words, vowels ignored" wlc IDED "--ignore-vowels --whole" \
  -c -E '(^|[ !",.:;?-])IDED($|[ !",.:;?-])' wlc.fold.txt
book "book bkr, many hits \" a \"" bkr " a " "" -c -F " a " bkr.txt
book "book bkr, Hospodin" bkr Hospodin "" -c -F Hospodin bkr.txt
book "book bkr, few hits (Matuzalém)" bkr $'Matuzal\xe9m' "" -c -F $'Matuzal\xe9m' bkr.txt
book "book bkr, wildcards Hospodin*Izrael" bkr 'Hospodin*Izrael' "" -c 'Hospodin.*Izrael' bkr.txt
book "book bkr, wildcard ?: H?spodin" bkr 'H?spodin' "" -c 'H.spodin' bkr.txt
book "book bkr, whole words Hospodin" bkr Hospodin --whole \
  -c -E '(^|[ !",.:;?-])Hospodin($|[ !",.:;?-])' bkr.txt
list_s() { "$cli" book search "$data/bkr.dbk" Hospodin --raw; }
list_p() { grep -F Hospodin bkr.txt; }
pair "book bkr, Hospodin, list vs grep lines" list_s list_p
list_s() { "$cli" book search "$data/wlc.dbk" DEDI --raw --ignore-vowels; }
list_p() { grep -F IDED wlc.fold.txt; }
pair "book wlc, vowels ignored, list vs grep lines" list_s list_p

# Lexicon full text: NAME LEX PATTERN(field bytes) SELIN_OPTIONS GREP_PATTERN
lexcount=--count
"$cli" lex search "$data/strong.lex" x --count >/dev/null 2>&1 || lexcount=""
lexrow() {
  L_file=$2 L_pat=$3 L_opts=$4 L_grep=$5
  local sc pc
  if [ -n "$lexcount" ]; then sc=$(lex_s); else sc=$(lex_s | wc -l); fi
  pc=$(lex_p)
  pair "$1" lex_s lex_p "$sc / $pc"
}
lex_s() { "$cli" lex search "$data/$L_file.lex" "$L_pat" --raw $L_opts $lexcount; }
lex_p() { grep -c -F -e "$L_grep" "$L_file.txt" || true; }
lexrow "lex 500k, no hit" lex500k qqqzzz "" qqqzzz
lexrow "lex 500k, many hits (otec)" lex500k otec "" otec
lexrow "lex 500k, comment only, no hit" lex500k qqqzzz "--field comment" qqqzzz
lexrow "lex 500k, Hebrew, no hit" lex500k JJ --hebrew JJ
lexrow "lex 500k, Hebrew, vowels ignored, many" lex500k BA "--hebrew --ignore-vowels" AB
lexrow "lex strong, no hit" strong qqqzzz "" qqqzzz
lexrow "lex strong, many hits (root)" strong root "" root
lexrow "lex strong, Hebrew, vowels ignored" strong DE "--hebrew --ignore-vowels" ED

# import words: time, then peak memory of one run each.
imp_s() { "$cli" import words "$data/million.tsv" "$work/imported.2he" --key-column 1 --value-column 2 --title x; rm -f "$work/imported.2he"; }
imp_p() { sort -u "$data/million.tsv" -o "$work/sorted-u.txt"; }
pair "import words, 1,000,000 lines" imp_s imp_p
# With REFERENCE set to another selin-cli (e.g. an older build), both import the list and the
# files they write must be equal byte for byte.
if [ -n "${REFERENCE:-}" ] && selected "import words"; then
  for c in "$cli:new" "$(realpath "$REFERENCE"):ref"; do
    "${c%:*}" import words "$data/million.tsv" "$work/import-${c##*:}.2he" --key-column 1 \
      --value-column 2 --title x >/dev/null 2>&1
  done
  if cmp -s "$work/import-new.2he" "$work/import-ref.2he"; then
    echo "import words: equal to the reference's file"
  else
    echo "import words: DIFFERS from the reference's file"
  fi
fi
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
if selected "import words, peak memory"; then
ks=$(peak "$cli" import words "$data/million.tsv" "$work/imported.2he" --key-column 1 --value-column 2 --title x)
kp=$(peak sort -u "$data/million.tsv" -o "$work/sorted-u.txt")
printf '%-44s %10s %10s %7.2f  %s\n' "import words, peak memory (MiB)" "$((ks / 1024))" "$((kp / 1024))" \
  "$(awk -v a="$ks" -v b="$kp" 'BEGIN { print a / b }')" "peak RSS"
fi

# Start-up and lookups: every measurement runs the command for each of the 200 probes.
start=(--version)
"$cli" --version >/dev/null 2>&1 || start=(book value x)
up_s() { for w in "${probes[@]}"; do "$cli" "${start[@]}"; done; }
lk_s() { for w in "${probes[@]}"; do "$cli" dict lookup shuffled-sorted.2he "$w" --raw; done; }
lk_p() { for w in "${probes[@]}"; do look -- "$w" sorted.txt; done; }
up_true() { for w in "${probes[@]}"; do /bin/true; done; }
cp shuffled.2he shuffled-sorted.2he && "$cli" dict sort shuffled-sorted.2he >/dev/null
pair "dict lookup x200 vs look x200" lk_s lk_p
pair "start-up x200: ${start[*]} vs look" up_s lk_p
pair "start-up x200: ${start[*]} vs true" up_s up_true

# Dictionary sort: a fresh shuffled copy each round (copying is not timed).
sort_s() { "$cli" dict sort sorted-now.2he; }
sort_p() { sort shuffled.txt -o sorted-now.txt; }
selected "dict sort" || exit 0
sl="" pl="" rl=""
for ((i = 0; i < rounds; ++i)); do
  cp shuffled.2he sorted-now.2he
  ts=$(ms sort_s); tp=$(ms sort_p)
  sl+="$ts"$'\n'; pl+="$tp"$'\n'
  rl+=$(awk -v a="$ts" -v b="$tp" 'BEGIN { printf "%.4f", a / b }')$'\n'
done
printf '%-44s %10.1f %10.1f %7.2f\n' "dict sort, 1,000,000 records" "$(median <<<"${sl%$'\n'}")" \
  "$(median <<<"${pl%$'\n'}")" "$(median <<<"${rl%$'\n'}")"
# With REFERENCE set, both sort the shuffled dictionary and the files must be equal byte for byte.
if [ -n "${REFERENCE:-}" ]; then
  cp shuffled.2he sorted-ref.2he
  "$(realpath "$REFERENCE")" dict sort sorted-ref.2he >/dev/null 2>&1
  if cmp -s sorted-now.2he sorted-ref.2he; then
    echo "dict sort: equal to the reference's file"
  else
    echo "dict sort: DIFFERS from the reference's file"
  fi
fi
