# The browser build (WebAssembly + WebGL 2), included by the top CMakeLists
# under Emscripten's toolchain. The C/C++ libraries come built from Debian's
# source packages by scripts/web-deps (SKYLING_WEB_DEPS); the header-only
# ones are Debian's own headers. It writes dist/: the page, skyling.js,
# skyling.wasm and skyling.data (content and font subsets).

set(SKYLING_WEB_DEPS "" CACHE PATH "Folder scripts/web-deps printed")
if(NOT EXISTS "${SKYLING_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SKYLING_WEB_DEPS (${SKYLING_WEB_DEPS}) has no libraries: run scripts/web-deps")
endif()
set(DEPS ${SKYLING_WEB_DEPS})

# Debian's header-only libraries, without the rest of /usr/include (its libc
# headers are not Emscripten's).
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS ${WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

# Exceptions in WebAssembly itself: JavaScript-emulated ones cost every call
# in a scope with a destructor a trip through JavaScript.
set(WEB_OPTIONS -fwasm-exceptions)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/web/include/WebPrelude.h")
add_compile_options(${WEB_OPTIONS})
add_compile_definitions(FMT_HEADER_ONLY)
include_directories(SYSTEM
  ${CMAKE_SOURCE_DIR}/engine/platform/web/include  # epoxy/gl.h
  ${DEPS}/include ${DEPS}/include/SDL2 ${DEPS}/include/bullet ${DEPS}/include/imgui
  ${DEPS}/include/freetype2 ${WEB_HEADERS} ${WEB_HEADERS}/stb)

set(SKYLING_CONTENT_DIR "/content")
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# This platform's implementations, instead of the desktop's.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/DesktopPlatform\\.cpp$")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/SqlitePreferenceStore\\.cpp$")
add_library(skyling_engine STATIC ${ENGINE_SOURCES})
target_include_directories(skyling_engine PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(skyling_engine PRIVATE ${SKYLING_WARNINGS})
target_compile_definitions(skyling_engine PUBLIC SKYLING_CONTENT_DIR="${SKYLING_CONTENT_DIR}")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(skyling_game STATIC ${GAME_SOURCES})
target_compile_options(skyling_game PRIVATE ${SKYLING_WARNINGS})
target_link_libraries(skyling_game PUBLIC skyling_engine)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(skyling_app STATIC ${APP_SOURCES})
target_compile_options(skyling_app PRIVATE ${SKYLING_WARNINGS})
target_link_libraries(skyling_app PUBLIC skyling_game)

# The fonts the game asks for, cut to the characters its texts can show.
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE TEXT_SOURCES CONFIGURE_DEPENDS game/*.h game/*.cpp engine/*.cpp content/*.json)
add_custom_command(
  OUTPUT ${WEB_FONTS}/NotoSans-Regular.ttf
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/make-fonts.py ${WEB_FONTS} ${CMAKE_SOURCE_DIR}/game
          ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/content
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make-fonts.py ${TEXT_SOURCES}
  COMMENT "Font subsets for the page")
add_custom_target(skyling_web_fonts DEPENDS ${WEB_FONTS}/NotoSans-Regular.ttf)

# A program over the game's libraries and the page's files (content, fonts),
# written as NAME.js, NAME.wasm and NAME.data into OUT.
function(skyling_web_program name out)
  add_dependencies(${name} skyling_web_fonts)
  target_compile_options(${name} PRIVATE ${SKYLING_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  target_link_libraries(${name} PRIVATE skyling_app
    ${DEPS}/lib/libSDL2_ttf.a ${DEPS}/lib/libharfbuzz.a ${DEPS}/lib/libfreetype.a ${DEPS}/lib/libSDL2.a
    ${DEPS}/lib/libBulletCollision.a ${DEPS}/lib/libLinearMath.a ${DEPS}/lib/libimgui.a)
  target_link_options(${name} PRIVATE ${WEB_OPTIONS}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${WEB_FONTS}@/fonts"
    "SHELL:--exclude-file *.md")
endfunction()

set(DIST ${CMAKE_BINARY_DIR}/dist)
add_executable(skyling web/main.cpp)
skyling_web_program(skyling ${DIST})
target_link_options(skyling PRIVATE
  -sEXPORTED_FUNCTIONS=_main,_skyling_dump_state,_skyling_frame_now,_skyling_heap_peak,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall)

# Function names kept in the wasm, for profiles in the browser's tools.
option(SKYLING_WEB_PROFILING "Keep function names in skyling.wasm" OFF)
if(SKYLING_WEB_PROFILING)
  target_link_options(skyling PRIVATE --profiling-funcs)
endif()

# The page, its script, the manifest, the icon and the service worker.
file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_target(skyling_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAGE_FILES} ${DIST}/
  COMMENT "The page")

# Benchmark only (web/tests/bench.mjs; `scripts/web --bench` builds it): the
# allocations per steady step, counted in this build's WebAssembly by the
# benchmarks' operator new, with the page's libraries and content.
set(BENCH_DIST ${CMAKE_BINARY_DIR}/bench-dist)
add_executable(skyling_step_allocations EXCLUDE_FROM_ALL bench/web/StepAllocations.cpp
  bench/web/AllocationStacks.cpp tests/support/AllocationCounter.cpp)
skyling_web_program(skyling_step_allocations ${BENCH_DIST})
# Function names kept: the call stacks of allocations found name them.
target_link_options(skyling_step_allocations PRIVATE --profiling-funcs)
add_custom_command(TARGET skyling_step_allocations POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web/allocations.html ${BENCH_DIST}/)
