# The browser build: the same game layers over the web backend (src/engine_web/), linked to
# zevora.js + zevora.wasm, with the first part of the content packed into zevora.data, the
# rest as files under later/, and the page beside them in ${CMAKE_BINARY_DIR}/site. The
# content is made by the desktop build's tools (ZEVORA_HOST_CONTENT_DIR; scripts/web builds
# it first).
set(ZEVORA_HOST_CONTENT_DIR "${CMAKE_SOURCE_DIR}/build/dev/content" CACHE PATH "content folder made by the desktop build")
set(ZEVORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The content as the page ships it: a first package and the pages fetched after the start
# (cmake/web/site_content.py says which).
set(ZEVORA_SITE_CONTENT ${CMAKE_BINARY_DIR}/content)
set(ZEVORA_SITE_LATER ${ZEVORA_SITE_DIR}/later)
file(GLOB_RECURSE ZEVORA_HOST_CONTENT_FILES CONFIGURE_DEPENDS ${ZEVORA_HOST_CONTENT_DIR}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content.stamp
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/web/site_content.py ${ZEVORA_HOST_CONTENT_DIR} ${ZEVORA_SITE_CONTENT} ${ZEVORA_SITE_LATER}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
  DEPENDS ${ZEVORA_HOST_CONTENT_FILES} ${CMAKE_SOURCE_DIR}/cmake/web/site_content.py
  COMMENT "Content for the page")
add_custom_target(zevora_site_content DEPENDS ${CMAKE_BINARY_DIR}/content.stamp)

set(ZEVORA_WARNINGS -Wall -Wextra -Wpedantic)
if(ZEVORA_WERROR)
  list(APPEND ZEVORA_WARNINGS -Werror)
endif()

# Debian's header-only libraries through a folder of our own: /usr/include itself would
# bring the host's C library headers in.
set(ZEVORA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${ZEVORA_WEB_INCLUDE})
foreach(dir stb nlohmann)
  if(NOT EXISTS ${ZEVORA_WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${ZEVORA_WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

set(ZEVORA_WEB_COMPILE -fexceptions -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine -include ${CMAKE_SOURCE_DIR}/cmake/web/include/zv_libcxx_compat.h)
function(zevora_web_layer target root)
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${root}/*.cpp)
  foreach(skip ${ARGN})
    list(FILTER layer_sources EXCLUDE REGEX "${skip}")
  endforeach()
  add_library(${target} STATIC ${layer_sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src/${root})
  target_include_directories(${target} SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/cmake/web/include ${ZEVORA_WEB_INCLUDE} ${ZEVORA_WEB_INCLUDE}/stb)
  target_compile_options(${target} PRIVATE ${ZEVORA_WARNINGS} PUBLIC ${ZEVORA_WEB_COMPILE})
endfunction()

# The engine without what the browser lacks: SQLite, the desktop sandboxes that need the
# operating system (curl, the session bus, processes, signals, network interfaces, the
# Pictures folder; the web backend has its own), zlib's PNG writer (the web backend writes
# PNGs with stb).
zevora_web_layer(zevora_platform engine
  "/prefs/sqlite_prefs\\.cpp$" "/image/png_encoder\\.cpp$"
  "/sandbox/(dbus_)?desktop_notifier\\.cpp$" "/sandbox/sandbox_(remote_config|crash_reporter|url_opener|reachability|gallery)\\.cpp$" "/sandbox/curl_library\\.cpp$")
zevora_web_layer(zevora_platform_web engine_web)
target_link_libraries(zevora_platform_web PUBLIC zevora_platform)

file(GLOB ZEVORA_EMBEDDED_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json)
set(ZEVORA_EMBEDDED_CPP ${CMAKE_BINARY_DIR}/generated/embedded_data.cpp)
set(embedded "// Generated from data/*.json by CMake. Do not edit.\n#include <string_view>\nnamespace zevora {\nstd::string_view EmbeddedDataFile(std::string_view name) {\n")
foreach(f ${ZEVORA_EMBEDDED_DATA})
  get_filename_component(fname ${f} NAME)
  file(READ ${f} content)
  string(APPEND embedded "    if (name == \"${fname}\") return R\"zvdata(${content})zvdata\";\n")
endforeach()
string(APPEND embedded "    return {};\n}\n}  // namespace zevora\n")
file(CONFIGURE OUTPUT ${ZEVORA_EMBEDDED_CPP} CONTENT "${embedded}" @ONLY)
zevora_web_layer(zevora_game_content game_content)
target_sources(zevora_game_content PRIVATE ${ZEVORA_EMBEDDED_CPP})
target_link_libraries(zevora_game_content PUBLIC zevora_platform)
zevora_web_layer(zevora_game_widgets game_widgets)
target_link_libraries(zevora_game_widgets PUBLIC zevora_game_content)
zevora_web_layer(zevora_game_subsystems game_subsystems)
target_link_libraries(zevora_game_subsystems PUBLIC zevora_game_widgets)
zevora_web_layer(zevora_game_builders game_builders)
target_link_libraries(zevora_game_builders PUBLIC zevora_game_subsystems)
zevora_web_layer(zevora_game_app game_app "/app/main\\.cpp$" "/app/desktop_play_backend\\.cpp$")
target_link_libraries(zevora_game_app PUBLIC zevora_game_builders zevora_platform_web)
target_compile_definitions(zevora_game_app PRIVATE ZEVORA_VERSION="${PROJECT_VERSION}")

# zevora.js/.wasm/.data straight into the site, beside the page.
add_executable(zevora src/game_app/app/web/web_main.cpp)
target_link_libraries(zevora PRIVATE zevora_game_app)
target_compile_options(zevora PRIVATE ${ZEVORA_WARNINGS})
set_target_properties(zevora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZEVORA_SITE_DIR})
target_link_options(zevora PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  -sFETCH=1
  # A script run's frame waits for the page it draws: the browser decodes (and fetches) only
  # while the page has its turn, so the wait hands it back (emscripten_sleep).
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_IMPORTS=['emscripten_sleep']"
  --js-library ${CMAKE_SOURCE_DIR}/cmake/web/zevora_library.js
  -lidbfs.js -lopenal -lhtml5
  # (SHELL: keeps both: CMake would drop a repeated --pre-js)
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine_web/platform/web/store/idb_data_folder.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/zevora_pre.js"
  --preload-file ${ZEVORA_SITE_CONTENT}@/content)
set_property(TARGET zevora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/zevora_pre.js
  ${CMAKE_SOURCE_DIR}/src/engine_web/platform/web/store/idb_data_folder.js
  ${CMAKE_SOURCE_DIR}/cmake/web/zevora_library.js ${CMAKE_BINARY_DIR}/content.stamp)
add_dependencies(zevora zevora_site_content)
# Compressed copies beside them, for servers that send a file's .gz to browsers taking gzip
# (scripts/web_runner does): the code is a quarter of its size that way.
add_custom_command(TARGET zevora POST_BUILD
  COMMAND gzip -9 -n -k -f zevora.wasm zevora.js zevora.data
  WORKING_DIRECTORY ${ZEVORA_SITE_DIR}
  COMMENT "Compressed copies of the game and its first package")

# The page and its runner-facing script beside the build's output.
add_custom_target(zevora_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${ZEVORA_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/scripts ${ZEVORA_SITE_DIR}/scripts
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_dependencies(zevora_site zevora)
