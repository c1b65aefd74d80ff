# cmake -DHEADER=unit.h -DOUTPUT=unit_published.cpp -P published.cmake
#
# Lists what a form class publishes, from its header, for the form reader
# to bind by name: the component fields (PUBLISHED_FIELD) and the handlers
# declared in its __published section.
file(READ ${HEADER} text)
string(REGEX MATCH "class[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n]*:[ \t\r\n]*public[ \t\r\n]+TForm" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${HEADER}: no class derived from TForm")
endif()
set(class ${CMAKE_MATCH_1})

set(fields "")
string(REGEX MATCHALL "PUBLISHED_FIELD\\([ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*,[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\\)" declared "${text}")
foreach(declaration IN LISTS declared)
  string(REGEX REPLACE ".*,[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\)" "\\1" name "${declaration}")
  string(APPEND fields "            PublishedField::Of<${class}, &${class}::${name}>(\"${name}\"),\n")
endforeach()

# The __published section runs to the next access specifier or the class's end.
string(FIND "${text}" "__published:" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${HEADER}: ${class} has no __published section")
endif()
string(SUBSTRING "${text}" ${start} -1 section)
string(REGEX REPLACE "^__published:" "" section "${section}")
string(REGEX REPLACE "(public|protected|private)[ \t]*:.*" "" section "${section}")
string(REGEX REPLACE "};.*" "" section "${section}")

set(methods "")
string(REGEX MATCHALL "void[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*\\([ \t]*TObject[ \t]*\\*[ \t]*[A-Za-z_0-9]*[ \t]*\\)" declared "${section}")
foreach(declaration IN LISTS declared)
  string(REGEX REPLACE "void[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" name "${declaration}")
  string(APPEND methods "            PublishedMethod::Of<${class}, &${class}::${name}>(\"${name}\"),\n")
endforeach()

get_filename_component(header_name ${HEADER} NAME)
file(WRITE ${OUTPUT}.new
"// Made by the build from ${header_name}: what ${class} publishes.
#include \"${header_name}\"

const PublishedMembers& ${class}::Published() const
{
    static const PublishedMembers members = {
        \"${class}\",
        {
${fields}        },
        {
${methods}        },
    };
    return members;
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
