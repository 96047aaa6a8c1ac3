#!/usr/bin/env bash
# scripts/check-layout on a tiny tree that keeps the layering, then on copies of it with one
# fault planted each: the script must pass the first and fail every other, naming the fault.
# Usage: check_layout_test.sh path/to/scripts/check-layout
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The layers, each a library linking the one below it, each source including its own header
# and the layer below.
base=$work/base
layer() {  # folder library source includes... ; links...
  local folder=$1 lib=$2 links=$3
  shift 3
  mkdir -p "$base/$folder"
  : >"$base/$folder/$folder.h"
  {
    echo "#include \"$folder/$folder.h\""
    for header in "$@"; do echo "#include \"$header\""; done
  } >"$base/$folder/$folder.cpp"
  {
    echo "add_library($lib STATIC $folder.cpp)"
    [ -z "$links" ] || echo "target_link_libraries($lib PUBLIC $links)  # the layer below"
  } >"$base/$folder/CMakeLists.txt"
}
layer pc pelk_pc ""
layer formats pelk_formats "pelk_pc" pc/pc.h
layer engine pelk_engine "pelk_pc pelk_formats" pc/pc.h formats/formats.h
layer player pelk_player "pelk_engine" engine/engine.h effects/effects.h
layer effects pelk_effects "pelk_engine" engine/engine.h player/player.h
layer enemies pelk_enemies "pelk_player" player/player.h effects/effects.h
layer stage pelk_stage "pelk_enemies" enemies/enemies.h
layer sortie2 sortie2 "pelk_stage" stage/stage.h sortie2/sortie2.h
layer tools spritec "pelk_formats" formats/formats.h pc/pc.h
layer setup setup "pelk_engine" engine/engine.h
mkdir -p "$base/pc/sdl" "$base/build/ci"
echo '#include <SDL2/SDL.h>' >"$base/pc/sdl/window.cpp"
echo '#include "sortie2/sortie2.h"' >"$base/build/ci/generated.cpp"  # the build tree is not checked

failures=0
# expect pass|fail "what" "words the output must hold" commands planting the fault
expect() {
  local want=$1 what=$2 words=$3 plant=$4
  local tree=$work/tree
  rm -rf "$tree"
  cp -r "$base" "$tree"
  (cd "$tree" && eval "$plant")
  local out rc
  out=$("$check" "$tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $what: the check failed on a sound tree:"
    echo "$out"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && [ $rc -eq 0 ]; then
    echo "FAIL: $what: the check passed"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && ! grep -qF -- "$words" <<<"$out"; then
    echo "FAIL: $what: the report does not name \"$words\":"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect pass "the sound tree" "" ":"
expect fail "the engine includes a ship" "engine/engine.cpp:" 'echo "#include \"player/player.h\"" >>engine/engine.cpp'
expect fail "the engine includes a program's frames" "engine/engine.cpp:" 'echo "#include \"frames/stage2air.h\"" >>engine/engine.cpp'
expect fail "the PC includes the engine" "pc/pc.cpp:" 'echo "#include \"engine/engine.h\"" >>pc/pc.cpp'
expect fail "the formats include the engine" "formats/formats.cpp:" 'echo "#include \"engine/engine.h\"" >>formats/formats.cpp'
expect fail "the ships include an enemy" "player/player.cpp:" 'echo "#include \"enemies/enemies.h\"" >>player/player.cpp'
expect fail "an effect includes the stage flow" "effects/effects.cpp:" 'echo "#include \"stage/stage.h\"" >>effects/effects.cpp'
expect fail "an enemy includes a program" "enemies/enemies.cpp:" 'echo "#include \"sortie2/sortie2.h\"" >>enemies/enemies.cpp'
expect fail "a header includes upward, spaced" "engine/engine.h:" 'echo "  #  include \"stage/stage.h\"" >>engine/engine.h'
expect fail "a tool includes the engine" "tools/tools.cpp:" 'echo "#include \"engine/engine.h\"" >>tools/tools.cpp'
expect fail "a program includes another program" "sortie2/sortie2.cpp:" \
  'echo "#include \"sortie5/boss.h\"" >>sortie2/sortie2.cpp'
expect fail "SDL outside the host" "engine/engine.cpp:" 'echo "#include <SDL2/SDL.h>" >>engine/engine.cpp'
expect fail "the engine links the ships" "pelk_engine links pelk_player" \
  'echo "target_link_libraries(pelk_engine PRIVATE pelk_player)" >>engine/CMakeLists.txt'
expect fail "a tool links the engine" "spritec links pelk_engine" \
  'printf "target_link_libraries(spritec\n  PRIVATE pelk_engine)\n" >>tools/CMakeLists.txt'
expect fail "the ships and the effects link each other" "loop" \
  'echo "target_link_libraries(pelk_player PUBLIC pelk_effects)" >>player/CMakeLists.txt
   echo "target_link_libraries(pelk_effects PUBLIC pelk_player)" >>effects/CMakeLists.txt'
expect pass "a commented-out link is no link" "" \
  'echo "# target_link_libraries(pelk_engine PRIVATE pelk_player)" >>engine/CMakeLists.txt'

[ $failures -eq 0 ]
