# ncurses is sealed inside host/tty as FLTK is inside host/fltk: every target
# that links knobwork_sealed (and the FLTK driver) finds a stand-in with an
# #error ahead of each of ncurses' headers, so a stray ncurses include
# outside the terminal driver fails to compile.
find_path(NCURSESW_INCLUDE_DIR ncursesw/curses.h)
find_library(NCURSESW_LIBRARY ncursesw)
find_library(TINFO_LIBRARY tinfo)
if(NOT NCURSESW_INCLUDE_DIR OR NOT NCURSESW_LIBRARY OR NOT TINFO_LIBRARY)
  message(FATAL_ERROR "ncurses' wide-character build not found: install libncurses-dev")
endif()
set(KNOBWORK_NCURSES_SEAL ${PROJECT_BINARY_DIR}/ncurses-seal)
set(_kw_nc_error
  "#error \"ncurses is sealed inside host/tty: include the host layer's headers instead\"\n")
file(GLOB _kw_nc_headers RELATIVE ${NCURSESW_INCLUDE_DIR}/ncursesw ${NCURSESW_INCLUDE_DIR}/ncursesw/*)
foreach(_h ${_kw_nc_headers} ncurses.h term.h unctrl.h termcap.h term_entry.h ncurses_dll.h tic.h)
  file(WRITE ${KNOBWORK_NCURSES_SEAL}/ncursesw/${_h} ${_kw_nc_error})
  file(WRITE ${KNOBWORK_NCURSES_SEAL}/${_h} ${_kw_nc_error})
endforeach()
target_include_directories(knobwork_sealed BEFORE INTERFACE ${KNOBWORK_NCURSES_SEAL})
