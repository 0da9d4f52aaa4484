# The browser build (emcmake). Every object shares one memory between the mesh workers, the
# routines need tail calls for their symmetric transfer, and the game throws and catches.
add_compile_options(-pthread -fexceptions -mtail-call)
# Its libc++ has the coroutine names in std::experimental only (platform/time/Coroutine.h); clang
# warns at every routine that it will stop looking there.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)
set(CUBRIX_TESTS OFF CACHE BOOL "" FORCE)

# The libraries: those scripts/web/build-deps built from Debian's source packages
# into one prefix, and those emscripten brings (OpenAL, WebGL 2 as GLES 3, fetch, the file systems).
# The targets carry the native build's names, so the libraries link the same way in both builds.
set(CUBRIX_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "Prefix of the web build's libraries")
if(NOT EXISTS ${CUBRIX_WEB_DEPS}/stamps)
  message(FATAL_ERROR "No web libraries in ${CUBRIX_WEB_DEPS}: run scripts/web/build-deps first")
endif()
set(CMAKE_THREAD_PREFER_PTHREAD ON)
find_package(Threads REQUIRED)

# cubrix_web_library(TARGET [INCLUDES dir...] [LIBS lib...] [OPTIONS link-option...])
function(cubrix_web_library target)
  cmake_parse_arguments(WEB "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes ${CUBRIX_WEB_DEPS}/include)
  foreach(dir ${WEB_INCLUDES})
    list(APPEND includes ${CUBRIX_WEB_DEPS}/include/${dir})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
  set(libs "")
  foreach(lib ${WEB_LIBS})
    if(NOT EXISTS ${CUBRIX_WEB_DEPS}/lib/lib${lib}.a)
      message(FATAL_ERROR "${CUBRIX_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/web/build-deps")
    endif()
    list(APPEND libs ${CUBRIX_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}" INTERFACE_LINK_OPTIONS "${WEB_OPTIONS}")
endfunction()

cubrix_web_library(glm::glm)
cubrix_web_library(nlohmann_json::nlohmann_json)
cubrix_web_library(PkgConfig::STB INCLUDES stb LIBS stb)
cubrix_web_library(SDL2::SDL2 INCLUDES SDL2 LIBS SDL2)
cubrix_web_library(PkgConfig::BULLET INCLUDES bullet LIBS BulletCollision LinearMath)
cubrix_web_library(PkgConfig::SODIUM LIBS sodium)
cubrix_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
cubrix_web_library(PkgConfig::LIBZIP LIBS zip z)
cubrix_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
cubrix_web_library(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Shipped with the game's assets (fonts-dejavu-core), as in the native build.
set(CUBRIX_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(CUBRIX_FONT_LICENCE_FILE /usr/share/doc/fonts-dejavu-core/copyright)
