// Keeps its object facing the next point of a route, and turns back along the route at its end.
// Something else moves the object forward.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class moving_car_script : public Behaviour {
    HARROW_CLASS(moving_car_script, Behaviour)
public:
    std::vector<Ref<Transform>> position; // the route
    float speed = 10;
    Ref<Transform> target_transform;
    int counter = 0;
    bool stop_for_seconds = false;
    int i = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<moving_car_script>& c);

private:
    Routine wait_and_assign();
};
