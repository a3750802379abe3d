# The cross build for Windows (cmake/mingw-w64-x86_64.cmake, scripts/windows.sh).
#
# The tests run under Wine through scripts/wine-run.sh, configured here with a Wine prefix of
# this build's own (made on first use, never the user's ~/.wine) and the folders of Qt's
# and MinGW's DLLs on Wine's search path; so ctest runs them as it does on Linux.

# The DLLs the program needs beside it: MinGW's C++ runtime and its threads.
set(KALVIX_MINGW_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "MinGW's ${dll} not found")
  endif()
  list(APPEND KALVIX_MINGW_DLLS ${found})
endforeach()

# Qt's folder (its bin/ holds the DLLs, plugins/ the platform plugins).
get_filename_component(KALVIX_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set(wine_path)
foreach(dll IN LISTS KALVIX_MINGW_DLLS)
  get_filename_component(folder ${dll} DIRECTORY)
  get_filename_component(folder ${folder} REALPATH)
  list(APPEND wine_path ${folder})
endforeach()
list(PREPEND wine_path ${KALVIX_QT_PREFIX}/bin)
list(REMOVE_DUPLICATES wine_path)
# Wine sees the root of the Linux file system as drive Z:.
list(TRANSFORM wine_path REPLACE "/" "\\\\")
list(TRANSFORM wine_path PREPEND "Z:")
string(JOIN ";" KALVIX_WINE_PATH ${wine_path})
set(KALVIX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
configure_file(${PROJECT_SOURCE_DIR}/scripts/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# No MinGW package of GoogleTest: Debian's sources, built with the tests.
if(BUILD_TESTING)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
endif()
if(TARGET gtest_main AND NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# The installed program is one folder: kalvix.exe with the DLLs it needs beside it, Qt's
# plugins and Russian texts below it, and a qt.conf that tells Qt so.
function(kalvix_install_windows_runtime)
  install(FILES ${KALVIX_MINGW_DLLS} DESTINATION .)
  foreach(module Core Gui Widgets PrintSupport Network)
    if(TARGET Qt6::${module})
      install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
    endif()
  endforeach()
  install(FILES ${KALVIX_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
  install(FILES ${KALVIX_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll
          DESTINATION plugins/styles)
  install(FILES ${KALVIX_QT_PREFIX}/translations/qtbase_ru.qm DESTINATION translations)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/windows/qt.conf DESTINATION .)
  # libxlsxwriter is linked in: its licence (with its bundled parts') goes out beside it.
  if(KALVIX_XLSXWRITER_LICENSE)
    install(FILES ${KALVIX_XLSXWRITER_LICENSE} DESTINATION licenses
            RENAME libxlsxwriter.txt)
  endif()
endfunction()
