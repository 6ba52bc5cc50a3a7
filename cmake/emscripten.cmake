# Cross-compiling to WebAssembly with emscripten (Debian's package or an
# emsdk install, whichever em-config on the PATH belongs to):
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Wraps emscripten's own toolchain file.
if(NOT EMSCRIPTEN_ROOT_PATH)
  find_program(MENU3D_EM_CONFIG em-config)
  if(NOT MENU3D_EM_CONFIG)
    message(FATAL_ERROR "emscripten: em-config is not on the PATH (Debian: apt-get install emscripten)")
  endif()
  execute_process(COMMAND ${MENU3D_EM_CONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# NOTE: Debian's emscripten runs its JavaScript passes at link time on the
# system's node, which finds the packaged modules (acorn and others) only
# through NODE_PATH.
if(EXISTS /usr/share/nodejs/acorn AND "$ENV{NODE_PATH}" STREQUAL "")
  set(ENV{NODE_PATH} /usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
