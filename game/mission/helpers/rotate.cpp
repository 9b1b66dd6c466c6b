// The spinner.
#include "game/mission/helpers/rotate.h"

#include <algorithm>
#include <cctype>

// Turns the object by an axis name compared in lower case, so "-X" works like "-x"; any unknown
// name logs a warning each frame and turns nothing. With speed 10 and a 0.02 second frame, "x"
// turns by 0.2 and "y" by 10.
void rotate::Update() {
    std::string axis = rotate_along;
    std::transform(axis.begin(), axis.end(), axis.begin(), [](unsigned char c) { return std::tolower(c); });
    const float step = speed * Time::deltaTime();
    if (axis == "y")
        transform()->Rotate(Vector3(0, speed, 0)); // per frame, not per second
    else if (axis == "x")
        transform()->Rotate(Vector3(step, 0, 0));
    else if (axis == "z")
        transform()->Rotate(Vector3(0, 0, step));
    else if (axis == "-z")
        transform()->Rotate(Vector3(0, 0, -step));
    else if (axis == "-x")
        transform()->Rotate(Vector3(-step, 0, 0));
    else
        Log::Warning("please! check your cordinate for rotating for ", gameObject()->name);
}
