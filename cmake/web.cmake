# The browser build: emscripten, WebGL2, the libraries scripts/web-deps built into its
# prefix, and the page around the game. scripts/web configures it; the desktop build
# never reads this file.
set(VELLMORA_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps built the libraries into")
if(NOT EXISTS "${VELLMORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "VELLMORA_WEB_DEPS='${VELLMORA_WEB_DEPS}' holds no web libraries; run scripts/web")
endif()

set(deps ${VELLMORA_WEB_DEPS})
add_library(vellmora_third_party INTERFACE)
target_include_directories(vellmora_third_party SYSTEM INTERFACE ${deps}/include
  ${deps}/include/SDL2 ${deps}/include/imgui ${deps}/include/bullet
  ${deps}/include/recastnavigation)
target_link_libraries(vellmora_third_party INTERFACE ${deps}/lib/libSDL2.a ${deps}/lib/libimgui.a
  ${deps}/lib/libbullet.a ${deps}/lib/libsqlite3.a ${deps}/lib/librecast.a ${deps}/lib/libstb.a)
# The headers of <stb/...> come from the same prefix.
target_include_directories(vellmora_warnings SYSTEM INTERFACE ${deps}/include)
# libc++ 13 has coroutines only as <experimental/coroutine> (engine/core/std_compat.h),
# which clang 14 accepts with a deprecation warning on every routine.
target_compile_options(vellmora_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
# No emscripten SDL of its own: its SDL 1 headers would hide the SDL2 from the prefix.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
# Speed: WebAssembly's 128-bit vectors (every browser with WebGL2 on a phone has them)
# and link-time optimisation over the game and its libraries, which scripts/web-deps
# builds the same way.
add_compile_options(-msimd128 -flto)
add_link_options(-msimd128 -flto)

# The page's C functions (the scripts call them by these names).
set(VELLMORA_WEB_EXPORTS _main _vellmora_save_now _vellmora_timing_reset
  _vellmora_timing_frames _vellmora_timing_frame_ms _vellmora_timing_simulation_ms
  _vellmora_timing_longest_ms _vellmora_timing_fixed_frames
  _vellmora_probe_scene _vellmora_probe_text _vellmora_probe_rect _vellmora_probe_position _vellmora_probe_forward)

# Makes `target` the page: vellmora.js, .wasm and .data (the fonts) next to the page's
# own files in page/ of the build folder.
function(vellmora_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  string(REPLACE ";" "," exports "${VELLMORA_WEB_EXPORTS}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=${exports}
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,cwrap,addRunDependency,removeRunDependency
    # SDL's browser audio needs these two runtime functions (it resumes its audio on the
    # first gesture with one); read from a file, as '$' does not survive the shell.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json
    -lidbfs.js
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
    ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.css)
  set(copied)
  foreach(f ${page_files})
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${page}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${page}/${name}
      DEPENDS ${f} VERBATIM)
    list(APPEND copied ${page}/${name})
  endforeach()
  add_custom_target(web_page_files ALL DEPENDS ${copied})
endfunction()
