// Rules on loaded values and the placement checks every loaded object gets.
#include "engine/data/DataRules.h"

#include "engine/core/Core.h"

#include <cmath>
#include <sstream>

namespace {

// Keeps a list of per-class checks and runs them over a built object. Add appends to the list, and
// Check first tests the object's own scale and position, then hands each component to the rules
// whose class it is an instance of. Problems come back as text, in that order, and nothing on the
// object is changed.
struct ClassRule {
    const ClassInfo* cls;
    DataRules::Rule check;
};

std::vector<ClassRule>& Rules() {
    static std::vector<ClassRule> rules;
    return rules;
}

std::string Text(const Vector3& v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// Only the address of cls is kept, so the ClassInfo must live as long as the rules do.
void DataRules::Add(const ClassInfo& cls, Rule rule) { Rules().push_back({&cls, std::move(rule)}); }

std::vector<std::string> DataRules::Check(const GameObject& object) {
    std::vector<std::string> problems;
    const Transform* t = object.transform();
    const Vector3 scale = t->localScale(), position = t->localPosition();
    // NaN compares unequal to zero, so it needs the Finite test; the same goes for the distance
    // test below, where NaN is never greater than the limit.
    if (!Finite(scale) || scale.x == 0 || scale.y == 0 || scale.z == 0)
        problems.push_back("scale " + Text(scale) +
                           " has a zero or is not a number: the object and everything below it shrink to nothing "
                           "and can't be seen or hit");
    if (!Finite(position) || std::fabs(position.x) > kFarthestPosition || std::fabs(position.y) > kFarthestPosition ||
        std::fabs(position.z) > kFarthestPosition)
        problems.push_back("position " + Text(position) + " is more than " +
                           std::to_string(static_cast<int>(kFarthestPosition)) +
                           " m from the origin (or not a number): nothing works that far out");
    for (const Component* c : object.GetComponents()) {
        for (const ClassRule& rule : Rules()) {
            // A class without an isInstance function matches nothing, so its rules are skipped.
            if (!rule.cls->isInstance || !rule.cls->isInstance(c)) continue;
            std::vector<std::string> found;
            rule.check(*c, found);
            // The rule names only the field; "hitPoints: 0 must be above 0" from a Health
            // component becomes "Health.hitPoints: 0 must be above 0".
            for (std::string& f : found) problems.push_back(c->GetClass().name + "." + std::move(f));
        }
    }
    return problems;
}
