// The test range's viewer.
#include "game/devtools/RangeViewer.h"

#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <array>

namespace {
// Turns and flies its own object from mouse, stick and button input, and writes the held actions
// and a shot count to a text. Start records the pose that ResetView returns to, so it has to run
// first. Update adds the frame's look input to yaw_ and pitch_ and rebuilds the rotation from
// them, so those fields, not the transform, hold the view direction.
const std::array<const char*, 14> kShownActions = {"Fire",   "Zoom",  "Reload",        "Jump",        "Crouch",
                                                   "Sprint", "Use",   "Forward",       "Back",        "Left",
                                                   "Right",  "Pause", "Throw Grenade", "Melee Attack"};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Euler reads back in 0..360; the viewer keeps pitch in -89..89.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// A click on a button or an on-screen stick or button is for that control; anywhere else
// (the open range, or the look pad that covers half of it) it takes the mouse for looking.
bool OverAControl(const Vector2& point) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(point, hits);
    if (hits.empty() || !hits.front().isValid()) return false;
    // Only the first hit decides. The search goes up through the parents, so a label inside a
    // button still counts as the button.
    GameObject* go = hits.front().gameObject;
    return go->GetComponentInParent<Selectable>() || go->GetComponentInParent<TouchButton>() ||
           go->GetComponentInParent<TouchStick>();
}
} // namespace

void RangeViewer::Reflect(ClassBuilder<RangeViewer>& c) {
    c.Field("moveSpeed", &RangeViewer::moveSpeed);
    c.Field("sprintFactor", &RangeViewer::sprintFactor);
    c.Field("mouseLook", &RangeViewer::mouseLook);
    c.Field("stickLook", &RangeViewer::stickLook);
    c.Field("status", &RangeViewer::status);
    c.Op("ResetView", &RangeViewer::ResetView);
}

void RangeViewer::Start() {
    startPosition_ = transform()->position();
    Vector3 e = transform()->eulerAngles();
    // A start pitch of 350 is stored as -10; kept as 350, the clamp in Update would throw the view
    // to 89.
    startPitch_ = pitch_ = Signed(e.x);
    startYaw_ = yaw_ = e.y;
}

void RangeViewer::ResetView() {
    transform()->SetPosition(startPosition_);
    // The angles go back along with the rotation, or the next Update would restore the old view.
    // The shot count stays.
    yaw_ = startYaw_;
    pitch_ = startPitch_;
    transform()->SetRotation(Quaternion::Euler(pitch_, yaw_, 0));
}

void RangeViewer::Update() {
    float dt = Time::deltaTime();
    // With time stopped the whole frame is skipped, Pause and the status text included.
    if (dt <= 0) return;

    // The mouse looks while the cursor is locked (a click on the range locks it, Pause frees it);
    // sticks and the look pad always do.
    if (Cursor::lockState() != CursorLockMode::Locked && Input::GetMouseButtonDown(0) &&
        !OverAControl(Input::mousePosition())) {
        Cursor::setLockState(CursorLockMode::Locked);
        Cursor::setVisible(false);
    }
    if (TouchControls::GetButtonDown("Pause")) {
        Cursor::setLockState(CursorLockMode::None);
        Cursor::setVisible(true);
    }
    // A stick gives a turning rate, so it is scaled by dt; the mouse gives movement since the last
    // frame and is not.
    float lookX = TouchControls::GetAxis("Joystick Look X") * stickLook * dt;
    float lookY = TouchControls::GetAxis("Joystick Look Y") * stickLook * dt;
    if (Cursor::lockState() == CursorLockMode::Locked) {
        lookX += TouchControls::GetAxisRaw("Mouse X") * mouseLook;
        lookY += TouchControls::GetAxisRaw("Mouse Y") * mouseLook;
    }
    yaw_ += lookX;
    // Positive pitch looks down, hence the minus. From 80, a lookY of -20 gives 100, held at 89,
    // short of straight down.
    pitch_ = Clamp(pitch_ - lookY, -89, 89);
    transform()->SetRotation(Quaternion::Euler(pitch_, yaw_, 0));

    float x = TouchControls::GetAxis("Joystick Move X");
    float z = TouchControls::GetAxis("Joystick Move Y");
    if (TouchControls::GetButton("Right")) x += 1;
    if (TouchControls::GetButton("Left")) x -= 1;
    if (TouchControls::GetButton("Forward")) z += 1;
    if (TouchControls::GetButton("Back")) z -= 1;
    float y = 0;
    if (TouchControls::GetButton("Jump")) y += 1;
    if (TouchControls::GetButton("Crouch")) y -= 1;
    // Only yaw is used, so looking down neither slows Forward nor drives it into the ground.
    Vector3 flatForward = Quaternion::Euler(0, yaw_, 0) * Vector3::forward();
    Vector3 flatRight = Quaternion::Euler(0, yaw_, 0) * Vector3::right();
    // Stick and button together still count as at most 1 per axis.
    Vector3 move = flatForward * Clamp(z, -1, 1) + flatRight * Clamp(x, -1, 1) + Vector3::up() * y;
    float speed = moveSpeed * (TouchControls::GetButton("Sprint") ? sprintFactor : 1);
    Vector3 p = transform()->position() + move * (speed * dt);
    // Height is kept within 0.5 to 60; x and z have no limit.
    p.y = Clamp(p.y, 0.5f, 60);
    transform()->SetPosition(p);

    if (TouchControls::GetButtonDown("Fire")) ++shots;
    if (Text* t = status) t->text = Describe();
}

std::string RangeViewer::Describe() const {
    std::string held;
    for (const char* a : kShownActions) {
        if (!TouchControls::GetButton(a)) continue;
        if (!held.empty()) held += ", ";
        held += a;
    }
    return "Held: " + (held.empty() ? std::string("nothing") : held) + "   Shots: " + std::to_string(shots);
}
