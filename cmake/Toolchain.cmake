set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_compile_options(
    -Wall -Wextra -Werror -Wnon-virtual-dtor -Wno-missing-field-initializers
    -Wno-restrict      # g++ 12 reports overlaps inside std::string's own operators
    -ffp-contract=off  # peers must compute equal ids from equal positions
    -pthread)
add_link_options(-pthread)
include_directories(${PROJECT_SOURCE_DIR})

# lld, which links as fast as we need. mold 1.10 can start the segment made read-only after relocation inside the
# last page of the code, or on a page that nothing maps, when an empty thread-local segment lies before it; the
# loader then takes execution away from that code or refuses to start the program.
find_program(LLD ld.lld)
if(LLD)
    add_link_options(-fuse-ld=lld)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Programs find their data beside themselves, so no path is compiled in.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/settings ${CMAKE_BINARY_DIR}/settings SYMBOLIC)
if(NOT CMAKE_BINARY_DIR STREQUAL ${PROJECT_SOURCE_DIR}/build)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/build/baked ${CMAKE_BINARY_DIR}/baked SYMBOLIC)
endif()
