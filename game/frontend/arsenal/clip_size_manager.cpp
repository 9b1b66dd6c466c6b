// The level's clip display: the equipped clip-size level as bullets: its serialised fields and operations.
#include "game/frontend/arsenal/clip_size_manager.h"


void clip_size_manager::Reflect(ClassBuilder<clip_size_manager>& c) {
    c.Field("bullets", &clip_size_manager::bullets);
    c.Field("fired_bullet_anim", &clip_size_manager::fired_bullet_anim);
    c.Field("last_time_bullets", &clip_size_manager::last_time_bullets);
    c.Op("set_bullet_active", &clip_size_manager::set_bullet_active);
}
