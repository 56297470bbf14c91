#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, FreeType, SDL2_ttf, SDL2_mixer, SQLite, LZ4,
# simdjson, zlib and libpng) from Debian's source packages with Emscripten, into a folder outside the clone keyed by
# the versions, so a second clone on the same machine reuses it. Prints the prefix on its last line.
#   tools/web/deps.sh            (WEB_DEPS_ROOT overrides /var/cache/dressup-web-deps)
set -euo pipefail

root=${WEB_DEPS_ROOT:-/var/cache/dressup-web-deps}
srcs=(libsdl2 freetype libsdl2-ttf libsdl2-mixer sqlite3 lz4 simdjson zlib libpng1.6)

ver() { apt-cache showsrc "$1" | awk '/^Version:/{print $2; exit}'; }
emver=$(dpkg-query -W -f='${Version}' emscripten)
key="em${emver}"
for s in "${srcs[@]}"; do key+="_${s}-$(ver "$s")"; done
# A change to this script changes how the libraries are built: it is part of the key too.
key+="_$(sha1sum "$0" | cut -c1-10)"
key=$(echo "$key" | tr -c 'A-Za-z0-9._+\n-' '_')
prefix=$root/$(echo "$key" | sha1sum | cut -c1-16)
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "web-deps: building into $prefix ($key)" >&2
work=$root/work-$$
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
trap 'rm -rf "$work"' EXIT
cd "$work"
for s in "${srcs[@]}"; do
  apt-get source -qq --download-only "$s" >/dev/null 2>&1 || apt-get source --download-only "$s"
done
unpack() {  # unpack NAME: the upstream tarball of a source package, into ./NAME
  local tarball
  tarball=$(ls "$1"_*.orig.tar.* | grep -v '\.asc$' | head -1)
  mkdir -p "$1" && tar -xf "$tarball" -C "$1" --strip-components=1
}
for s in "${srcs[@]}"; do unpack "$s"; done
jobs=${WEB_DEPS_JOBS:-4}
emcm() { emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null; }

# SDL2: the emscripten video and audio drivers, no threads (the page runs without shared memory).
emcm -S libsdl2 -B b-sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake --build b-sdl2 -j "$jobs" >/dev/null && cmake --install b-sdl2 >/dev/null

# FreeType without its optional decoders: the pack's fonts are plain TrueType.
emcm -S freetype -B b-ft -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake --build b-ft -j "$jobs" >/dev/null && cmake --install b-ft >/dev/null

# SDL2_ttf and SDL2_mixer are one source file each plus their decoders: compiled directly, so
# their CMake's search for system packages does not get in the way. The pack's clips are WAV.
cflags=(-O2 -I"$prefix/include" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2")
emcc "${cflags[@]}" -c libsdl2-ttf/SDL_ttf.c -o ttf.o
emar rcs "$prefix/lib/libSDL2_ttf.a" ttf.o
cp libsdl2-ttf/SDL_ttf.h "$prefix/include/SDL2/"
mixsrc=(libsdl2-mixer/src/*.c libsdl2-mixer/src/codecs/music_wav.c libsdl2-mixer/src/codecs/load_aiff.c
  libsdl2-mixer/src/codecs/load_voc.c libsdl2-mixer/src/codecs/mp3utils.c)
mkdir -p mix
for f in "${mixsrc[@]}"; do
  [ -f "$f" ] || continue
  emcc "${cflags[@]}" -DMUSIC_WAV -Ilibsdl2-mixer/include -Ilibsdl2-mixer/src -Ilibsdl2-mixer/src/codecs \
    -c "$f" -o "mix/$(basename "$f" .c).o"
done
emar rcs "$prefix/lib/libSDL2_mixer.a" mix/*.o
cp libsdl2-mixer/include/SDL_mixer.h "$prefix/include/SDL2/"

# SQLite: the amalgamation is made from the source tree (it needs tclsh), then compiled alone.
( cd sqlite3 && ./configure >/dev/null && make sqlite3.c >/dev/null )
emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3/sqlite3.c -o sqlite3.o
emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite3/sqlite3.h "$prefix/include/"

# LZ4: the block and frame formats.
for f in lz4 lz4frame lz4hc xxhash; do emcc -O2 -c "lz4/lib/$f.c" -o "lz4-$f.o"; done
emar rcs "$prefix/lib/liblz4.a" lz4-*.o
cp lz4/lib/lz4.h lz4/lib/lz4frame.h lz4/lib/lz4hc.h "$prefix/include/"

# simdjson: its single-file form, which picks the portable kernel under WebAssembly.
em++ -O2 -std=c++17 -c simdjson/singleheader/simdjson.cpp -Isimdjson/singleheader -o simdjson.o
emar rcs "$prefix/lib/libsimdjson.a" simdjson.o
cp simdjson/singleheader/simdjson.h "$prefix/include/"

# zlib and libpng, for the photos (their outfit code and the import): the C files alone, with
# libpng's shipped configuration. zlib's names get its z_ prefix: FreeType carries its own copy of
# zlib's inflate and CRC under the plain names, and its message table under the prefixed one.
for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -DZ_PREFIX -Dz_errmsg=dressup_z_errmsg -c "zlib/$f.c" -o "z-$f.o"
done
emar rcs "$prefix/lib/libz.a" z-*.o
cp zlib/zlib.h zlib/zconf.h "$prefix/include/"
cp libpng1.6/scripts/pnglibconf.h.prebuilt libpng1.6/pnglibconf.h
for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do
  emcc -O2 -DZ_PREFIX -DPNG_ARM_NEON_OPT=0 -I"$prefix/include" -Ilibpng1.6 -c "libpng1.6/$f.c" -o "png-$f.o"
done
emar rcs "$prefix/lib/libpng.a" png-*.o
cp libpng1.6/png.h libpng1.6/pngconf.h libpng1.6/pnglibconf.h "$prefix/include/"

echo "$key" > "$prefix/.complete"
echo "$prefix"
