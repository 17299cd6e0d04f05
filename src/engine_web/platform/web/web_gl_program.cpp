/*
 * Compiles a vertex and a fragment shader and links them into a program, returning 0 with a log
 * line if a step fails; `what` only names the program in those lines.
 */
#include "platform/web/web_gl_program.h"

#include <string>

#include "platform/log/log.h"

namespace zv {
namespace {

GLuint compile(GLenum kind, const char* source, const char* what) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[512] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("RENDER: the ") + what + " shader does not compile: " + log);
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what,
                      std::initializer_list<const char*> attributes) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, what) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        GLuint location = 0;
        // Binding takes effect only at link time, so it comes first. Locations follow the list's
        // order: {"pos", "uv"} gives 0 and 1.
        for (const char* name : attributes) glBindAttribLocation(program, location++, name);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error(std::string("RENDER: the ") + what + " program does not link");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A program keeps its attached shaders until it is deleted itself, so these handles can go
    // after success and failure alike.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace zv
