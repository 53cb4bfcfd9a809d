# FLTK is sealed inside host/fltk. Every other target links knobwork_sealed,
# which puts a directory of stand-in FL/ headers ahead of the system's: each
# one is an #error, so a stray FLTK include outside the host layer fails to
# compile instead of quietly working.
set(_kw_seal ${PROJECT_BINARY_DIR}/fltk-seal)
file(GLOB _kw_fl_headers RELATIVE /usr/include/FL /usr/include/FL/*)
foreach(_h ${_kw_fl_headers})
  file(WRITE ${_kw_seal}/FL/${_h}
    "#error \"FLTK is sealed inside host/fltk: include the host layer's headers instead\"\n")
endforeach()
add_library(knobwork_sealed INTERFACE)
target_include_directories(knobwork_sealed BEFORE INTERFACE ${_kw_seal})
target_link_libraries(knobwork_sealed INTERFACE knobwork_options)

find_library(FLTK_LIBRARY fltk REQUIRED)
find_library(X11_LIBRARY X11 REQUIRED)
find_library(YAML_LIBRARY yaml REQUIRED)
