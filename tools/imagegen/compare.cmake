# Regenerates the pictures and the application icon into WORK_DIR and checks
# that they equal the committed files in src/images and src/icon byte for
# byte, file sets included.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/images ${WORK_DIR}/icon)
execute_process(COMMAND ${GENERATOR} --out ${WORK_DIR}/images --icons ${WORK_DIR}/icon
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "menu3d-imagegen failed: ${rc}")
endif()

set(total 0)
foreach(dir IN ITEMS images icon)
  set(committed_dir ${SOURCE_DIR}/src/${dir})
  file(GLOB fresh RELATIVE ${WORK_DIR}/${dir} ${WORK_DIR}/${dir}/*)
  file(GLOB committed RELATIVE ${committed_dir} ${committed_dir}/*)
  list(SORT fresh)
  list(SORT committed)
  if(NOT fresh STREQUAL committed)
    message(FATAL_ERROR "src/${dir} holds other files than the generator writes:\n"
                        "  generated: ${fresh}\n  committed: ${committed}")
  endif()

  set(differ "")
  foreach(name IN LISTS fresh)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${WORK_DIR}/${dir}/${name} ${committed_dir}/${name}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differ ${name})
    endif()
  endforeach()
  if(differ)
    message(FATAL_ERROR "regenerated files differ from the committed ones in src/${dir}: ${differ}\n"
                        "Run the 'images' target and commit src/${dir} if the change is intended.")
  endif()
  list(LENGTH fresh n)
  math(EXPR total "${total} + ${n}")
endforeach()
message(STATUS "${total} regenerated files equal the committed ones")
