// The follower component keeps its object on the one it sits on.
#include "../../../engine/CoreTestSupport.h"

#include "game/combat/ai/nav.h"

namespace {

// Puts the component on one object, points it at another and steps frames, checking that the
// second takes the first's position and that a null or destroyed target is tolerated.
class navTest : public coretest::CoreTest {};

TEST_F(navTest, MovesItsObjectToItselfEveryFrame) {
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* rider = GameObject::Create("Rider");
    nav* n = carrier->AddComponent<nav>();
    n->ai = rider;
    for (int i = 1; i <= 3; ++i) {
        // A new place each round, (4, 0.5, -2) at i = 2, so copying the position only once fails.
        carrier->transform()->SetPosition(Vector3(i * 2.0f, 0.5f, -i * 1.0f));
        Frames(1);
        EXPECT_EQ(rider->transform()->position(), carrier->transform()->position()) << i;
    }
}

TEST_F(navTest, WithoutAnObjectOrOnceItIsGoneNothingHappens) {
    GameObject* carrier = GameObject::Create("Carrier");
    nav* n = carrier->AddComponent<nav>();
    Frames(2);
    GameObject* rider = GameObject::Create("Rider");
    n->ai = rider;
    Object::Destroy(rider);
    Frames(2);
    EXPECT_FALSE(n->ai);
}

} // namespace
