#!/usr/bin/env bash
# Sets up the web toolchain: Emscripten from Debian, and the libraries the game links (SDL2, SDL2_ttf,
# SDL2_mixer, SDL2_image with PNG, freetype, SQLite, nettle) built for WebAssembly from Debian's own source packages.
# The built libraries are cached outside the clone, in one folder per set of versions, so a second run
# (or another clone) reuses them. Prints the prefix they are installed into on its last line.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../lib/apt.sh"
install_missing emscripten binaryen dpkg-dev tcl python3 ca-certificates xz-utils nlohmann-json3-dev brotli
# Debian's emscripten runs on the machine's node, which may not look in Debian's module folder.
export NODE_PATH=/usr/share/nodejs

base=${REEFBITE_WEB_CACHE:-/var/cache/reefbite-web}
if ! mkdir -p "$base" 2>/dev/null || [ ! -w "$base" ]; then base=${XDG_CACHE_HOME:-$HOME/.cache}/reefbite-web; mkdir -p "$base"; fi

# A private apt configuration whose only source is a deb-src line for this machine's Debian suite:
# the system's /etc/apt stays as it is.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir="$base/apt-$suite"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/prefs"
cat > "$apt_dir/sources.list" <<SRC
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian-security $suite-security main
SRC
APT=(apt-get -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
     -o "Dir::Etc::PreferencesParts=$apt_dir/prefs" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
     -o "APT::Sandbox::User=root")
APTCACHE=(apt-cache -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
if [ -z "$(ls "$apt_dir/lists" | grep -v partial)" ] || [ -n "$(find "$apt_dir/lists" -maxdepth 0 -mtime +7)" ]; then
  "${APT[@]}" update -qq >&2
fi

SOURCES=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype sqlite3 nettle)
version_of() { "${APTCACHE[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1; }
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for s in "${SOURCES[@]}"; do key="$key+$s-$(version_of "$s")"; done
key=$(echo "$key" | tr '~:' '__')
prefix="$base/$key"
# Each library's build is stamped with its name and a checksum of its options, so changing one
# library's options rebuilds that library alone, in the same folder; `.complete` names the recipe
# (this file) it was finished with.
recipe=$(cksum < "${BASH_SOURCE[0]}" | cut -d' ' -f1)
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$recipe" ]; then echo "$prefix"; exit 0; fi

echo "Building the web libraries into $prefix (a few minutes, once)" >&2
src="$base/src-$key"
mkdir -p "$src" "$prefix"
jobs=${REEFBITE_JOBS:-$(nproc)}
(
  cd "$src"
  # The source of one package, fetched when a build needs it.
  dir_of() {
    local d; d=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1)
    if [ -z "$d" ]; then
      "${APT[@]}" source -qq "$1=$(version_of "$1")" >&2
      d=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1)
    fi
    echo "$d"
  }
  stamp_of() { echo "$prefix/.built-$1-$(version_of "$1")-$(echo "$*" | cksum | cut -d' ' -f1)"; }
  cm() {  # builds and installs one CMake project for the web (once: a stamp marks it done)
    local name=$1; shift
    local stamp; stamp=$(stamp_of "$name" "$@")
    [ -f "$stamp" ] && return 0
    local from; from=$(dir_of "$name")
    rm -rf "$from/build-web"
    emcmake cmake -S "$from" -B "$from/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$from/build-web" -j "$jobs" >&2
    cmake --install "$from/build-web" >&2
    touch "$stamp"
  }
  cm libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  cm freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
     -DFT_DISABLE_BROTLI=ON -DCMAKE_DISABLE_FIND_PACKAGE_HarfBuzz=ON
  cm libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  cm libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
     -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
     -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
  cm libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
     -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF \
     -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
     -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
     -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BACKEND_STB=ON
  # SQLite: the source tree makes its one-file amalgamation with tclsh; that file is compiled for the web.
  sqlite_flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION"
  sq_stamp=$(stamp_of sqlite3 "$sqlite_flags")
  if [ ! -f "$sq_stamp" ]; then
    sq=$(dir_of sqlite3)
    (cd "$sq" && mkdir -p host && cd host && ../configure --disable-tcl >/dev/null && make -s sqlite3.c >&2)
    mkdir -p "$prefix/include" "$prefix/lib"
    # shellcheck disable=SC2086
    emcc $sqlite_flags -c "$sq/host/sqlite3.c" -o "$src/sqlite3.o" >&2
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$src/sqlite3.o"
    cp "$sq/host/sqlite3.h" "$prefix/include/"
    touch "$sq_stamp"
  fi
  # nettle: the SHA-256 behind the web build's stand-in for the one libcrypto call the game makes
  # (src/engine/platform/web/compat/openssl/evp.h); the digests only, no public-key part.
  nettle_flags="--disable-assembler --disable-documentation --disable-shared --disable-openssl --disable-public-key --disable-fat"
  nettle_stamp=$(stamp_of nettle "$nettle_flags")
  if [ ! -f "$nettle_stamp" ]; then
    ne=$(dir_of nettle)
    # shellcheck disable=SC2086
    (cd "$ne" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" $nettle_flags >&2 \
       && emmake make -j "$jobs" libnettle.a >&2 && make install-headers >&2)
    mkdir -p "$prefix/lib" && cp "$ne/libnettle.a" "$prefix/lib/"
    touch "$nettle_stamp"
  fi
  # nlohmann-json is headers only: the machine's copy, with its CMake package files.
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake" && cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
)
rm -rf "$src"
echo "$recipe" > "$prefix/.complete"
echo "$prefix"
