find_package(Threads REQUIRED)
# FLTK is sealed inside host/fltk. Every other target links knobwork_sealed,
# which puts a directory of stand-in FL/ headers ahead of the system's: each
# one is an #error, so a stray FLTK include outside the FLTK driver fails to
# compile instead of quietly working. The stand-ins mirror the headers of
# the FLTK that the build found.
find_path(FLTK_INCLUDE_DIR FL/Fl.H)
if(NOT FLTK_INCLUDE_DIR)
  message(FATAL_ERROR "FLTK's headers (FL/Fl.H) not found: install libfltk1.3-dev")
endif()
set(_kw_seal ${PROJECT_BINARY_DIR}/fltk-seal)
file(GLOB _kw_fl_headers RELATIVE ${FLTK_INCLUDE_DIR}/FL ${FLTK_INCLUDE_DIR}/FL/*)
foreach(_h ${_kw_fl_headers})
  file(WRITE ${_kw_seal}/FL/${_h}
    "#error \"FLTK is sealed inside host/fltk: include the host layer's headers instead\"\n")
endforeach()
add_library(knobwork_sealed INTERFACE)
target_include_directories(knobwork_sealed BEFORE INTERFACE ${_kw_seal})
target_link_libraries(knobwork_sealed INTERFACE knobwork_options)

find_library(X11_LIBRARY X11 REQUIRED)
# FLTK is linked statically by default (Debian's libfltk.a), with the X
# libraries it uses linked as shared ones: the dynamic loader then has a few
# hundred symbols to bind at start instead of a few thousand. The X and
# font libraries stay shared, so that their security updates reach knobwork.
option(KNOBWORK_STATIC_FLTK "Link FLTK statically (the X and font libraries stay shared)" ON)
if(KNOBWORK_STATIC_FLTK)
  find_library(FLTK_ARCHIVE libfltk.a REQUIRED)
  # Debian ships no development links for some of these: the runtime names
  # do as well.
  set(FLTK_LIBRARY ${FLTK_ARCHIVE})
  foreach(_lib Xrender Xcursor Xfixes Xext Xft fontconfig Xinerama)
    find_library(${_lib}_LIBRARY NAMES ${_lib} lib${_lib}.so.1 lib${_lib}.so.2 lib${_lib}.so.3 lib${_lib}.so.6
      REQUIRED)
    list(APPEND FLTK_LIBRARY ${${_lib}_LIBRARY})
  endforeach()
  list(APPEND FLTK_LIBRARY ${X11_LIBRARY} Threads::Threads m)
else()
  find_library(FLTK_LIBRARY fltk REQUIRED)
endif()
# Xft and Pango's headers for the text path (host/fltk/TextPath.cpp), which
# calls Xft itself and loads Pango when a text first needs it.
find_library(XFT_LIBRARY NAMES Xft libXft.so.2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOXFT REQUIRED pangoxft)
# ATK, its bridge to the accessibility bus and D-Bus: headers only, for the
# accessibility bridge (host/fltk/AtkBridge.cpp), which loads them when an
# accessibility bus runs.
pkg_check_modules(ATKBRIDGE REQUIRED atk atk-bridge-2.0 dbus-1)
find_library(YAML_LIBRARY yaml REQUIRED)

# knobwork_seal_drivers(TARGET DIR...): the same for the drivers' own
# headers. TARGET (the kits) gets a stand-in with an #error for every header
# in each driver folder DIR (relative to the project root), ahead of the
# real ones, so the kits reach a driver only through the seam in
# host/driver/.
function(knobwork_seal_drivers target)
  set(_seal ${PROJECT_BINARY_DIR}/driver-seal)
  foreach(_dir ${ARGN})
    file(GLOB _headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
      ${PROJECT_SOURCE_DIR}/${_dir}/*.h)
    foreach(_h ${_headers})
      file(WRITE ${_seal}/${_h}
        "#error \"${_h} belongs to a driver: the kits reach it only through host/driver/\"\n")
    endforeach()
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${_seal})
endfunction()
