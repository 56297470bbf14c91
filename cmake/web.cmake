# The browser build (emcmake cmake -DDRESSUP_WEB_DEPS=PREFIX): the libraries come from the prefix
# tools/web/deps.sh fills, under the same target names the desktop build finds on the system, so
# the game's targets below are declared once for both.
if(NOT DRESSUP_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DDRESSUP_WEB_DEPS=<prefix of tools/web/deps.sh>")
endif()

function(dressup_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(f ${ARGN})
    list(APPEND libs ${DRESSUP_WEB_DEPS}/lib/${f})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${DRESSUP_WEB_DEPS}/include;${DRESSUP_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL2_ttf before FreeType before SDL2: a static link resolves left to right.
dressup_web_library(PkgConfig::SDL2 libSDL2.a)
dressup_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
dressup_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
dressup_web_library(PkgConfig::LZ4 liblz4.a)
dressup_web_library(PkgConfig::PNG libpng.a libz.a)
dressup_web_library(SQLite::SQLite3 libsqlite3.a)
dressup_web_library(simdjson::simdjson libsimdjson.a)
# nlohmann/json is headers only: Debian's own copy, taken out of /usr/include so that no other
# header of the desktop's C library comes along.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-headers)

# What this toolchain's libc++ lacks comes in ahead of every source. The desktop build holds the
# code to warning-free; this one's clang warns of other things (an unused capture, a field set and
# never read, the coroutine names it takes from std::experimental) and shows them without failing.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/engine/web_compat.h")
set(DRESSUP_EXTRA_WARNINGS -Wno-error -Wno-deprecated-experimental-coroutine)

# Caught exceptions (the store's batches, the JSON readers) need the exception-enabled runtime.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(DRESSUP_WEB_ASSETS "" CACHE PATH "The content pack as the desktop build packed it for the browser (its build/web-assets)")

function(dressup_web_page target)
  if(NOT IS_DIRECTORY "${DRESSUP_WEB_ASSETS}")
    message(FATAL_ERROR "the browser build needs -DDRESSUP_WEB_ASSETS=<the desktop build's web-assets folder>")
  endif()
  set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
  # The page's life (one writer, saves, pausing) first: the page's start-up uses it.
  set(lifecycle ${CMAKE_SOURCE_DIR}/web/lifecycle.js)
  set(pre ${CMAKE_SOURCE_DIR}/web/page.js)
  set(gl_status ${CMAKE_SOURCE_DIR}/web/gl_status.js)
  # The pack is not preloaded whole: web/loader.js fetches its parts (build/web-pack) one after
  # another while the first screens play.
  set(page_files ${CMAKE_SOURCE_DIR}/web/loader.js ${CMAKE_SOURCE_DIR}/web/sw.js
      ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/tools/web/finish_build.py)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    LINK_DEPENDS "${shell};${lifecycle};${pre};${gl_status};${page_files};${DRESSUP_WEB_ASSETS}/../web-assets.stamp")
  target_link_options(${target} PRIVATE
    # (SHELL: keeps CMake from folding the repeated --pre-js into one)
    --shell-file ${shell} "SHELL:--pre-js ${lifecycle}" "SHELL:--pre-js ${pre}"
    -lidbfs.js --js-library ${gl_status}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall','UTF8ToString','getValue','addRunDependency','removeRunDependency']"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sINVOKE_RUN=0
    # SDL's audio resumes the browser's audio context on the first gesture and calls back by table.
    # (The names begin with $, which no shell may see: they come from a file.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json)
  # The automation scripts in tools/ are served beside the page, so an address can name one.
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.script)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/scripts
    COMMAND ${CMAKE_COMMAND} -E copy ${scripts} ${CMAKE_BINARY_DIR}/scripts/
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/finish_build.py ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
            ${DRESSUP_WEB_ASSETS}/../web-pack)
endfunction()
