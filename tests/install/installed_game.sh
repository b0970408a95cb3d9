#!/bin/sh
# Installs the build into a temporary prefix as a packager would, checks the
# desktop files there, moves the prefix, and plays a session with the
# installed program from another working directory while the source and
# build trees are out of its sight (an empty file system over each, in a
# mount namespace of its own), as after the build was moved away.
#
#   installed_game.sh SOURCE_DIR BUILD_DIR SCRIPT SETTINGS VERSION
set -eu
src=$1 build=$2 script=$3 settings=$4 version=$5
id=com.vantorel.pizzamaker
t=$(mktemp -d "${TMPDIR:-/tmp}/pizza-install.XXXXXX")
trap 'rm -rf "$t"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$t/prefix" >"$t/install.log" || { cat "$t/install.log"; fail "cmake --install"; }
p=$t/prefix
desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$p/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Exec=pizza" "$p/share/applications/$id.desktop" || fail "the launcher does not run pizza"
[ -f "$p/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x$size icon"
  # The PNG header's width and height, big-endian, at bytes 16-23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' \n' ' ')
  want=$(printf ' 0 0 %d %d 0 0 %d %d ' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
  [ "$dims" = "$want" ] || fail "the ${size}x$size icon's header reads$dims"
done
grep -q '^\.TH PIZZA 6' "$p/share/man/man6/pizza.6" || fail "no manual page"
grep -q 'headless' "$p/share/man/man6/pizza.6" || fail "the manual page does not list the options"
[ -f "$p/share/doc/pizza/LICENSE" ] || fail "no LICENSE"
[ -f "$p/share/pizza/content/fonts/ComicNeue-LICENSE.txt" ] || fail "the font's licence is not beside the font"

# The prefix moves (a staging directory, /opt): the program finds its
# content from where it is now.
mv "$p" "$t/moved"
p=$t/moved
cp "$script" "$t/session.txt"
cp "$settings" "$t/settings.json"
mkdir "$t/elsewhere"
cd "$t/elsewhere"
hide=""
if unshare -rm true 2>/dev/null; then
  hide="mount -t tmpfs none \"$src\"; [ -d \"$build\" ] && mount -t tmpfs none \"$build\" 2>/dev/null;"
else
  echo "note: no mount namespace here; the source and build trees stay visible"
fi
run() {
  if [ -n "$hide" ]; then unshare -rm sh -c "$hide exec \"\$@\"" sh "$@"; else "$@"; fi
}

out=$(run "$p/bin/pizza" --version) || fail "--version"
[ "$out" = "pizza $version" ] || fail "--version printed \"$out\""
run "$p/bin/pizza" --headless --seed 1 --script "$t/session.txt" --settings "$t/settings.json" --data-dir "$t/data" --trace "$t/trace.txt" \
  || { tail -n 20 "$t/trace.txt"; fail "the session with the installed program"; }
grep -q '#scene SelectionScene' "$t/trace.txt" || fail "the session never reached the menu"

# Without its content the installed program says where it looked; it
# never falls back to a build tree.
mv "$p/share/pizza/content" "$t/content-aside"
rc=0
run "$p/bin/pizza" --headless --until 0.1 --data-dir "$t/data" 2>"$t/err.txt" || rc=$?
[ "$rc" = 2 ] || fail "without content the exit status is $rc, not 2"
grep -q "$p/share/pizza/content" "$t/err.txt" || { cat "$t/err.txt"; fail "the message does not name the installed content"; }
# --content still wins over the installed place.
run "$p/bin/pizza" --headless --until 0.1 --data-dir "$t/data" --content "$t/content-aside" \
  || fail "--content does not replace the installed content"
echo "installed, moved and played from $p"
