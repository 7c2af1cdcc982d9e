# The browser build's program and page: build/<folder>/web/ holds index.html,
# vindrel.js, vindrel.wasm and vindrel.data (the images and sounds of a
# desktop build's game folder, and the font's subset), the title's picture and
# the music beside them (fetched once the game runs: the logo needs neither
# and the title no music, so the first frame does not wait for them), the
# icons, the web app manifest, the service worker that keeps the page for
# offline play, build.js with the build's version, and a .gz of each file
# that compresses: static files to serve (web/serve.py, which ./web.sh runs,
# sends the .gz where it may).
set(VINDREL_WEB_ASSETS ${CMAKE_SOURCE_DIR}/build/game CACHE PATH
    "A desktop build's game folder, whose data/ and title/ the page carries")
if(NOT EXISTS "${VINDREL_WEB_ASSETS}/data" OR NOT EXISTS "${VINDREL_WEB_ASSETS}/title")
  message(FATAL_ERROR "The web build carries a desktop build's images, sounds and music: "
                      "build the desktop game first, or name its game folder with "
                      "-DVINDREL_WEB_ASSETS=FOLDER")
endif()
set(VINDREL_WEB_ICONS ${VINDREL_WEB_ASSETS}/../icons CACHE PATH
    "A desktop build's icons (the asset generator's), which the page shows")
set(VINDREL_WEB_DIR ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${VINDREL_WEB_DIR})

# The face the desktop's fontconfig gives for the game's font pattern, cut
# down to the characters of the game's own texts (its sources hold them all).
file(STRINGS ${CMAKE_SOURCE_DIR}/graphics/direct_graphics.cpp FONT_PATTERN_LINE
     REGEX "kFontPattern = \"")
string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" VINDREL_FONT_PATTERN "${FONT_PATTERN_LINE}")
execute_process(COMMAND fc-match -f "%{file}" "${VINDREL_FONT_PATTERN}"
                OUTPUT_VARIABLE VINDREL_FONT_FILE RESULT_VARIABLE found)
if(NOT found EQUAL 0 OR NOT EXISTS "${VINDREL_FONT_FILE}")
  message(FATAL_ERROR "fontconfig finds no face for \"${VINDREL_FONT_PATTERN}\": install "
                      "fonts-ipafont-gothic")
