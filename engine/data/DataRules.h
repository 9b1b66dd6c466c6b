// Rules on loaded values: data that loads cleanly but leaves the game unable to go on (a soldier
// that can't die, a bone scaled to nothing). Scene and template loading checks every object it
// built against them and reports each break as a problem with the file, object path and field.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class DataRules {
public:
    // A rule on one class (and the classes derived from it): returns why the component's values
    // can't work, one line each ("hitPoints: 0 must be above 0: ..."), or nothing.
    using Rule = std::function<void(const Component& component, std::vector<std::string>& problems)>;
    static void Add(const ClassInfo& cls, Rule rule);
    template <typename T>
    static void Add(std::function<void(const T& component, std::vector<std::string>& problems)> check) {
        Add(T::StaticClass(), [check = std::move(check)](const Component& c, std::vector<std::string>& problems) {
            check(static_cast<const T&>(c), problems);
        });
    }

    // What is wrong with the object's own placement (a zero or non-finite scale, a position far
    // outside any level), then with each of its components.
    static std::vector<std::string> Check(const GameObject& object);

    // Positions farther than this from the origin, in metres, are certainly a typing slip: the
    // physics and the renderer lose all precision there.
    static constexpr float kFarthestPosition = 100000.0f;
};
