# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ source with the page skeleton PAGE, the style STYLE
# and the scripts SCRIPTS joined in their order, each ending in a newline,
# as byte arrays (a raw string could meet its own delimiter).
cmake_minimum_required(VERSION 3.25)

function(hex_of file out)
  file(READ "${file}" hex HEX)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

function(as_array name hex out)
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  # A line break every 32 bytes keeps the source readable for the compiler's messages.
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" body "${body}")
  set(${out} "extern const unsigned char k${name}Bytes[];\nextern const std::size_t k${name}Size;\nconst unsigned char k${name}Bytes[] = {\n${body}0x00};\nconst std::size_t k${name}Size = ${bytes};\n\n" PARENT_SCOPE)
endfunction()

hex_of("${PAGE}" page_hex)
hex_of("${STYLE}" style_hex)
set(script_hex "")
foreach(script IN LISTS SCRIPTS)
  hex_of("${script}" hex)
  string(LENGTH "${hex}" digits)
  if(digits GREATER 0)
    math(EXPR last "${digits} - 2")
    string(SUBSTRING "${hex}" ${last} 2 last_byte)
    if(NOT last_byte STREQUAL "0a")
      string(APPEND hex "0a")
    endif()
  endif()
  string(APPEND script_hex "${hex}")
endforeach()

as_array(Page "${page_hex}" page_array)
as_array(Style "${style_hex}" style_array)
as_array(Script "${script_hex}" script_array)
file(WRITE "${OUTPUT}.new"
  "// Made by handout/embed_player.cmake from web/.\n#include <cstddef>\n\nnamespace player_sources {\n\n"
  "${page_array}${style_array}${script_array}}  // namespace player_sources\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
