# libxlsxwriter as the target Kalvix::xlsxwriter, and its header alone as
# Kalvix::xlsxwriter_header.
#
# With KALVIX_XLSXWRITER_ROOT: the static build of scripts/windows-deps.sh (the library's
# own zip and MD5 code, over zlib), found in that prefix alone, and linked in. Otherwise
# through pkg-config where it is (Debian's libxlsxwriter-dev), else by its header and
# library; a shared library found so is not linked but loaded at the first save, by the
# name in KALVIX_XLSXWRITER_SONAME (read from the library here), so that a start loads
# neither it nor the OpenSSL and minizip it needs. Missing, it stops the configuration: a
# build without spreadsheet files must say so with -DKALVIX_XLSX=OFF.

set(KALVIX_XLSXWRITER_SONAME "")

# The shared library's own name (libxlsxwriter.so.4, from its dynamic section) for the
# loading, or none for a static library, which is linked in.
function(kalvix_xlsxwriter_soname library)
  if(NOT library MATCHES "\\.so" OR NOT CMAKE_OBJDUMP)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dynamic
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND dynamic MATCHES "SONAME +([^ \n]+)")
    set(KALVIX_XLSXWRITER_SONAME ${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()

set(KALVIX_XLSXWRITER_ROOT "" CACHE PATH "Prefix of a static libxlsxwriter build to use")

if(KALVIX_XLSXWRITER_ROOT)
  set(root ${KALVIX_XLSXWRITER_ROOT})
  if(NOT EXISTS ${root}/include/xlsxwriter.h OR NOT EXISTS ${root}/lib/libxlsxwriter.a)
    message(FATAL_ERROR "No static libxlsxwriter in ${root} (scripts/windows-deps.sh builds it)")
  endif()
  # On Windows zlib goes into the program, so no zlib1.dll needs to go beside it.
  if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
  endif()
  find_package(ZLIB REQUIRED)
  add_library(kalvix_xlsxwriter STATIC IMPORTED)
  set_target_properties(kalvix_xlsxwriter PROPERTIES
    IMPORTED_LOCATION ${root}/lib/libxlsxwriter.a
    INTERFACE_INCLUDE_DIRECTORIES ${root}/include
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  add_library(Kalvix::xlsxwriter ALIAS kalvix_xlsxwriter)
  add_library(kalvix_xlsxwriter_header INTERFACE)
  target_include_directories(kalvix_xlsxwriter_header INTERFACE ${root}/include)
  add_library(Kalvix::xlsxwriter_header ALIAS kalvix_xlsxwriter_header)
  set(KALVIX_XLSXWRITER_LICENSE ${root}/License.txt)
  message(STATUS "libxlsxwriter from ${root}: the report can be saved as .xlsx")
  return()
endif()

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
endif()
if(XLSXWRITER_FOUND)
  add_library(Kalvix::xlsxwriter ALIAS PkgConfig::XLSXWRITER)
  add_library(kalvix_xlsxwriter_header INTERFACE)
  target_include_directories(kalvix_xlsxwriter_header INTERFACE ${XLSXWRITER_INCLUDE_DIRS})
  add_library(Kalvix::xlsxwriter_header ALIAS kalvix_xlsxwriter_header)
  find_library(XLSXWRITER_SHARED_LIBRARY xlsxwriter HINTS ${XLSXWRITER_LIBRARY_DIRS})
  kalvix_xlsxwriter_soname("${XLSXWRITER_SHARED_LIBRARY}")
  message(STATUS "libxlsxwriter ${XLSXWRITER_VERSION}: the report can be saved as .xlsx"
                 " (${KALVIX_XLSXWRITER_SONAME} loaded at the first save)")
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
add_library(kalvix_xlsxwriter_header INTERFACE)
target_include_directories(kalvix_xlsxwriter_header INTERFACE ${XLSXWRITER_INCLUDE_DIR})
add_library(Kalvix::xlsxwriter_header ALIAS kalvix_xlsxwriter_header)
kalvix_xlsxwriter_soname("${XLSXWRITER_LIBRARY}")
message(STATUS "libxlsxwriter ${XLSXWRITER_LIBRARY}: the report can be saved as .xlsx")
