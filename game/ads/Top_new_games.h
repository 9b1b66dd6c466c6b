// A button that opens one of the makers' newest games.
#pragma once

#include "engine/core/Core.h"

class Get_Data_From_Server;

class Top_new_games : public Behaviour {
    HARROW_CLASS(Top_new_games, Behaviour)
public:
    Ref<Get_Data_From_Server> server_script;

    void Start() override;
    void open_top_new_game();

    static void Reflect(ClassBuilder<Top_new_games>& c);
};
