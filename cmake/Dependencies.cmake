# Every library comes from Debian's packages (scripts/packages.txt): imported CMake targets where
# Debian's config files work, pkg-config where they do not.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
find_package(Fontconfig REQUIRED)
# Bullet's config file uses relative paths, so pkg-config it is.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
# ICU's line breaking rules and dictionaries (Thai, Chinese, Japanese) say where text may wrap.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
# Debian's stb ships a compiled library: never define its implementation macros.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
if(PLOZAR_TESTS)
    find_package(GTest REQUIRED)
endif()
# The HTTP tests and benchmarks talk to a real server on the loopback interface.
if(PLOZAR_TESTS OR PLOZAR_BENCH)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(PLOZAR_BENCH)
    find_package(benchmark REQUIRED)
endif()
