# The web edition (./web.sh): the game alone, built with Emscripten on the
# libraries tools/web/build-libs.sh made for the browser, with the data set
# of a native build preloaded into the page's file system, read-only.
set(POLMERIA_WEB_LIBS "" CACHE PATH "Where build-libs.sh installed the web libraries")
set(POLMERIA_WEB_DATA "" CACHE PATH "The data folder of a native build (build/data)")
if(NOT EXISTS "${POLMERIA_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "POLMERIA_WEB_LIBS (${POLMERIA_WEB_LIBS}) holds no web libraries: run ./web.sh")
endif()
if(NOT EXISTS "${POLMERIA_WEB_DATA}/text")
  message(FATAL_ERROR "POLMERIA_WEB_DATA (${POLMERIA_WEB_DATA}) is no data folder: run ./web.sh")
endif()

# Every library by its archive's path: a -l option naming one of them would
# switch on Emscripten's own download of it.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${POLMERIA_WEB_LIBS}/include/SDL2
                                                     ${POLMERIA_WEB_LIBS}/include)
foreach(archive SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${POLMERIA_WEB_LIBS}/lib/lib${archive}.a)
endforeach()

# The game's drawing blends four pixels at a time with SSE2 steps, which
# Emscripten carries over to WebAssembly's own 128-bit instructions (every
# browser of the last few years runs them); without them a story page drawn
# in full costs several times as much.
add_compile_options(-msimd128 -msse2)

# The native build makes the data set; here it is only packed into the page.
add_custom_target(data)
add_subdirectory(src)

set(page ${CMAKE_BINARY_DIR}/index.html)
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${page} COPYONLY)
set_target_properties(polmeria PROPERTIES SUFFIX .js LINK_DEPENDS "${page}")
target_link_options(polmeria PRIVATE
  # The data set at /data, packed into polmeria.data and loaded before main.
  --preload-file ${POLMERIA_WEB_DATA}@/data
  # The player's folders live in the browser's storage (the page mounts it).
  -lidbfs.js -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  # What SDL's sound in the browser calls on (Emscripten's own SDL asks for
  # the same): the audio context resumed at the player's first key or click.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB -sENVIRONMENT=web)
