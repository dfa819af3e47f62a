#!/usr/bin/env bash
# Full-text search over a whole lexicon against grep, side by side in one run:
#   selin-cli lex search FILE PATTERN   (every record read and searched, pattern matches nothing)
#   grep -c PATTERN DUMP                (the same records as plain text lines)
# Usage: bench/lex_compare.sh [SELIN_CLI] [RECORDS]   (defaults: build/cli/selin-cli, 500000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(realpath "${1:-$root/build/cli/selin-cli}")"
records="${2:-500000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$records" <<'PY'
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
open("bench.lex", "wb").write(b"".join(out))
PY
"$cli" lex dump bench.lex --raw > dump.txt
pattern="qqqzzz"
echo "records: $records; lexicon $(stat -c %s bench.lex) bytes, text dump $(stat -c %s dump.txt) bytes"

best() {  # best wall time of 5 runs, in ms
  local best=""
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null || true
    t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
selin=$(best "$cli" lex search bench.lex "$pattern")
grepms=$(best grep -c "$pattern" dump.txt)
echo "selin-cli lex search: ${selin} ms"
echo "grep -c:              ${grepms} ms"
python3 -c "print('ratio selin/grep: %.2f' % ($selin / max($grepms, 1)))"
