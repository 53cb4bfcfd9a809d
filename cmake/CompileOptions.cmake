# The one place for compile options: every target of the project links
# knobwork_options and so gets the same warnings and sanitizer switches.
add_library(knobwork_options INTERFACE)
target_compile_options(knobwork_options INTERFACE -Wall -Wextra)
if(KNOBWORK_WERROR)
  target_compile_options(knobwork_options INTERFACE -Werror)
endif()
if(KNOBWORK_SANITIZE)
  set(_kw_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(knobwork_options INTERFACE ${_kw_san})
  target_link_options(knobwork_options INTERFACE ${_kw_san})
endif()
# Our own headers are included from the project root: "host/app/Application.h".
target_include_directories(knobwork_options INTERFACE ${PROJECT_SOURCE_DIR})

find_package(Threads REQUIRED)
