// A rate-us or more-games button, depending on the player's earlier answer to the rate question.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class Image;
class Sprite;
class Text;

class rate_us_check : public Behaviour {
    HARROW_CLASS(rate_us_check, Behaviour)
public:
    Ref<Text> text;  // taken from its children
    Ref<Image> icon; // optional
    std::shared_ptr<Sprite> rate_us, more_Games;

    void Start() override;
    void OnEnable() override;
    void Do_Rate_Us_Things();
    void call_listner();

    static void Reflect(ClassBuilder<rate_us_check>& c);

private:
    void TakeTextAndSwitch();
};
