# What the web build adds to the main project's settings (included from CMakeLists.txt under emscripten).

# The core throws and catches: WebAssembly's own exceptions (every browser since 2022) cost nothing until one
# is thrown, where emscripten's JavaScript ones slow every call that may throw. libc++ lacks a few of the
# library's newer parts that the core uses: compat/LibcxxCompat.h stands in for them. Clang warns of one
# capture that GCC needs.
add_compile_options(-fwasm-exceptions -Wno-unused-lambda-capture
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/apps/web/compat/LibcxxCompat.h")
add_link_options(-fwasm-exceptions)
# Copies as one instruction (memory.copy, and the C library's memcpy built so) and float-to-integer conversions
# without a range check around each: a month about a tenth faster. Every browser with the exceptions above has
# both; SIMD and link-time optimisation were measured too and gained nothing.
add_compile_options(-mbulk-memory -mnontrapping-fptoint)
add_link_options(-mbulk-memory -mnontrapping-fptoint)

# nlohmann/json is header-only: Debian's copy, seen through a folder that holds only it, so that the rest of
# the host's /usr/include stays out of emscripten's system root.
find_path(VANTOREL_HOST_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT VANTOREL_HOST_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (tools/install-deps.sh)")
endif()
set(json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${VANTOREL_HOST_JSON_INCLUDE}/nlohmann ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_dir})
