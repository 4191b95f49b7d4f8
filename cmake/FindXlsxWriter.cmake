# Finds libxlsxwriter and defines the imported target XlsxWriter::XlsxWriter.
#
# Through pkg-config where it has the library (Debian: libxlsxwriter-dev); otherwise by its
# header and library, as a Windows build (vcpkg, or an own build handed in with
# -DXlsxWriter_ROOT=C:/libxlsxwriter or XLSXWRITER_INCLUDE_DIR / XLSXWRITER_LIBRARY) has them.
# A static libxlsxwriter needs zlib, which is then linked as well.

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
endif()

if(TARGET PkgConfig::PC_XLSXWRITER)
  set(XlsxWriter_VERSION ${PC_XLSXWRITER_VERSION})
  set(XlsxWriter_FOUND TRUE)
  if(NOT TARGET XlsxWriter::XlsxWriter)
    add_library(XlsxWriter::XlsxWriter INTERFACE IMPORTED)
    target_link_libraries(XlsxWriter::XlsxWriter INTERFACE PkgConfig::PC_XLSXWRITER)
  endif()
else()
  find_path(XLSXWRITER_INCLUDE_DIR NAMES xlsxwriter.h)
  find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter libxlsxwriter)
  include(FindPackageHandleStandardArgs)
  find_package_handle_standard_args(XlsxWriter REQUIRED_VARS XLSXWRITER_LIBRARY
                                                             XLSXWRITER_INCLUDE_DIR)
  if(XlsxWriter_FOUND AND NOT TARGET XlsxWriter::XlsxWriter)
    add_library(XlsxWriter::XlsxWriter UNKNOWN IMPORTED)
    set_target_properties(XlsxWriter::XlsxWriter PROPERTIES
                          IMPORTED_LOCATION "${XLSXWRITER_LIBRARY}"
                          INTERFACE_INCLUDE_DIRECTORIES "${XLSXWRITER_INCLUDE_DIR}")
    find_package(ZLIB QUIET)
    if(ZLIB_FOUND)
      set_property(TARGET XlsxWriter::XlsxWriter APPEND PROPERTY INTERFACE_LINK_LIBRARIES
                                                                 ZLIB::ZLIB)
    endif()
  endif()
  mark_as_advanced(XLSXWRITER_INCLUDE_DIR XLSXWRITER_LIBRARY)
endif()
