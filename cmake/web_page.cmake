# The browser build's page: the game compiled to WebAssembly with the browser host, its
# content, sounds and font packed as a file system the page loads before the game starts.
# The browser host: a thin layer over the desktop host's window, view, input and sound.
qf_library(qf_web host/web SEES platform engine kit ${QF_GAME_FOLDERS} host/session host/headless host/desktop)
target_link_libraries(qf_web PUBLIC qf_desktop qf_headless qf_session qf_game qf_kit qf_engine)
# EM_ASM names its arguments $0, $1 ...
target_compile_options(qf_web PRIVATE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
# The page's program: its main and the registration of every type, as the `strike` command's.
add_executable(strike_web ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp ${CMAKE_SOURCE_DIR}/src/app/strike_types.cpp)
target_include_directories(strike_web PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(strike_web PRIVATE qf_web)
set(QF_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(QF_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
set_target_properties(strike_web PROPERTIES OUTPUT_NAME strike SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QF_PAGE_DIR})
set(web_dir ${CMAKE_SOURCE_DIR}/src/host/web)
target_link_options(strike_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sUSE_SDL=0 -lidbfs.js -sFORCE_FILESYSTEM=1
  # htons and ntohs: emscripten 3.1.6 links its socket calls only when they are exported.
  -sEXPORTED_FUNCTIONS=_main,_qf_check,_qf_locate,_qf_store_int,_qf_load,_qf_frame_ms,_qf_page_hidden,_malloc,_free,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  # What emscripten's own SDL2 adds for SDL's Web Audio and callbacks (in a file: CMake
  # would double the names' "$").
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json
  "SHELL:--pre-js ${web_dir}/strike_pre.js"
  # SHELL: keeps each pair whole (CMake folds repeated options into one).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${QF_SOUNDS_DIR}@/sounds"
  "SHELL:--exclude-file ${QF_SOUNDS_DIR}/.made"
  "SHELL:--preload-file ${QF_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${QF_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# The packed files are read at link time: a changed scene or page file links the page again.
file(GLOB_RECURSE web_packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET strike_web APPEND PROPERTY LINK_DEPENDS ${web_packed}
  ${web_dir}/strike_pre.js ${QF_SOUNDS_DIR}/.made)
add_dependencies(strike_web qf_sounds)

# The page itself (loading strike.js) and its usual address, index.html.
add_custom_command(OUTPUT ${QF_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/strike.html ${QF_PAGE_DIR}/index.html
  DEPENDS ${web_dir}/strike.html)
add_custom_target(strike_page ALL DEPENDS ${QF_PAGE_DIR}/index.html)
