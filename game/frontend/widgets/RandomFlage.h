// Shows one of its flags, drawn at random, when told to.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class Sprite;

class RandomFlage : public Behaviour {
    HARROW_CLASS(RandomFlage, Behaviour)
public:
    std::vector<std::shared_ptr<Sprite>> Flags;

    void RandomFlagSelect();

    static void Reflect(ClassBuilder<RandomFlage>& c);
};
