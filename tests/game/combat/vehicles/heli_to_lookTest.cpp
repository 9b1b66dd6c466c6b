// heli_to_look takes the orientation of the "lookingpos" marker when it starts.
#include "CoreTestSupport.h"

#include "game/combat/vehicles/heli_to_look.h"

using coretest::CoreTest;

namespace {

// Each test puts a heli_to_look on a new object, runs frames and compares its rotation with the
// marker's, or with its own earlier rotation when the scene has no marker.
class heli_to_lookTest : public CoreTest {};

TEST_F(heli_to_lookTest, TakesTheMarkersRotationOnceWhenItStarts) {
    GameObject* marker = GameObject::Create("LookingPos");
    marker->tag = "lookingpos";
    marker->transform()->SetRotation(Quaternion::Euler(15, 200, 0));
    auto* look = GameObject::Create("Heli")->AddComponent<heli_to_look>();
    Frames(1);
    EXPECT_TRUE(look->start_pos.get() == marker);
    EXPECT_TRUE(coretest::Near(look->transform()->rotation(), Quaternion::Euler(15, 200, 0)));
    // The marker turns away after start-up. Five more frames must still leave the component at 15,
    // 200, 0, so a copy made every frame would fail here.
    marker->transform()->SetRotation(Quaternion::Euler(0, 10, 0));
    Frames(5);
    EXPECT_TRUE(coretest::Near(look->transform()->rotation(), Quaternion::Euler(15, 200, 0))) << "once only";
}

TEST_F(heli_to_lookTest, WithoutAMarkerTheRotationStays) {
    auto* look = GameObject::Create("Heli")->AddComponent<heli_to_look>();
    look->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    Frames(1);
    EXPECT_FALSE(look->start_pos);
    EXPECT_TRUE(coretest::Near(look->transform()->rotation(), Quaternion::Euler(0, 45, 0)));
}

} // namespace
