# Installing and packaging. The native build installs the four programs
# with a desktop entry, the icon, AppStream metadata, manual pages and the
# licence (GNUInstallDirs, so DESTDIR and CMAKE_INSTALL_PREFIX hold), and
# its `package` target makes the Debian package; the Windows build's
# `package` target makes the zip. The project version is the one version
# of all of them.
set(MENU3D_APP_ID org.menu3d.menu3d)
set(MENU3D_RELEASE_DATE 2026-12-24)
set(MENU3D_HOMEPAGE "https://menu3d.org" CACHE STRING
    "Where the project is published; the metadata's screenshots lie under its docs/")
set(MENU3D_MAINTAINER "The menu3d authors <authors@menu3d.org>" CACHE STRING
    "The package's maintainer, as Debian writes it")
set(MENU3D_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

set(CPACK_PACKAGE_NAME menu3d)
set(CPACK_PACKAGE_VENDOR "The menu3d authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running 3D main menu for a handset screen")
set(CPACK_PACKAGE_CONTACT "${MENU3D_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# Windows text files with the line ends Notepad has always shown.
function(menu3d_windows_text source destination)
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()

if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt.in
                 ${MENU3D_PACKAGING_DIR}/README.unix.txt @ONLY)
  menu3d_windows_text(${MENU3D_PACKAGING_DIR}/README.unix.txt ${MENU3D_PACKAGING_DIR}/README.txt)
  menu3d_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${MENU3D_PACKAGING_DIR}/LICENSE.txt)

  # Each program's own icon and version; menu3d.exe's window class keeps
  # the system's icon, menu3d-window.exe's takes the file's. The portable
  # one's manifest makes it per-monitor DPI aware.
  enable_language(RC)
  set(MENU3D_ICO ${PROJECT_SOURCE_DIR}/src/icon/icon.ico)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/menu3d-window.manifest.in
                 ${MENU3D_PACKAGING_DIR}/menu3d-window.manifest @ONLY)
  foreach(program IN ITEMS menu3d menu3d-window)
    set(MENU3D_RC_NAME ${program})
    if(program STREQUAL "menu3d")
      set(MENU3D_RC_DESCRIPTION "menu3d, a 3D handset menu demo")
      set(MENU3D_RC_MANIFEST "")
    else()
      set(MENU3D_RC_DESCRIPTION "menu3d, a 3D handset menu demo in a resizable window")
      # 1 24: the manifest Windows reads when it creates the process.
      set(MENU3D_RC_MANIFEST "1 24 \"${MENU3D_PACKAGING_DIR}/menu3d-window.manifest\"")
    endif()
    set(rc ${MENU3D_PACKAGING_DIR}/${program}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/menu3d.rc.in ${rc} @ONLY)
    target_sources(${program} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
      "${MENU3D_ICO};${MENU3D_PACKAGING_DIR}/menu3d-window.manifest")
  endforeach()

  install(TARGETS menu3d menu3d-window RUNTIME DESTINATION .)
  install(FILES ${MENU3D_PACKAGING_DIR}/README.txt ${MENU3D_PACKAGING_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME menu3d-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
set(MENU3D_INSTALLED_PROGRAMS menu3d menu3d-gles menu3d-record menu3d-record-gles)
install(TARGETS ${MENU3D_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Hardened as Debian builds its own packages: relocations resolved at start,
# so that the whole GOT can be read-only (the toolchain already links with
# relro), and glibc's checked string and memory functions where the size
# is known. The sanitizers do their own checking, and the checked functions
# need an optimized build.
foreach(program IN LISTS MENU3D_INSTALLED_PROGRAMS)
  target_link_options(${program} PRIVATE -Wl,-z,now)
endforeach()
if(NOT MENU3D_SANITIZE)
  foreach(target IN LISTS MENU3D_INSTALLED_PROGRAMS ITEMS menu3d_images menu3d_icon menu3d_common
                 menu3d_scene menu3d_scene_gles menu3d_headless menu3d_headless_gles)
    target_compile_definitions(${target} PRIVATE
      $<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>:_FORTIFY_SOURCE=2>)
  endforeach()
endif()
# A stripped install (CPack's, or cmake --install --strip) also drops the
# compilers' version notes, which plain strip leaves.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program IN ITEMS ${MENU3D_INSTALLED_PROGRAMS})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"objcopy failed on \${program}\")
      endif()
    endforeach()
  endif()")

set(MENU3D_SCREENSHOT_BASE ${MENU3D_HOMEPAGE}/docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/menu3d.desktop.in
               ${MENU3D_PACKAGING_DIR}/${MENU3D_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/menu3d.metainfo.xml.in
               ${MENU3D_PACKAGING_DIR}/${MENU3D_APP_ID}.metainfo.xml @ONLY)
install(FILES ${MENU3D_PACKAGING_DIR}/${MENU3D_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MENU3D_PACKAGING_DIR}/${MENU3D_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/src/icon/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MENU3D_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/src/icon/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MENU3D_APP_ID}.svg)

# The release's date as the changelog writes it, and as the manual pages'
# footers take it (so that they do not carry the day of the build).
execute_process(COMMAND date -u -d "${MENU3D_RELEASE_DATE} 12:00" -R
                OUTPUT_VARIABLE MENU3D_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "${MENU3D_RELEASE_DATE} 12:00" +%s
                OUTPUT_VARIABLE MENU3D_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The copyright file and the changelog as Debian wants them, which serve
# any other install as well.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${MENU3D_PACKAGING_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${MENU3D_PACKAGING_DIR}/changelog @ONLY)
find_program(MENU3D_GZIP gzip REQUIRED)
find_program(MENU3D_HELP2MAN help2man)
# -n: no name or time stamp in the header, so the same input gives the
# same bytes.
add_custom_command(OUTPUT ${MENU3D_PACKAGING_DIR}/changelog.gz
  COMMAND ${MENU3D_GZIP} -9nkf ${MENU3D_PACKAGING_DIR}/changelog
  DEPENDS ${MENU3D_PACKAGING_DIR}/changelog VERBATIM)
set(MENU3D_PACKAGING_OUTPUTS ${MENU3D_PACKAGING_DIR}/changelog.gz)
install(FILES ${MENU3D_PACKAGING_DIR}/copyright ${MENU3D_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages made from each program's own --help, so that they cannot
# drift from it, with the hand-written sections of packaging/*.h2m. The ES
# builds take the same options and share the pages.
if(MENU3D_HELP2MAN)
  set(man_dir ${MENU3D_PACKAGING_DIR}/man)
  file(MAKE_DIRECTORY ${man_dir})
  foreach(page IN ITEMS "menu3d|a self-running 3D main menu for a 240 x 320 handset screen"
                        "menu3d-record|the menu3d scene recorded headless to traces, frames and animations")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 program)
    list(GET page 1 name)
    # The recorder has no --version; the project's version is its version.
    set(version_option "")
    if(program STREQUAL "menu3d-record")
      set(version_option --version-string=${PROJECT_VERSION})
    endif()
    add_custom_command(OUTPUT ${man_dir}/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MENU3D_RELEASE_EPOCH}
              ${MENU3D_HELP2MAN} --no-info --section=1 "--source=menu3d ${PROJECT_VERSION}"
              ${version_option}
              --name=${name} --include=${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
              --output=${man_dir}/${program}.1 $<TARGET_FILE:${program}>
      COMMAND ${MENU3D_GZIP} -9nf ${man_dir}/${program}.1
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    file(CREATE_LINK ${program}.1.gz ${man_dir}/${program}-gles.1.gz SYMBOLIC)
    list(APPEND MENU3D_PACKAGING_OUTPUTS ${man_dir}/${program}.1.gz)
    install(FILES ${man_dir}/${program}.1.gz ${man_dir}/${program}-gles.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(STATUS "help2man not found (Debian: help2man): installing no manual pages")
endif()
add_custom_target(menu3d-packaging ALL DEPENDS ${MENU3D_PACKAGING_OUTPUTS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Depends line is dpkg-shlibdeps' for every library but GLFW, which
# either of Debian's builds provides under the same soname: the X11 one
# (libglfw3) or the Wayland one (libglfw3-wayland), which conflict. CPack's
# own shlibdeps run would name libglfw3 alone, so it runs here, at
# packaging time, with GLFW left out.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(MENU3D_SHLIBDEPS_DIR ${CMAKE_BINARY_DIR}/cpack-shlibdeps)
set(MENU3D_DEB_BINARIES)
foreach(program IN LISTS MENU3D_INSTALLED_PROGRAMS)
  list(APPEND MENU3D_DEB_BINARIES "$<TARGET_FILE:${program}>")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/cpack-depends.cmake CONTENT
"if(CPACK_GENERATOR STREQUAL \"DEB\")
  file(MAKE_DIRECTORY ${MENU3D_SHLIBDEPS_DIR}/debian)
  file(WRITE ${MENU3D_SHLIBDEPS_DIR}/debian/control \"Source: menu3d\\n\\nPackage: menu3d\\nArchitecture: any\\n\")
  execute_process(COMMAND dpkg-shlibdeps -O -xlibglfw3 $<JOIN:${MENU3D_DEB_BINARIES}, >
    WORKING_DIRECTORY ${MENU3D_SHLIBDEPS_DIR} OUTPUT_VARIABLE found RESULT_VARIABLE status
    ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"dpkg-shlibdeps failed: \${said}\")
  endif()
  string(REGEX REPLACE \"^shlibs:Depends=\" \"\" found \"\${found}\")
  string(STRIP \"\${found}\" found)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\${found}, libglfw3 (>= 3.3) | libglfw3-wayland (>= 3.3)\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-depends.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MENU3D_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MENU3D_MAINTAINER}")
# The extended description under the summary; CPack indents it as the
# control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A demonstration of a three-dimensional main menu for a portrait
handset screen of 240 x 320 pixels, drawn with the fixed-function OpenGL
1.1 pipeline: a splash, then a wrapping carousel of six feature icons, the
selected feature's textured model spinning behind a framed panel, and its
name in a title strip. Keys, the wheel and clicks move the selection.

The package holds the program on desktop OpenGL (menu3d) and on OpenGL ES
1.1 (menu3d-gles), and a headless recorder of each (menu3d-record,
menu3d-record-gles) that writes traces, PNG frames and animations.")
include(CPack)
