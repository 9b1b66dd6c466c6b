// A store buy button's offer: how many items for how many coins.
#pragma once

#include "engine/core/Core.h"

class Text;

class purchase_meta : public Behaviour {
    HARROW_CLASS(purchase_meta, Behaviour)
public:
    Ref<Text> text_label; // the price label; optional
    int number_of_items = 0;
    int price = 0; // coins

    void Start() override;

    static void Reflect(ClassBuilder<purchase_meta>& c);
};
