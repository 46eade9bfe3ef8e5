# cmake -DROOT=folder -DFOLDERS="a;b" -DOUTPUT=file.cpp -P digest-code.cmake
# Writes a function that gives a digest of the sources in each folder under ROOT. The file is rewritten only when a
# digest changes, so that an unchanged tree compiles nothing.
set(cases "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE files RELATIVE ${ROOT}/${folder} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    list(SORT files)
    set(listing "")
    foreach(file IN LISTS files)
        file(SHA256 ${ROOT}/${folder}/${file} digest)
        string(APPEND listing "${file} ${digest}\n")
    endforeach()
    string(SHA256 digest "${listing}")
    string(APPEND cases "    if (folder == \"${folder}\") return \"${digest}\";\n")
endforeach()

set(text "// Made by the build from the bakers' sources.
#include \"tools/bake/BakerCode.h\"

namespace qv::bake {

std::string_view folderDigest(std::string_view folder) {
${cases}    return {};
}

}  // namespace qv::bake
")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
