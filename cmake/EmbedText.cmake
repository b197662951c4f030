# Writes a C++ source that holds a text file as one string, returned by a function.
# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> [-DNAMESPACE=<ns>] -P EmbedText.cmake
foreach(var INPUT OUTPUT FUNCTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedText.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
# Sixteen bytes to a line, each as 0xNN.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

get_filename_component(inputName "${INPUT}" NAME)
set(open "")
set(close "")
if(DEFINED NAMESPACE AND NOT NAMESPACE STREQUAL "")
  set(open "namespace ${NAMESPACE} {\n")
  set(close "} // namespace ${NAMESPACE}\n")
endif()

set(content "// Generated from ${inputName} at build time; edit that file, not this one.
#include <string_view>

${open}
namespace {
// The text's bytes, and a terminating zero so an empty text still makes an array.
constexpr unsigned char kText[] = {
${bytes}
0x00};
} // namespace

std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kText), sizeof(kText) - 1}; }
${close}")

file(WRITE "${OUTPUT}" "${content}")
