# libxlsxwriter as the target Kalvix::xlsxwriter: through pkg-config where it is (Debian's
# libxlsxwriter-dev), else by its header and library. Missing, it stops the configuration:
# a build without spreadsheet files must say so with -DKALVIX_XLSX=OFF.

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
endif()
if(XLSXWRITER_FOUND)
  add_library(Kalvix::xlsxwriter ALIAS PkgConfig::XLSXWRITER)
  message(STATUS "libxlsxwriter ${XLSXWRITER_VERSION}: the report can be saved as .xlsx")
  return()
endif()

find_path(XLSXWRITER_INCLUDE_DIR xlsxwriter.h)
find_library(XLSXWRITER_LIBRARY xlsxwriter)
find_package(ZLIB QUIET)
if(NOT XLSXWRITER_INCLUDE_DIR OR NOT XLSXWRITER_LIBRARY OR NOT ZLIB_FOUND)
  message(FATAL_ERROR "KALVIX_XLSX needs libxlsxwriter and zlib (Debian: libxlsxwriter-dev); "
                      "configure with -DKALVIX_XLSX=OFF to build without .xlsx files")
endif()
add_library(kalvix_xlsxwriter INTERFACE)
target_include_directories(kalvix_xlsxwriter INTERFACE ${XLSXWRITER_INCLUDE_DIR})
target_link_libraries(kalvix_xlsxwriter INTERFACE ${XLSXWRITER_LIBRARY} ZLIB::ZLIB)
add_library(Kalvix::xlsxwriter ALIAS kalvix_xlsxwriter)
message(STATUS "libxlsxwriter ${XLSXWRITER_LIBRARY}: the report can be saved as .xlsx")
