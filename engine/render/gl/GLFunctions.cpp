// The GL entry points, loaded from the window's context.
#include "engine/render/gl/GLFunctions.h"

namespace glfn {
#define HARROW_GL_DEFINE(type, name) type name = nullptr;
HARROW_GL_FUNCTIONS(HARROW_GL_DEFINE)
#undef HARROW_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char*& missing) {
#define HARROW_GL_LOAD(type, name)                                                                             \
    name = reinterpret_cast<type>(getProc(#name));                                                             \
    if (!name) {                                                                                               \
        missing = #name;                                                                                       \
        return false;                                                                                          \
    }
    HARROW_GL_FUNCTIONS(HARROW_GL_LOAD)
#undef HARROW_GL_LOAD
    return true;
}
} // namespace glfn
