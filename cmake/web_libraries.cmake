# The browser build's libraries, from the cache that scripts/web_libs.sh
# builds with emscripten. They stand in under the desktop's target names, so
# the subsystems link as they do on the desktop. The browser has no
# fontconfig, X11 or inih: their backends are the *_web.cpp files.
set(VINDREL_WEB_LIBS "" CACHE PATH "The prefix that scripts/web_libs.sh printed")
if(NOT EXISTS "${VINDREL_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs its libraries: run scripts/web_libs.sh BUILD_DIR "
                      "and pass the prefix it prints as -DVINDREL_WEB_LIBS=PREFIX")
endif()

function(vindrel_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libraries)
  foreach(name ${ARGN})
    list(APPEND libraries ${VINDREL_WEB_LIBS}/lib/lib${name}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${VINDREL_WEB_LIBS}/include/SDL2
    INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()
vindrel_web_library(PkgConfig::SDL2 SDL2)
vindrel_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
vindrel_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
vindrel_web_library(PkgConfig::FONTCONFIG)
vindrel_web_library(PkgConfig::INIH)
vindrel_web_library(PkgConfig::X11)
set(SQUISH_LIBRARY ${VINDREL_WEB_LIBS}/lib/libsquish.a CACHE FILEPATH "" FORCE)
set(SQUISH_INCLUDE_DIR ${VINDREL_WEB_LIBS}/include CACHE PATH "" FORCE)

# The page's JavaScript snippets (EM_ASM) name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
