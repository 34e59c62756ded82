# What pinzo.exe and pinzo-cli.exe need beside them on a Windows machine that
# has nothing else installed: the Qt DLLs and the plugins Qt loads (the
# windows platform, the Windows style, JPEG, the online check), the C++
# runtime, and the Japanese texts of Qt's own buttons and file dialogs.
foreach(module Core Gui Widgets Network)
  install(FILES ${PINZO_QT_BIN}/Qt6${module}.dll DESTINATION .)
endforeach()
foreach(plugin platforms/qwindows styles/qwindowsvistastyle imageformats/qjpeg networkinformation/qnetworklistmanager)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${PINZO_QT_PREFIX}/plugins/${plugin}.dll DESTINATION ${folder})
endforeach()
install(FILES ${PINZO_MINGW_DLLS} DESTINATION .)

find_file(PINZO_QTBASE_JA qtbase_ja.qm
  PATHS ${PINZO_QT_PREFIX}/translations /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PINZO_QTBASE_JA)
  message(FATAL_ERROR "No qtbase_ja.qm: install qt6-translations-l10n, or put it in ${PINZO_QT_PREFIX}/translations")
endif()
install(FILES ${PINZO_QTBASE_JA} DESTINATION translations)

# Qt's DLLs come with their symbols: half the package.
install(CODE "
  file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
  foreach(dll IN LISTS dlls)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"cannot strip \${dll}\")
    endif()
  endforeach()")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME pinzo-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
