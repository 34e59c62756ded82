# The window program for Windows built with MinGW against a shared Qt: where
# Qt's and the compiler's DLLs lie, so that the tests find them under wine
# and the package carries them.
find_package(Qt6 REQUIRED COMPONENTS Core)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(PINZO_QT_BIN "${qt_core_dll}" DIRECTORY)
get_filename_component(PINZO_QT_PREFIX "${PINZO_QT_BIN}/.." ABSOLUTE)

# The C++ runtime the Qt DLLs were linked against, shared with them.
set(PINZO_MINGW_DLLS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${dll}")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND PINZO_MINGW_DLLS "${path}")
endforeach()

if(CMAKE_CROSSCOMPILING)
  # wine finds the DLLs on its own search path; Qt finds its plugins from
  # where Qt6Core.dll lies.
  set(runtime_dirs "${PINZO_QT_BIN}")
  foreach(dll IN LISTS PINZO_MINGW_DLLS)
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND runtime_dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES runtime_dirs)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine_run.sh ${runtime_dirs} --)
endif()
