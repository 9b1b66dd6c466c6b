// The GL entry points, loaded from the window's context.
#include "engine/render/gl/GLFunctions.h"

#include <type_traits>

namespace {
// Holds the pointers through which the backend calls GL, and fills or swaps them by expanding the
// one HARROW_GL_FUNCTIONS list with a different macro each time. Load has to succeed before any GL
// call is made. UseNullDriver then moves the loaded pointers into gReal and puts stubs in their
// place, built by Null from each pointer's type, and later moves them back; gNull records which
// set is in place.
template <typename F> struct Null;
template <typename R, typename... A> struct Null<R (*)(A...)> {
    static R Call(A...) {
        // A stub returns zero or a null pointer, and writes nothing through pointer arguments, so
        // a variable passed to glGetIntegerv keeps the value the caller gave it.
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

struct Saved {
#define HARROW_GL_SAVED(type, name) type name = nullptr;
    HARROW_GL_FUNCTIONS(HARROW_GL_SAVED)
#undef HARROW_GL_SAVED
};
// Filled only when the stubs go in, so its pointers are null until the first switch.
Saved gReal;
bool gNull = false;
} // namespace

namespace glfn {
#define HARROW_GL_DEFINE(type, name) type name = nullptr;
HARROW_GL_FUNCTIONS(HARROW_GL_DEFINE)
#undef HARROW_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char*& missing) {
#define HARROW_GL_LOAD(type, name)                                                                                     \
    name = reinterpret_cast<type>(getProc(#name));                                                                     \
    if (!name) {                                                                                                       \
        missing = #name;                                                                                               \
        return false;                                                                                                  \
    }
    // Stops at the first name not found: pointers before it in the list are already new, that one
    // is null and later ones keep their old value. The name handed back is a string literal, so it
    // stays valid.
    HARROW_GL_FUNCTIONS(HARROW_GL_LOAD)
#undef HARROW_GL_LOAD
    gNull = false;
    return true;
}

void UseNullDriver(bool on) {
    // Asking twice for the same state must do nothing: a second switch on would save the stubs
    // over the real pointers in gReal, and they could not be brought back.
    if (on == gNull) return;
    gNull = on;
#define HARROW_GL_SWAP(type, name)                                                                                     \
    if (on) {                                                                                                          \
        gReal.name = name;                                                                                             \
        name = &Null<type>::Call;                                                                                      \
    } else {                                                                                                           \
        name = gReal.name;                                                                                             \
    }
    HARROW_GL_FUNCTIONS(HARROW_GL_SWAP)
#undef HARROW_GL_SWAP
}
} // namespace glfn
