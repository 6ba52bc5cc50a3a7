# Builds one package from a configured build tree into OUT_DIR, as
# `make package` or `make package-win` would, and unpacks a zip beside it.
#   cmake -DCONFIG=<build>/CPackConfig.cmake -DOUT_DIR=<dir> -P build_package.cmake
file(REMOVE_RECURSE ${OUT_DIR})
if(NOT EXISTS ${CONFIG})
  message(FATAL_ERROR "no ${CONFIG}: configure and build that tree first (make test does)")
endif()
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${CONFIG} -B ${OUT_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${rc}")
endif()
file(GLOB zips ${OUT_DIR}/*.zip)
foreach(zip IN LISTS zips)
  file(MAKE_DIRECTORY ${OUT_DIR}/unpacked)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${OUT_DIR}/unpacked
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${zip}")
  endif()
endforeach()
