# What ./play and ./check share. Sourced from the repository's root.

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# install_missing PACKAGE...
install_missing() {
    command -v dpkg-query >/dev/null || fail "this is not Debian: install the equivalents of packages.txt and use CMake"
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            fail "these packages are missing, and installing them needs root or sudo: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
        fail "the packages could not be installed"
}

# As many jobs as there are cores, or as CMAKE_BUILD_PARALLEL_LEVEL says. A compiler takes up to a gigabyte, so
# memory can be the limit before the cores are.
job_count() {
    local by_memory=$(($(awk '/MemAvailable/ {print $2}' /proc/meminfo) / 1000000 + 1))
    local wanted=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
    [[ $wanted =~ ^[1-9][0-9]*$ ]] || fail "CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs, not $wanted"
    echo $((by_memory < wanted ? by_memory : wanted))
}

# build PRESET FOLDER TARGET...
build() {
    local preset=$1 folder=$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" --parallel "$(job_count)" --target "$@"
}

build_game() {
    build release build quorvane quorvane-accounts quorvane-rooms quorvane-bake "$@"
    build/quorvane-bake
}
