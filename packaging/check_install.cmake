# Installs the build into a folder of its own and checks the tree a desktop
# gets: the programs, the sample they read, the menu entry naming an
# installed program and icon, every icon size as drawn, a manual page that
# covers every subcommand, and the validators' word where they are present.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty folder> -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/pinzo bin/pinzo-cli share/pinzo/sample.txt share/applications/pinzo.desktop
          share/metainfo/jp.parami.pinzo.metainfo.xml share/icons/hicolor/scalable/apps/pinzo.svg
          share/man/man1/pinzo-cli.1.gz share/man/man1/pinzo.1.gz share/doc/pinzo/copyright)
  if(NOT EXISTS ${PREFIX}/${f})
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()
if(NOT EXISTS ${PREFIX}/share/pinzo/help/pinzo4.html AND NOT EXISTS ${PREFIX}/share/pinzo/pinzo4.html)
  message(SEND_ERROR "not installed: the help page pinzo4.html")
endif()

# The copyright file names the holder of the licence and its whole text.
file(READ ${PREFIX}/share/doc/pinzo/copyright copyright)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${licence}")
if(NOT copyright MATCHES "\nCopyright: ${CMAKE_MATCH_1}\nLicense: MIT\n Permission is hereby granted")
  message(SEND_ERROR "the copyright file names no holder or not the licence: ${copyright}")
endif()

# The installed command reads the installed sample.
execute_process(COMMAND ${PREFIX}/bin/pinzo-cli check ${PREFIX}/share/pinzo/sample.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^[1-9][0-9]*\n$")
  message(SEND_ERROR "pinzo-cli check on the installed sample: exit ${rc}, '${out}' '${err}'")
endif()

# What the menu starts and shows must be installed.
file(STRINGS ${PREFIX}/share/applications/pinzo.desktop exec REGEX "^Exec=")
file(STRINGS ${PREFIX}/share/applications/pinzo.desktop icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${PREFIX}/bin/${program})
  message(SEND_ERROR "the menu entry starts '${program}', which is not installed")
endif()
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
  if(NOT EXISTS ${png})
    message(SEND_ERROR "no ${size}x${size} icon '${icon}'")
    continue()
  endif()
  # Width and height of the PNG header.
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(SEND_ERROR "the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()

# Every subcommand the command's usage lists has its entry in the manual page.
execute_process(COMMAND ${PREFIX}/bin/pinzo-cli ERROR_VARIABLE usage OUTPUT_QUIET RESULT_VARIABLE rc)
string(REGEX MATCHALL "pinzo-cli [a-z]+" commands "${usage}")
list(REMOVE_DUPLICATES commands)
list(LENGTH commands count)
if(count LESS 8)
  message(SEND_ERROR "pinzo-cli's usage lists ${count} subcommands: ${usage}")
endif()
execute_process(COMMAND gzip -dc ${PREFIX}/share/man/man1/pinzo-cli.1.gz OUTPUT_VARIABLE manual RESULT_VARIABLE rc)
foreach(command ${commands})
  string(REPLACE "pinzo-cli " "" name "${command}")
  if(NOT manual MATCHES "\n\\.B pinzo-cli ${name}\n" OR NOT manual MATCHES "\n\\.BI ${name} ")
    message(SEND_ERROR "the manual page has no synopsis or entry for '${name}'")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/pinzo.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error|warning")
    message(SEND_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/jp.parami.pinzo.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "appstreamcli validate: ${out}")
  endif()
endif()
