#!/usr/bin/env bash
# Rebuilds the demo data in demo/ from the shared data sets with the importers. The result is
# committed; run this only on purpose (after a change of the importers or the file formats).
#
#   SELIN_DATA  the shared data folder (default ../shared/data beside the repository)
#   SELIN_CLI   the selin-cli to use (default build/cli/selin-cli, built when missing)
#
# demo/ then holds a Czech<->Hebrew and a Hebrew<->English dictionary pair, Strong's Hebrew
# dictionary as a lexicon, Genesis and Psalms of three Bibles (the Hebrew Westminster
# Leningrad Codex with the lemma and morphology of its words in wlc.dbw, the Czech Kralice
# Bible with Czech book names, the King James Version), a selin.ini that opens all of them
# with the book windows synchronised, and NOTICE with the attributions of the sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${SELIN_DATA:-$root/../shared/data}"
cli="${SELIN_CLI:-$root/build/cli/selin-cli}"
if [ ! -x "$cli" ]; then "$root/scripts/build.sh"; fi
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

run() { "$cli" "$@" >/dev/null; }

echo "== dictionaries"
run import words "$data/wordlists/cs_he_pairs.tsv" cs_he.2he --key-column 2 --value-column 3 \
  --title "Česko-hebrejský slovník"
run dict opposite cs_he.2he
# Hebrew words in column 2, English glosses in column 3; glosses longer than the standard
# width of 30 are cut (the importer names them).
run import words "$data/wordlists/lexicalindex_he_en_pairs.tsv" he_en.he2 --key-column 2 \
  --value-column 3 --title "Hebrejsko-anglický slovník" 2>/dev/null
run dict opposite he_en.he2

echo "== lexicon"
# Code page 238, so the Czech comments a person adds fit; the transliterations stay readable,
# with the few letters it lacks folded (ê û ï æ œ ṭ ĕ ŏ and the modifier letters ʼ ʻ ᵉ ˢ).
run import strongs "$data/strongs_hebrew/HebrewStrong.xml" strong.lex \
  --title "Strong's Hebrew Dictionary" --code-page 238 2>/dev/null

echo "== Bibles: Genesis and Psalms"
mkdir osis
cp "$data/wlc/osis/Gen.xml" "$data/wlc/osis/Ps.xml" osis/
run import bible osis wlc.dbk --hebrew --title "Westminster Leningrad Codex"
awk -F'\t' '$1 == "Genesis" || $1 == "Psalms"' "$data/bkr1613/czebkr_verses_plain.tsv" > bkr.tsv
run import bible bkr.tsv bkr.dbk --names cs --title "Bible kralická (1613)"
awk -F'\t' '$1 == "Genesis" || $1 == "Psalms"' "$data/kjv/kjv_verses_plain.tsv" > kjv.tsv
run import bible kjv.tsv kjv.dbk --code-page 0 --title "King James Version (1611)"

echo "== selin.ini"
# The program writes a default file; the demo's files and windows are then set line by line.
"$cli" settings show selin.ini >/dev/null 2>&1
set_line() { sed -i "s/^$1=.*/$1=$2/" selin.ini; }
set_line Dict0C 1
set_line Dict0H 1
set_line Dict1C 1
set_line Dict1H 1
set_line Lex0 1
set_line Book0 1
set_line Book1 1
set_line Book2 1
set_line Dict0CFile cs_he.2he
set_line Dict0HFile cs_he.he2
set_line Dict1CFile he_en.2he
set_line Dict1HFile he_en.he2
set_line Lex0File strong.lex
set_line Book0File wlc.dbk
set_line Book1File bkr.dbk
set_line Book2File kjv.dbk
# A Latin face that Linux systems have (the program's default, Arial, often is missing there).
set_line FontC_name "DejaVu Sans"
set_line Win_main "10, 30, 610, 650"
set_line Book0Cfg "620, 30, 1270, 350, 1, 1"
set_line Book1Cfg "620, 360, 1270, 680, 1, 1"
set_line Book2Cfg "620, 690, 1270, 1010, 1, 1"
# Search results below the dictionary window, as wide as it (the default is 200 by 150 pixels).
set_line BookSearchCfg "10, 690, 610, 1010"
"$cli" settings show selin.ini >/dev/null

mkdir -p "$root/demo"
rm -f "$root/demo"/*.2he "$root/demo"/*.he2 "$root/demo"/*.lex "$root/demo"/*.dbk \
  "$root/demo"/*.dbw
cp cs_he.2he cs_he.he2 he_en.2he he_en.he2 strong.lex wlc.dbk wlc.dbw bkr.dbk kjv.dbk selin.ini \
  "$root/demo/"

cat > "$root/demo/NOTICE" <<'EOF'
Demo data of Selin, made with the program's importers (scripts/make_demo.sh) from these
sources:

wlc.dbk - Westminster Leningrad Codex 4.20 (Genesis, Psalms), without cantillation.
  Text public domain; markup CC BY 4.0: "Original work of the Open Scriptures Hebrew Bible
  available at https://github.com/openscriptures/morphhb" (openscriptures/morphhb).

wlc.dbw - the lemma (Strong's numbers) and morphology of every word of wlc.dbk, from the
  same files. CC BY 4.0: "Original work of the Open Scriptures Hebrew Bible available at
  https://github.com/openscriptures/morphhb" (openscriptures/morphhb).

bkr.dbk - Bible kralická 1613 (Genesis, Psalms). Public domain (scrollmapper/bible_databases).

kjv.dbk - King James Version (Genesis, Psalms). Public domain (Debian package sword-text-kjv).

strong.lex - Strong's Hebrew dictionary, 8,674 entries H1-H8674. Dictionary text public
  domain; XML CC BY 4.0 (openscriptures/HebrewLexicon).

he_en.he2, he_en.2he - Hebrew-English word pairs of the lexical index. CC BY 4.0
  (openscriptures/HebrewLexicon).

cs_he.2he, cs_he.he2 - Czech-Hebrew word pairs from Wiktionary translation tables
  (peterolson/multilingualWords). CC BY-SA; these two files are shared under the same
  licence.
EOF

du -ch "$root/demo"/* | tail -1