endif()
# pyftsubset, as Debian's python3-fonttools has it (Debian's python3, not another
# one found first on the PATH).
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB FONT_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp
     ${CMAKE_SOURCE_DIR}/screens/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/base/*.cpp)
set(WEB_FONT ${CMAKE_BINARY_DIR}/web-font/gothic.ttf)
add_custom_command(
  OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR}/web-font/characters.txt
          "-DSOURCES=${FONT_TEXT_SOURCES}" -P ${CMAKE_SOURCE_DIR}/cmake/web_font_text.cmake
  COMMAND ${PYTHON3} -m fontTools.subset ${VINDREL_FONT_FILE} --text-file=${CMAKE_BINARY_DIR}/web-font/characters.txt
          --output-file=${WEB_FONT}
  DEPENDS ${FONT_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/web_font_text.cmake
  COMMENT "Cutting the font down to the game's characters"
  VERBATIM)
add_custom_target(web_font DEPENDS ${WEB_FONT})

# A file's path as the game names it (its constant in base/game_files.h).
function(vindrel_game_file constant out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/base/game_files.h line REGEX "${constant}\\[\\] = \"")
  string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" name "${line}")
  string(REPLACE "\\\\" "/" path "${name}")
  set(${out} ${path} PARENT_SCOPE)
endfunction()
vindrel_game_file(kMusicFile VINDREL_MUSIC_PATH)
vindrel_game_file(kTitleImage VINDREL_TITLE_PATH)
get_filename_component(VINDREL_MUSIC_NAME ${VINDREL_MUSIC_PATH} NAME)

# The music module is linked in: a page loads no code at run time.
file(GLOB VOX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/music_module/*.cpp)
add_executable(vindrel app/main.cpp ${VOX_SOURCES})
target_link_libraries(vindrel PRIVATE vindrel_core)
add_dependencies(vindrel web_font)
set_target_properties(vindrel PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VINDREL_WEB_DIR}
  # The JavaScript optimiser finds its parser among Debian's node modules.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# The page's start-up hooks and the file system under the game. The stock
# emcc leaves out the audio context's resume and dynCall unless asked, and the
# mixer needs both: their names start with '$', so they come from a file.
set(VINDREL_WEB_LINK_OPTIONS
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json)
target_link_options(vindrel PRIVATE ${VINDREL_WEB_LINK_OPTIONS} -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--preload-file ${VINDREL_WEB_ASSETS}/data@/data"
  "SHELL:--exclude-file *${VINDREL_MUSIC_NAME}"
  "SHELL:--preload-file ${WEB_FONT}@/fonts/gothic.ttf")
set_property(TARGET vindrel APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js
  ${CMAKE_SOURCE_DIR}/web/library_functions.json ${WEB_FONT})
# The page's own files, copied as they are, and the files from the desktop
# build's assets that it fetches itself.
set(WEB_PAGE_SOURCES index.html manifest.webmanifest service-worker.js shared_run.js
    shared_run_check.html touch.js)
set(WEB_PAGE_FILES)
foreach(name ${WEB_PAGE_SOURCES})
  list(APPEND WEB_PAGE_FILES ${VINDREL_WEB_DIR}/${name})
  add_custom_command(
    OUTPUT ${VINDREL_WEB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${VINDREL_WEB_DIR}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name}
    VERBATIM)
endforeach()
set(WEB_COPIED "${VINDREL_MUSIC_PATH}" "${VINDREL_TITLE_PATH}" icon-32.png icon.svg)
set(WEB_COPIED_FROM "${VINDREL_WEB_ASSETS}/${VINDREL_MUSIC_PATH}"
    "${VINDREL_WEB_ASSETS}/${VINDREL_TITLE_PATH}" "${VINDREL_WEB_ICONS}/vindrel-32.png"
    "${VINDREL_WEB_ICONS}/vindrel.svg")
foreach(icon 192 512 maskable-192 maskable-512)
  list(APPEND WEB_COPIED icon-${icon}.png)
  list(APPEND WEB_COPIED_FROM "${VINDREL_WEB_ICONS}/vindrel-${icon}.png")
endforeach()
foreach(name from IN ZIP_LISTS WEB_COPIED WEB_COPIED_FROM)
  list(APPEND WEB_PAGE_FILES ${VINDREL_WEB_DIR}/${name})
  add_custom_command(
    OUTPUT ${VINDREL_WEB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${VINDREL_WEB_DIR}/${name}
    DEPENDS ${from}
    VERBATIM)
endforeach()
set(WEB_SERVED ${WEB_PAGE_SOURCES} vindrel.js vindrel.wasm vindrel.data ${WEB_COPIED})
add_custom_command(
  OUTPUT ${VINDREL_WEB_DIR}/build.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${VINDREL_WEB_DIR} "-DFILES=${WEB_SERVED}"
          -DMUSIC=${VINDREL_MUSIC_PATH} -DTITLE=${VINDREL_TITLE_PATH}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
  DEPENDS vindrel ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
  COMMENT "Versioning and compressing the page's files"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${VINDREL_WEB_DIR}/build.js)

# The browser benchmarks' anchor (bench/web_page.py): a minimal SDL page
# built the same way, in build/<folder>/web-minimal/.
set(VINDREL_WEB_MINIMAL_DIR ${CMAKE_BINARY_DIR}/web-minimal)
add_executable(minimal_page ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.cpp)
target_link_libraries(minimal_page PRIVATE PkgConfig::SDL2)
target_link_options(minimal_page PRIVATE ${VINDREL_WEB_LINK_OPTIONS})
set_target_properties(minimal_page PROPERTIES SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VINDREL_WEB_MINIMAL_DIR}
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
add_custom_command(
  OUTPUT ${VINDREL_WEB_MINIMAL_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.html
          ${VINDREL_WEB_MINIMAL_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.html
  VERBATIM)
add_custom_target(minimal_page_html ALL DEPENDS ${VINDREL_WEB_MINIMAL_DIR}/index.html)
