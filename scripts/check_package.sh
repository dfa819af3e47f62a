#!/usr/bin/env bash
# Checks the Linux installation built in BUILD (default build/):
#   1. the desktop entry, the AppStream metainfo and the MIME types pass their validators;
#   2. cpack builds the Debian package and lintian finds no error or warning in it;
#   3. the package, unpacked with dpkg-deb -x, holds what it needs: the unpacked selin-cli works
#      on the unpacked demo files, and the unpacked selin starts (offscreen) and quits.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "-- desktop entry, metainfo, MIME types"
desktop-file-validate "$root/dist/cz.selin.Selin.desktop"
appstreamcli validate --no-net "$root/dist/cz.selin.Selin.metainfo.xml" >"$tmp/appstream.log" ||
  { cat "$tmp/appstream.log"; exit 1; }
mkdir -p "$tmp/mime/packages"
cp "$root/dist/cz.selin.Selin.mime.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" 2>"$tmp/mime.log"
if grep -v -e "not in the search path" -e "^$" -e "^set by" -e "^environment" -e "^be able" \
     -e "^directories" -e "^- /" "$tmp/mime.log"; then exit 1; fi
for kind in dictionary-2he:2he dictionary-he2:he2 lexicon:lex book:dbk; do
  type="application/x-selin-${kind%%:*}"
  grep -q "^50:$type:\*\.${kind##*:}$" "$tmp/mime/globs2" || { echo "no glob for $type"; exit 1; }
  grep -aq "$type" "$tmp/mime/magic" || { echo "no magic for $type"; exit 1; }
done

echo "-- Debian package"
(cd "$build" && cpack -G DEB >"$tmp/cpack.log") || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls -t "$build"/selin_*.deb | head -1)
echo "$(basename "$deb")"
lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; exit 1; }

echo "-- unpacked package"
dpkg-deb -x "$deb" "$tmp/root"
usr="$tmp/root/usr"
cli="$usr/bin/selin-cli"
demo="$usr/share/selin/demo"
"$cli" book verses "$demo/wlc.dbk" 1 1 1 | grep -q "^1.1.1.ב"
"$cli" book info "$demo/kjv.dbk" >/dev/null
"$cli" lex lookup "$demo/strong.lex" ab | grep -q "אָב"
"$cli" dict lookup "$demo/cs_he.2he" voda >/dev/null
"$cli" export words "$demo/he_en.he2" >"$tmp/words.tsv"
[ -s "$tmp/words.tsv" ]
for f in selin.1 selin-cli.1; do man -l "$usr/share/man/man1/$f.gz" >/dev/null; done
# The bash completion: commands, and files by the extensions each command takes.
mkdir "$tmp/files" && touch "$tmp/files/"{a.dbk,b.lex,c.2he,d.he2,e.txt}
completions=$(cd "$tmp/files" && bash -c '
  source /usr/share/bash-completion/bash_completion && source "$1"
  for line in "selin-cli b" "selin-cli book search " "selin-cli lex lookup " "selin-cli dict sort "; do
    read -ra COMP_WORDS <<<"$line" && [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line} && COMPREPLY=() && _selin_cli
    printf "%s\n" "$(printf "%s\n" "${COMPREPLY[@]}" | sort | xargs)"
  done' _ "$usr/share/bash-completion/completions/selin-cli")
[ "$completions" = $'book\na.dbk\nb.lex\nc.2he d.he2' ] || { echo "completion: $completions"; exit 1; }
fc-scan --format "%{family}\n" "$usr/share/fonts/truetype/selin/"*.ttf | grep -q HebrewUniversal

# The unpacked program as an installed one (its file not writable by the user; root runs it as
# nobody): started in an empty folder it works in a new ~/.local/share/selin made from the
# unpacked demo files, answers a second start (which hands nothing over and ends), and closes
# on SIGTERM with its settings saved there.
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$tmp"
else
  chmod a-w "$usr/bin/selin"
fi
mkdir -p "$tmp/home" "$tmp/run" "$tmp/empty"
chmod 700 "$tmp/run"
if [ "$(id -u)" = 0 ]; then chown 65534:65534 "$tmp/home" "$tmp/run" "$tmp/empty"; fi
selin=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME QT_QPA_PLATFORM=offscreen
  XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" "${as_user[@]}" "$usr/bin/selin")
(cd "$tmp/empty" && exec "${selin[@]}") >"$tmp/selin.log" 2>&1 &
pid=$!
for _ in $(seq 100); do [ -S "$tmp/run/Hebrew_dictionary.socket" ] && break; sleep 0.1; done
(cd "$tmp/empty" && timeout 30 "${selin[@]}")
data="$tmp/home/.local/share/selin"
before=$(stat -c %Y "$data/selin.ini")
sleep 1.1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" != 0 ] || [ ! -f "$data/wlc.dbk" ] || [ "$(stat -c %Y "$data/selin.ini")" = "$before" ]; then
  echo "selin did not start and quit cleanly (exit $status)"; cat "$tmp/selin.log"; exit 1
fi
echo "package checked"
