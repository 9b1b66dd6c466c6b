// Opens a store page by package id, for buttons that carry one.
#pragma once

#include "engine/core/Core.h"

#include <string>

class open_adv_games : public Behaviour {
    HARROW_CLASS(open_adv_games, Behaviour)
public:
    void open_link(std::string pkg_id);
    // The page opened for a package on this platform; empty when none.
    static std::string PageFor(const std::string& platform, const std::string& pkg_id);

    static void Reflect(ClassBuilder<open_adv_games>& c) { c.Op("open_link", &open_adv_games::open_link); }
};
