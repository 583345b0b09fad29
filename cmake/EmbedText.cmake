# Writes a C++ source that holds the bytes of INPUT, returned by the function FUNCTION that
# the header HEADER declares. Run as a script: cmake -DINPUT= -DOUTPUT= -DHEADER= -DFUNCTION= -P
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.new
"// Generated from ${INPUT}; do not edit.\n#include \"${HEADER}\"\n\nnamespace {\nconst unsigned char kBytes[] = {\n${bytes}0x00};\n}\n\n"
"std::string_view ${FUNCTION}()\n{\n    return std::string_view(reinterpret_cast<const char*>(kBytes), sizeof kBytes - 1);\n}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
