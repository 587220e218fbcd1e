# The browser build (emscripten): the same imported targets the desktop build finds, made from the web
# libraries (scripts/web-libs) and from Debian's header-only packages, so the modules' own build
# descriptions stay as they are.
if(NOT RECESS_WEB_PREFIX OR NOT EXISTS ${RECESS_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "RECESS_WEB_PREFIX must name the web libraries' prefix (scripts/web builds it)")
endif()

# Header-only packages and the Khronos GL headers, each linked in by folder: adding /usr/include itself
# would put the desktop C library's headers in front of emscripten's.
set(RECESS_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${RECESS_WEB_HEADERS}/GL)
foreach(dir glm nlohmann fmt spdlog stb KHR)
  file(CREATE_LINK /usr/include/${dir} ${RECESS_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/GL/glcorearb.h ${RECESS_WEB_HEADERS}/GL/glcorearb.h SYMBOLIC)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include ${RECESS_WEB_HEADERS}
  ${RECESS_WEB_PREFIX}/include/recastnavigation)
link_directories(${RECESS_WEB_PREFIX}/lib)
# Exceptions: the JSON and storage paths catch what they throw. Coroutines come through web/include.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option
  -Wno-dollar-in-identifier-extension)  # EM_ASM names its arguments $0, $1...
add_link_options(-fexceptions)
# No threads without cross-origin isolation: sound clips are made in slices of the frames instead.
set(RECESS_AUDIO_THREADS OFF CACHE BOOL "Synthesise sound clips on background threads" FORCE)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${RECESS_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${RECESS_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED)

# pkg-config answers for the web prefix only; cpp-httplib has no web form (remote values come by fetch).
set(RECESS_WEB_PC ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(WRITE ${RECESS_WEB_PC}/sdl2.pc "Name: sdl2\nDescription: SDL2 for emscripten\nVersion: 2\n\
Libs: -L${RECESS_WEB_PREFIX}/lib -lSDL2\nCflags: -I${RECESS_WEB_PREFIX}/include/SDL2\n")
file(WRITE ${RECESS_WEB_PC}/cpp-httplib.pc "Name: cpp-httplib\nDescription: none on the web\nVersion: 0\n")
file(COPY ${RECESS_WEB_PREFIX}/lib/pkgconfig/bullet.pc DESTINATION ${RECESS_WEB_PC})
set(ENV{PKG_CONFIG_LIBDIR} ${RECESS_WEB_PC})
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
