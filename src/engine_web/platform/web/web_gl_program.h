// A WebGL program from the sources of its two shaders: what the renderer and the page cache's
// halving pass both build once at start.
#pragma once

#include <GLES2/gl2.h>

#include <initializer_list>

namespace zv {

// `what` names the program in the log lines ("drawing", "page-halving"); `attributes` are bound
// to locations 0, 1, 2, … in order. 0 (and a log line) when a shader does not compile or the
// program does not link.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what,
                      std::initializer_list<const char*> attributes = {});

}  // namespace zv
