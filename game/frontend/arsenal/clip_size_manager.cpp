// The level's clip display.
#include "game/frontend/arsenal/clip_size_manager.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/arsenal/game_data.h"


// Turns the clip-size level held in game_data into a row of bullet objects. Start draws the full
// clip and remembers its size in last_time_bullets, which set_bullet_active compares with later
// counts.
void clip_size_manager::Reflect(ClassBuilder<clip_size_manager>& c) {
    c.Field("bullets", &clip_size_manager::bullets);
    c.Field("fired_bullet_anim", &clip_size_manager::fired_bullet_anim);
    c.Field("last_time_bullets", &clip_size_manager::last_time_bullets);
    c.Op("set_bullet_active", &clip_size_manager::set_bullet_active);
}

void clip_size_manager::Start() {
    const int level = game_data::Instance()->ist_clip_size;
    // Drawn before last_time_bullets is set, so a level is compared with the field's starting
    // value, 0 by default, and does not count as a shot.
    set_bullet_active(level);
    last_time_bullets = level;
}

void clip_size_manager::set_bullet_active(int numbers) {
    if (numbers < last_time_bullets) arsenallooks::Switch(fired_bullet_anim, true);
    for (int j = 1; j < static_cast<int>(bullets.size()); ++j)
        arsenallooks::Switch(arsenallooks::At(bullets, j), j <= numbers);
}
