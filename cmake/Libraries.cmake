# Every library is a Debian package named in packages.txt, and is linked as lib::<name>.
find_package(PkgConfig REQUIRED)

function(qv_package name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

# For the packages that ship no pkg-config file.
function(qv_system_library name)
    add_library(lib::${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(lib::${name} INTERFACE ${ARGN})
endfunction()

qv_package(bullet bullet)
qv_package(curl libcurl)
qv_package(enet libenet)
qv_package(fmt fmt)
qv_package(fonts freetype2 fontconfig)
qv_package(gles glesv2 egl)
qv_package(httplib cpp-httplib openssl)
qv_package(openal openal)
qv_package(pugixml pugixml)
qv_package(sdl sdl2)
qv_package(secret libsecret-1)
qv_package(sodium libsodium)
qv_package(spdlog spdlog)
qv_package(sqlite sqlite3)
qv_package(stb stb)
qv_package(yaml yaml-cpp)

qv_system_library(embree embree3)
qv_system_library(recast Recast Detour DetourCrowd)
qv_system_library(tinygltf tinygltf)

find_package(GTest REQUIRED)
