// Developers' placeholders that some test scenes carry: they do nothing.
#pragma once

#include "engine/core/Core.h"

// Declares component types that add no behaviour of their own. Only test has members, and its two
// operations have empty bodies, so a button or message that calls them changes nothing.
class DieEnemyOutOfEnv : public Behaviour {
    HARROW_CLASS(DieEnemyOutOfEnv, Behaviour)
};

class Dummy : public Behaviour {
    HARROW_CLASS(Dummy, Behaviour)
};

class MaterialHandling : public Behaviour {
    HARROW_CLASS(MaterialHandling, Behaviour)
};

class test : public Behaviour {
    HARROW_CLASS(test, Behaviour)
public:
    Ref<GameObject> zoom_level_text;
    void onlick_more_games() {}
    void open_more_games1() {}

    // Registers the field and both operations under strings equal to their member names; renaming
    // a member leaves its string as it is.
    static void Reflect(ClassBuilder<test>& c) {
        c.Field("zoom_level_text", &test::zoom_level_text);
        c.Op("onlick_more_games", &test::onlick_more_games);
        c.Op("open_more_games1", &test::open_more_games1);
    }
};
