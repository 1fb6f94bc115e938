# The libraries of the browser build, under the names the desktop build finds them by.
# The compiled ones come from QF_WEB_DEPS (one prefix per library, made by scripts/web-deps
# from Debian's sources); the header-only ones are Debian's own headers, seen through a
# folder that holds only them, so that no host header reaches the WebAssembly compiler.
set(QF_WEB_DEPS "" CACHE PATH "Folder with one install prefix per library (sdl2 bullet sqlite pugixml fmt)")
if(NOT IS_DIRECTORY "${QF_WEB_DEPS}/sdl2")
  message(FATAL_ERROR "QF_WEB_DEPS (\"${QF_WEB_DEPS}\") holds no libraries: build with scripts/web")
endif()

set(QF_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${QF_WEB_HEADERS})
foreach(dir spdlog nlohmann glm stb)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${QF_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

function(qf_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
  target_link_libraries(${name} INTERFACE ${arg_LIBS})
  target_compile_definitions(${name} INTERFACE ${arg_DEFINES})
endfunction()

qf_web_library(fmt::fmt INCLUDES ${QF_WEB_DEPS}/fmt/include LIBS ${QF_WEB_DEPS}/fmt/lib/libfmt.a)
# spdlog is a compiled library in Debian too, but builds as headers alone; only the log's own
# file includes it.
qf_web_library(spdlog::spdlog INCLUDES ${QF_WEB_HEADERS} LIBS fmt::fmt)
qf_web_library(nlohmann_json::nlohmann_json INCLUDES ${QF_WEB_HEADERS})
qf_web_library(glm::glm INCLUDES ${QF_WEB_HEADERS})
set(STB_INCLUDE_DIR ${QF_WEB_HEADERS}/stb)
qf_web_library(SQLite::SQLite3 INCLUDES ${QF_WEB_DEPS}/sqlite/include LIBS ${QF_WEB_DEPS}/sqlite/lib/libsqlite3.a)
qf_web_library(pugixml::pugixml INCLUDES ${QF_WEB_DEPS}/pugixml/include
  LIBS ${QF_WEB_DEPS}/pugixml/lib/libpugixml.a)
qf_web_library(PkgConfig::BULLET INCLUDES ${QF_WEB_DEPS}/bullet/include/bullet
  LIBS ${QF_WEB_DEPS}/bullet/lib/libBulletDynamics.a ${QF_WEB_DEPS}/bullet/lib/libBulletCollision.a
       ${QF_WEB_DEPS}/bullet/lib/libLinearMath.a)
qf_web_library(PkgConfig::SDL2 INCLUDES ${QF_WEB_DEPS}/sdl2/include LIBS ${QF_WEB_DEPS}/sdl2/lib/libSDL2.a)
find_package(Threads REQUIRED)
