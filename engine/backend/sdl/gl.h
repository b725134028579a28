// The OpenGL API of the build: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser. The shaders are written once in what both languages share; each
// starts with kGlslHeader, which names the language version (CompileProgram puts it first);
// kGlslVersion is that version line alone (for Dear ImGui's renderer).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline constexpr const char kGlslVersion[] = "#version 300 es";
inline constexpr const char kGlslHeader[] = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
#include <epoxy/gl.h>
inline constexpr const char kGlslVersion[] = "#version 330 core";
inline constexpr const char kGlslHeader[] = "#version 330 core\n";
#endif
