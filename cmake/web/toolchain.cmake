# The web build: Debian's emscripten through the wrappers beside this file.
set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/emcc CACHE FILEPATH "emcc")
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/em++ CACHE FILEPATH "em++")
set(CMAKE_AR ${CMAKE_CURRENT_LIST_DIR}/emar CACHE FILEPATH "emar")
set(CMAKE_RANLIB ${CMAKE_CURRENT_LIST_DIR}/emranlib CACHE FILEPATH "emranlib")
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
