# Components register themselves from their own source files, which a linker would drop from an archive as unused.
# The layers are therefore object libraries, and a program names every layer that it is made of.

set(QV_COMMON_HEADERS
    <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <optional> <span> <string> <unordered_map>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# qv_layer(name FOLDER... [EXCEPT regex] [USES library...]): every source under the folders but a program's main.cpp.
function(qv_layer name)
    cmake_parse_arguments(arg "" EXCEPT USES ${ARGN})
    list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    endif()
    if(NOT sources)
        add_library(${name} INTERFACE)
        return()
    endif()
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC lib::fmt PRIVATE ${arg_USES})
    target_precompile_headers(${name} PRIVATE ${QV_COMMON_HEADERS})
endfunction()

# qv_program(name main.cpp layer-or-library...)
function(qv_program name main)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${main})
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
        add_dependencies(${name} include-rules)
    endif()
endfunction()

set(QV_GAME_LAYERS qv_game qv_kit qv_net qv_wire qv_engine qv_data qv_core)

add_custom_target(include-rules COMMAND ${PROJECT_SOURCE_DIR}/cmake/include-rules
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Checking the direction of includes")
