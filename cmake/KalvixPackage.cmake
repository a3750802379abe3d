# The Debian package (scripts/package.sh builds it with KALVIX_USER_DATA=ON and the prefix
# /usr). The libraries it needs are found by dpkg-shlibdeps from the program itself, all but
# the one it loads only when it needs it (libxlsxwriter, below).

set(KALVIX_MAINTAINER "Kalvix developers <dev@kalvix.ru>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalvix")
set(CPACK_PACKAGE_CONTACT ${KALVIX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "date calculations and holidays for personnel clerks")
# The synopsis comes first by itself; CPack indents these lines and writes the empty one
# as Debian's paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kalvix answers the date questions of a personnel department, in a
Russian interface: the date a number of days after or before another
date, or the number of days between two dates, leaving out Saturdays,
Sundays and marked holidays if asked; a calendar of holidays kept one
file per year, with each month's count of working days; and a person's
length of service over several periods, written as a protocol.

Settings and holiday files are kept in the user's data folder,
~/.local/share/Kalvix.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KALVIX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kalvix.ru/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libxlsxwriter is loaded at the first spreadsheet save, not linked, so dpkg-shlibdeps does
# not see it: the package that holds it is named here, as shlibdeps would name it (its
# installed upstream version as the least).
if(KALVIX_XLSXWRITER_SONAME AND XLSXWRITER_SHARED_LIBRARY)
  get_filename_component(library ${XLSXWRITER_SHARED_LIBRARY} REALPATH)
  execute_process(COMMAND dpkg-query -S ${library} OUTPUT_VARIABLE owner
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND owner MATCHES "^([^:, ]+)")
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version
                    ERROR_QUIET)
    string(REGEX REPLACE "^([0-9]+:)?([^-]+).*" "\\2" version "${version}")
    if(version)
      set(CPACK_DEBIAN_PACKAGE_DEPENDS "${package} (>= ${version})")
    else()
      set(CPACK_DEBIAN_PACKAGE_DEPENDS ${package})
    endif()
  else()
    message(WARNING "No Debian package holds ${library}: the package will not depend on it")
  endif()
endif()
# Qt's own texts in Russian, and a font for a system that has none; the program runs
# without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

include(CPack)
