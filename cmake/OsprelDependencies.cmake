# The system libraries every leaf may link, as imported targets.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(Boost REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest CONFIG REQUIRED)
if(OSPREL_BENCHMARKS)
  find_package(benchmark CONFIG REQUIRED)
endif()
pkg_check_modules(NETSNMP REQUIRED IMPORTED_TARGET netsnmp)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ps cairo-pdf)

if(TARGET jsoncpp_lib)
  set(OSPREL_JSONCPP jsoncpp_lib)
else()
  set(OSPREL_JSONCPP jsoncpp_static)
endif()

# libcups ships no pkg-config file on Debian 12.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(Osprel::Cups INTERFACE IMPORTED)
set_target_properties(Osprel::Cups PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CUPS_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES ${CUPS_LIBRARY})
