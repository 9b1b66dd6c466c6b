// The chapter selection panel: opens the chapters up to the one that holds the highest open level
// and hands the chosen chapter to the level panel.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class ChapterSelection : public Behaviour {
    HARROW_CLASS(ChapterSelection, Behaviour)
public:
    // By chapter number (element 0 unused); child 0 is the locked look, child 1 the open one.
    std::vector<Ref<GameObject>> ChapterPanels;
    Ref<GameObject> LevelSelectionPanel;
    Ref<GameObject> MyPanel; // this chapter panel itself

    void OnEnable() override;
    void ChapterClicked(int Pr_Num);

    static void Reflect(ClassBuilder<ChapterSelection>& c);
};
