// The game's own run-wide statics: the menu's choices, the match counters, the audio switches, the
// ad-policy results and links, and the pointers to the live single instances. `Engine::Reset` knows
// nothing of them; a new run and every test reset them here, after the engine, so each starts from
// the values a fresh process has.
#pragma once

struct GameStatics {
    static void Reset();
};
