// The level's clip display: the equipped clip-size level as bullets.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class clip_size_manager : public Behaviour {
    HARROW_CLASS(clip_size_manager, Behaviour)
public:
    std::vector<Ref<GameObject>> bullets; // element 0 unused
    Ref<GameObject> fired_bullet_anim;
    int last_time_bullets = 0;

    void Start() override;

    // Bullets 1 to `numbers` on; fewer than last time plays the fired-bullet look.
    void set_bullet_active(int numbers);

    static void Reflect(ClassBuilder<clip_size_manager>& c);
};
