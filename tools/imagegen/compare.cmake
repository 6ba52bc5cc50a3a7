# Regenerates the pictures into WORK_DIR and checks that they equal the
# committed files in COMMITTED_DIR byte for byte, file set included.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${GENERATOR} --out ${WORK_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "menu3d-imagegen failed: ${rc}")
endif()

file(GLOB fresh RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
file(GLOB committed RELATIVE ${COMMITTED_DIR} ${COMMITTED_DIR}/*)
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "src/images holds other files than the generator writes:\n"
                      "  generated: ${fresh}\n  committed: ${committed}")
endif()

set(differ "")
foreach(name IN LISTS fresh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${WORK_DIR}/${name} ${COMMITTED_DIR}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${name})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "regenerated pictures differ from the committed ones: ${differ}\n"
                      "Run the 'images' target and commit src/images if the change is intended.")
endif()
list(LENGTH fresh n)
message(STATUS "${n} regenerated files equal the committed ones")
