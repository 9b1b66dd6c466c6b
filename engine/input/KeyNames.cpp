// Key codes by the names the bindings file and input scripts use.
#include "engine/input/Input.h"

#include <string_view>
#include <utility>

namespace {

// Translates between key codes and their text names through one fixed table, which also supplies
// the list of all keys. The look-ups and the list read the same rows, so a key without a row can't
// be named, found or listed.
struct KeyEntry {
    KeyCode key;
    const char* name;
};

// Makes the name from the enumerator itself: HARROW_KEY(Space) becomes { KeyCode::Space, "Space"
// }. Renaming an enumerator therefore changes the name that bindings and scripts must use.
#define HARROW_KEY(k)                                                                                                  \
    { KeyCode::k, #k }
// Row order is also the order AllKeys returns.
const KeyEntry kKeys[] = {
    HARROW_KEY(Backspace),
    HARROW_KEY(Tab),
    HARROW_KEY(Return),
    HARROW_KEY(Pause),
    HARROW_KEY(Escape),
    HARROW_KEY(Space),
    HARROW_KEY(Quote),
    HARROW_KEY(Comma),
    HARROW_KEY(Minus),
    HARROW_KEY(Period),
    HARROW_KEY(Slash),
    HARROW_KEY(Alpha0),
    HARROW_KEY(Alpha1),
    HARROW_KEY(Alpha2),
    HARROW_KEY(Alpha3),
    HARROW_KEY(Alpha4),
    HARROW_KEY(Alpha5),
    HARROW_KEY(Alpha6),
    HARROW_KEY(Alpha7),
    HARROW_KEY(Alpha8),
    HARROW_KEY(Alpha9),
    HARROW_KEY(Semicolon),
    HARROW_KEY(Equals),
    HARROW_KEY(LeftBracket),
    HARROW_KEY(Backslash),
    HARROW_KEY(RightBracket),
    HARROW_KEY(BackQuote),
    HARROW_KEY(A),
    HARROW_KEY(B),
    HARROW_KEY(C),
    HARROW_KEY(D),
    HARROW_KEY(E),
    HARROW_KEY(F),
    HARROW_KEY(G),
    HARROW_KEY(H),
    HARROW_KEY(I),
    HARROW_KEY(J),
    HARROW_KEY(K),
    HARROW_KEY(L),
    HARROW_KEY(M),
    HARROW_KEY(N),
    HARROW_KEY(O),
    HARROW_KEY(P),
    HARROW_KEY(Q),
    HARROW_KEY(R),
    HARROW_KEY(S),
    HARROW_KEY(T),
    HARROW_KEY(U),
    HARROW_KEY(V),
    HARROW_KEY(W),
    HARROW_KEY(X),
    HARROW_KEY(Y),
    HARROW_KEY(Z),
    HARROW_KEY(Delete),
    HARROW_KEY(Keypad0),
    HARROW_KEY(Keypad1),
    HARROW_KEY(Keypad2),
    HARROW_KEY(Keypad3),
    HARROW_KEY(Keypad4),
    HARROW_KEY(Keypad5),
    HARROW_KEY(Keypad6),
    HARROW_KEY(Keypad7),
    HARROW_KEY(Keypad8),
    HARROW_KEY(Keypad9),
    HARROW_KEY(KeypadPeriod),
    HARROW_KEY(KeypadDivide),
    HARROW_KEY(KeypadMultiply),
    HARROW_KEY(KeypadMinus),
    HARROW_KEY(KeypadPlus),
    HARROW_KEY(KeypadEnter),
    HARROW_KEY(KeypadEquals),
    HARROW_KEY(UpArrow),
    HARROW_KEY(DownArrow),
    HARROW_KEY(RightArrow),
    HARROW_KEY(LeftArrow),
    HARROW_KEY(Insert),
    HARROW_KEY(Home),
    HARROW_KEY(End),
    HARROW_KEY(PageUp),
    HARROW_KEY(PageDown),
    HARROW_KEY(F1),
    HARROW_KEY(F2),
    HARROW_KEY(F3),
    HARROW_KEY(F4),
    HARROW_KEY(F5),
    HARROW_KEY(F6),
    HARROW_KEY(F7),
    HARROW_KEY(F8),
    HARROW_KEY(F9),
    HARROW_KEY(F10),
    HARROW_KEY(F11),
    HARROW_KEY(F12),
    HARROW_KEY(CapsLock),
    HARROW_KEY(RightShift),
    HARROW_KEY(LeftShift),
    HARROW_KEY(RightControl),
    HARROW_KEY(LeftControl),
    HARROW_KEY(RightAlt),
    HARROW_KEY(LeftAlt),
    HARROW_KEY(Mouse0),
    HARROW_KEY(Mouse1),
    HARROW_KEY(Mouse2),
};
#undef HARROW_KEY

} // namespace

// The match is exact, including case: "Space" is found, "space" is not. On failure `out` keeps its
// old value, so callers must test the result first.
bool Input::KeyFromName(const std::string& name, KeyCode& out) {
    for (const KeyEntry& e : kKeys)
        if (name == e.name) {
            out = e.key;
            return true;
        }
    return false;
}

// Returns null for a code without a row, so check before building a string from it. A found name
// is a string literal and stays valid for the whole run.
const char* Input::KeyName(KeyCode key) {
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return e.name;
    return nullptr;
}

const std::vector<KeyCode>& Input::AllKeys() {
    // Built once, on the first call; later calls return the same vector, so callers may keep the
    // reference.
    static const std::vector<KeyCode> all = [] {
        std::vector<KeyCode> v;
        for (const KeyEntry& e : kKeys) v.push_back(e.key);
        return v;
    }();
    return all;
}
