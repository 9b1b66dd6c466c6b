// The weapon carousel.
#include "game/frontend/arsenal/pvpMode.h"

#include "engine/input/Input.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/startup/LogController.h"

#include <algorithm>
#include <cmath>

// Shows the models of a weapon_selection screen as a carousel that follows the screen's
// current_weapon. LevelsPosition works out which model belongs in which slot and switches on the
// middle three; Update then moves those three towards their anchors a little each frame. Swipes do
// not touch the slots: they call the screen's browsing buttons, and Update notices the changed
// index. Element 0 of the screen's list is not a model, so indexes run from 1 and wrap at both
// ends.
void pvpMode::Reflect(ClassBuilder<pvpMode>& c) {
    c.Field("speed", &pvpMode::speed);
    c.Field("Weapon_Selection", &pvpMode::Weapon_Selection);
    c.Field("leftImage", &pvpMode::leftImage);
    c.Field("centerImage", &pvpMode::centerImage);
    c.Field("rightImage", &pvpMode::rightImage);
    c.Field("hopeLeftImage", &pvpMode::hopeLeftImage);
    c.Field("hopeRightImage", &pvpMode::hopeRightImage);
    c.Field("hopeLeft", &pvpMode::hopeLeft);
    c.Field("left", &pvpMode::left);
    c.Field("center", &pvpMode::center);
    c.Field("right", &pvpMode::right);
    c.Field("hopeRight", &pvpMode::hopeRight);
    c.Field("firstPressPos", &pvpMode::firstPressPos);
    c.Field("secondPressPos", &pvpMode::secondPressPos);
    c.Field("currentSwipe", &pvpMode::currentSwipe);
    c.Op("LevelsPosition", &pvpMode::LevelsPosition);
    c.Op("NextMap", &pvpMode::NextMap);
    c.Op("PreMap", &pvpMode::PreMap);
}

GameObject* pvpMode::Model(int index) const {
    if (!Weapon_Selection || index < 1) return nullptr;
    return arsenallooks::At(Weapon_Selection->guns, index);
}

void pvpMode::Place(int index, GameObject* anchor) const {
    GameObject* model = Model(index);
    if (!model || !anchor) return;
    model->transform()->SetPosition(anchor->transform()->position());
    model->transform()->SetLocalScale(anchor->transform()->localScale());
}

void pvpMode::OnEnable() {
    if (!Weapon_Selection) return;
    for (int i = 1; i < static_cast<int>(Weapon_Selection->guns.size()); ++i) arsenallooks::Switch(Model(i), false);
    // Must come before the three placements, which use the slot indexes it sets. Those placements
    // put the models straight at their anchors, so opening the screen starts without a glide.
    LevelsPosition();
    Place(left, leftImage);
    Place(center, centerImage);
    Place(right, rightImage);
}

void pvpMode::LevelsPosition() {
    if (!Weapon_Selection) return;
    const int n = static_cast<int>(Weapon_Selection->guns.size());
    // A list of fewer than two entries has no model to show, and the wrapping below would have no
    // valid index.
    if (n < 2) return;
    center = Weapon_Selection->current_weapon;
    // With four entries, models 1 to 3, and center 3: right wraps to 1, hopeRight is 2, left is 2
    // and hopeLeft is 1.
    right = center + 1 >= n ? 1 : center + 1;
    hopeRight = right + 1 >= n ? 1 : right + 1;
    left = center - 1 <= 0 ? n - 1 : center - 1;
    hopeLeft = left - 1 <= 0 ? n - 1 : left - 1;
    for (int i = 1; i < n; ++i) arsenallooks::Switch(Model(i), false);
    Place(hopeLeft, hopeLeftImage);
    Place(hopeRight, hopeRightImage);
    // Comes after the loop that hides everything, so models that have left the three middle slots
    // stay hidden.
    for (int i : {left, center, right}) arsenallooks::Switch(Model(i), true);
}

// Chooses no weapon itself: it plays the click and lays the slots out around the screen's current
// one.
void pvpMode::NextMap() {
    arsenallooks::Sound("Click");
    LevelsPosition();
}

void pvpMode::PreMap() {
    arsenallooks::Sound("Click");
    LevelsPosition();
}

void pvpMode::Glide(int index, GameObject* anchor, float t) const {
    GameObject* model = Model(index);
    if (!model || !anchor) return;
    Transform* m = model->transform();
    Transform* a = anchor->transform();
    // With t at 0.1, a model 10 units away is 9 away after one frame and 8.1 after two, so it
    // slows down as it nears the anchor.
    m->SetPosition(m->position() + (a->position() - m->position()) * t);
    m->SetLocalScale(m->localScale() + (a->localScale() - m->localScale()) * t);
}

// The glide is a share of the distance per frame, not per second.
void pvpMode::Update() {
    // Read first, so that a weapon change made by a swipe is laid out in the same frame.
    ReadSwipe();
    if (!Weapon_Selection) return;
    // The screen's own buttons change current_weapon without telling the carousel; this comparison
    // is how it finds out.
    if (center != Weapon_Selection->current_weapon) LevelsPosition();
    // Above 1 a model would overshoot its anchor, and below 0 it would move away from it.
    const float t = std::clamp(speed, 0.0f, 1.0f);
    Glide(left, leftImage, t);
    Glide(center, centerImage, t);
    Glide(right, rightImage, t);
}

void pvpMode::ReadSwipe() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) firstPressPos = touch.position;
    if (touch.phase != TouchPhase::Ended) return;
    secondPressPos = touch.position;
    const Vector2 d = secondPressPos - firstPressPos;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A tap that did not move has no direction. It gets a zero vector, which avoids dividing by
    // zero and matches neither branch below.
    currentSwipe = length <= 0.00001f ? Vector2(0, 0) : Vector2(d.x / length, d.y / length);
    // Keeps swipes within 30 degrees of horizontal. A drag of (30, 10) has y near 0.32 and counts;
    // (10, 30) has y near 0.95 and is dropped.
    if (!Weapon_Selection || currentSwipe.y <= -0.5f || currentSwipe.y >= 0.5f) return;
    // A swipe to the right brings the previous weapon in from the left.
    if (currentSwipe.x > 0) {
        if (LogController::can_show_logs) Log::Info("left swipe");
        Weapon_Selection->prev_weapon_btn_click();
    } else if (currentSwipe.x < 0) {
        if (LogController::can_show_logs) Log::Info("right swipe");
        Weapon_Selection->next_weapon_btn_click();
    }
}
