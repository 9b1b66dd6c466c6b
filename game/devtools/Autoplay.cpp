// The autoplay driver.
#include "game/devtools/Autoplay.h"

#include "game/devtools/JsonText.h"

#include "engine/ads/TestAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/combat/ai/AI.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace {

struct State {
    AutoplayOptions options;
    bool running = false;
    bool adClosePressed = false;
    EngineHooks::Id hook = -1;
    std::function<void(const std::string&)> listener;
    std::map<std::string, std::string> prefsAtStart;
    AutoplayReport report;
    int nextThink = 0;
    int frame = 0;

    // The level being played.
    Ref<InGameGUI> gui;
    bool endCounted = false;
    bool winShown = false;
    int coinsAtLevelStart = 0;
    int fireFrames = 0;
    int stuckFrames = 0;
    std::string scene;
    int killsSeen = 0, fruitlessFrames = 0;
    std::vector<std::string> taps;
    Vector3 lastForward;
    std::map<int64_t, int> outOfReach; // enemy -> frame until which it is left alone
    bool tapped = false;               // the level's start panel is gone
    // What a walk of the scene found, renewed every few frames: a big level holds thousands of
    // objects, and walking them each frame would cost more than the game itself.
    int lookedAround = -1000; // game time, in sixtieths of a second
    std::vector<Ref<AI>> soldiers;
    std::vector<Ref<EnemyVehicleHealth>> vehicles;
    Ref<WeaponBehavior> held;
    Ref<Transform> body;       // the player object, whose feet walk
    Ref<game_starter> starter; // says when the player stands at the mounted gun
    int lastTick = 0;          // game time of the last fight frame, in sixtieths of a second
    int blockedTicks = 0;      // walking without moving
    Vector3 lastFeet;
    int handsChecked = -1000; // game time the weapon in hand was last looked at
    int weaponTried = 0;      // number keys pressed in turn for a loaded weapon
    bool triggerDown = false; // a single-shot weapon's trigger, let go between shots
};

constexpr int kLookAroundTicks = 15;

State& S() {
    static State state;
    return state;
}

void Say(const std::string& line) {
    if (S().listener) S().listener(line);
}

// A stored value as text with its type, so a change of type counts as a change.
std::string StoredText(const std::string& key) {
    const std::string noString = "\x01";
    std::string s = PlayerPrefs::GetString(key, noString);
    if (s != noString) return "s:" + s;
    int i = PlayerPrefs::GetInt(key, INT_MIN);
    if (i != INT_MIN) return "i:" + std::to_string(i);
    float f = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(f)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "f:%.9g", f);
        return buf;
    }
    return "i:" + std::to_string(INT_MIN);
}

std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const std::string& key : PlayerPrefs::Keys()) out[key] = StoredText(key);
    return out;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

bool EndsWith(const std::string& path, const std::string& suffix) {
    if (path == suffix) return true;
    return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           path[path.size() - suffix.size() - 1] == '/';
}

bool IsSelfOrChild(const GameObject* go, const GameObject* of) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == of) return true;
    return false;
}

// A finger on the button's middle would land on something else drawn over it (the loading panel
// over the success panel, say).
bool Covered(Button* b) {
    auto* rect = b->GetComponent<RectTransform>();
    if (!rect) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector2 middle((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(middle, hits);
    return !hits.empty() && !IsSelfOrChild(hits.front().gameObject.get(), b->gameObject());
}

// The active, usable, uncovered button whose path ends with the suffix.
Button* FindButton(const std::string& suffix) {
    for (Button* b : Object::FindObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->IsInteractable() && EndsWith(PathOf(b->gameObject()), suffix) && !Covered(b))
            return b;
    return nullptr;
}

bool Visible(const std::string& suffix) {
    for (Transform* t : Object::FindObjectsOfType<Transform>())
        if (t->gameObject()->activeInHierarchy() && EndsWith(PathOf(t->gameObject()), suffix)) return true;
    return false;
}

// Presses the first of the buttons that can be pressed now; true when one was.
bool PressFirst(const std::vector<std::string>& suffixes) {
    for (const std::string& s : suffixes)
        if (Button* b = FindButton(s)) {
            std::string path = PathOf(b->gameObject());
            b->Press();
            Say("pressed " + path);
            return true;
        }
    return false;
}

// Buttons tapped for one frame: held this frame, let go the next.
void Tap(const std::string& action) {
    TouchControls::SetButton(action, true, TouchControls::Script);
    S().taps.push_back(action);
}

void LetGoOfTaps() {
    for (const std::string& a : S().taps) TouchControls::SetButton(a, false, TouchControls::Script);
    S().taps.clear();
}

void ReleaseControls() {
    TouchControls::SetAxis("Mouse X", 0, TouchControls::Script);
    TouchControls::SetAxis("Mouse Y", 0, TouchControls::Script);
    TouchControls::SetButton("Fire", false, TouchControls::Script);
    TouchControls::SetButton("Forward", false, TouchControls::Script);
    TouchControls::SetButton("Zoom", false, TouchControls::Script);
}

int LevelKills() {
    if (GameManager::ModeNum == 1) return GameManager::SoldiersKilledByPlayerTDM;
    return GameManager::soldier_killed + GameManager::humvee_destroyed + GameManager::heli_destroyed;
}

// The number on the success panel's coin row, -1 when none shows.
int CoinsShown() {
    int shown = -1;
    for (Text* t : Object::FindObjectsOfType<Text>()) {
        std::string path = PathOf(t->gameObject());
        if (path.find("SuccessPanel/") == std::string::npos || path.find("/Coins") == std::string::npos) continue;
        char* end = nullptr;
        long v = std::strtol(t->text.c_str(), &end, 10);
        if (end != t->text.c_str() && *end == '\0') shown = static_cast<int>(v);
    }
    return shown;
}

// Where to aim at a body: the middle of its collider, a little high (the chest), else above its feet.
// Shots that keep missing try the head, the middle and the legs in turn.
Vector3 AimPoint(Component* body, float height, int tries) {
    static const float kHeights[] = {0.3f, 0.75f, 0.0f, -0.4f};
    const float k = kHeights[tries % 4];
    if (Collider* c = body->GetComponent<Collider>()) {
        Bounds b = c->bounds();
        if (b.extents.y > 0) return b.center + Vector3(0, b.extents.y * k, 0);
    }
    return body->transform()->position() + Vector3(0, height * (1 + k * 0.6f), 0);
}

// What the camera can see: the world, soldiers and vehicles, not the player's own rig (8, 11, 12)
// or what ignores rays (2).
constexpr int kSightMask = ~((1 << 2) | (1 << 8) | (1 << 11) | (1 << 12));

// A clear line from the camera to the point on the enemy: nothing but the enemy itself on it.
bool InSight(const Vector3& from, const Vector3& to, Component* enemy) {
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit, kSightMask, QueryTriggerInteraction::Ignore)) return true;
    return hit.transform && hit.transform->IsChildOf(enemy->transform());
}

// Game time in sixtieths of a second: the driver's waits, the same on the real clock as on the fixed one.
int Ticks() { return static_cast<int>(Time::timeSinceLevelLoad() * 60.0f); }

// Where to walk next to reach a point: the next turn of the navigation path from the player's feet,
// or the point itself when the mesh has no path.
Vector3 NextStep(const Vector3& feet, const Vector3& goal) {
    NavMeshPath path;
    NavMeshHit from, to;
    if (NavMesh::SamplePosition(feet, from, 3.0f) && NavMesh::SamplePosition(goal, to, 4.0f) &&
        NavMesh::CalculatePath(from.position, to.position, path) && path.corners.size() >= 2) {
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const Vector3 d = path.corners[i] - feet;
            if (Vector3(d.x, 0, d.z).magnitude() > 1.2f) return path.corners[i];
        }
        return path.corners.back();
    }
    return goal;
}

// Fires at the nearest living enemy the camera can see, turning the view onto it; with none in
// sight, turns toward the nearest one and walks the navigation mesh toward it until one shows. A
// post's limited arc can leave an enemy out of reach: one the view stops short of is left for a while.
void Fight() {
    State& s = S();
    Camera* cam = Camera::main();
    if (!cam) return ReleaseControls();
    const Vector3 origin = cam->transform()->position();
    const Vector3 forward = cam->transform()->forward();
    const int now = Ticks();
    const int elapsed = std::clamp(now - s.lastTick, 0, 30);
    s.lastTick = now;
    if (now - s.lookedAround >= kLookAroundTicks || now < s.lookedAround) {
        s.lookedAround = now;
        s.soldiers.clear();
        s.vehicles.clear();
        s.held = nullptr;
        for (AI* ai : Object::FindObjectsOfType<AI>()) s.soldiers.emplace_back(ai);
        for (EnemyVehicleHealth* v : Object::FindObjectsOfType<EnemyVehicleHealth>()) s.vehicles.emplace_back(v);
        for (WeaponBehavior* w : Object::FindObjectsOfType<WeaponBehavior>())
            if (!w->unarmed) s.held = w;
        GameObject* body = GameObject::FindWithTag("Player");
        s.body = body ? body->transform() : nullptr;
        s.starter = Object::FindObjectOfType<game_starter>();
    }
    // Empty hands or a spent weapon: the number keys one after the other until a loaded one comes
    // up; an empty magazine with rounds to spare: reload.
    WeaponBehavior* held = s.held.get();
    if (held && !held->isActiveAndEnabled()) held = nullptr;
    if (now - s.handsChecked >= 30 || now < s.handsChecked) {
        s.handsChecked = now;
        if (!held || (held->bulletsLeft <= 0 && held->ammo <= 0))
            Tap("Select Weapon " + std::to_string(s.weaponTried++ % 9 + 1));
        else if (held->bulletsLeft <= 0)
            Tap("Reload");
    }
    struct Target {
        RefBase who;
        Vector3 aim;
        float distance;
        bool seen;
    };
    std::vector<Target> targets;
    auto consider = [&](Component* c, const Vector3& aim) {
        auto it = s.outOfReach.find(c->GetInstanceID());
        if (it != s.outOfReach.end() && it->second > now) return;
        targets.push_back({RefBase(c), aim, (aim - origin).magnitude(), InSight(origin, aim, c)});
    };
    for (const Ref<AI>& ref : s.soldiers)
        if (AI* ai = ref.get(); ai && ai->isActiveAndEnabled() && ai->factionNum != 1)
            consider(ai, AimPoint(ai, 1.25f, s.fruitlessFrames / 90));
    for (const Ref<EnemyVehicleHealth>& ref : s.vehicles)
        if (EnemyVehicleHealth* v = ref.get();
            v && v->gameObject()->activeInHierarchy() && !v->destroyed() && v->hitPoints > 0)
            consider(v, AimPoint(v, 1.0f, s.fruitlessFrames / 90));
    // The nearest one in sight; with none in sight, the nearest of all (to go and find).
    auto best = std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return a.seen != b.seen ? a.seen : a.distance < b.distance;
    });
    if (best == targets.end() || best->distance < 0.01f) {
        s.stuckFrames = 0;
        return ReleaseControls();
    }
    const bool seen = best->seen;
    Transform* body = s.body.get();
    Vector3 lookAt = best->aim;
    if (!seen && body) {
        // Walk toward it along the mesh, looking where the feet go, the eyes level.
        const Vector3 feet = body->position();
        const Vector3 step = NextStep(feet,
                                      best->who.GetObject()
                                          ? static_cast<Component*>(best->who.GetObject())->transform()->position()
                                          : best->aim);
        lookAt = Vector3(step.x, origin.y, step.z);
        if ((lookAt - origin).magnitude() < 0.01f) lookAt = best->aim;
    }
    const float distance = (lookAt - origin).magnitude();
    const Vector3 dir = (lookAt - origin) / distance;
    const float yawWanted = Mathf::Atan2(dir.x, dir.z) * Mathf::Rad2Deg;
    const float yawNow = Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    const float pitchWanted = Mathf::Asin(std::clamp(dir.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float pitchNow = Mathf::Asin(std::clamp(forward.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float yawError = Mathf::DeltaAngle(yawNow, yawWanted);
    const float pitchError = pitchWanted - pitchNow;
    // A steady fraction of the error per sixtieth of a second: quick, and calm once on target. A
    // look moves the view by its amount whatever the frame time, so a slow frame turns more, and the
    // turn per second of play is the same at any frame rate.
    const float frameSixtieths = std::clamp(Time::unscaledDeltaTime() * 60.0f, 1.0f, 30.0f);
    const float gain = std::min(0.5f, 1.0f - std::pow(0.92f, frameSixtieths));
    const float turnCap = 4.0f * frameSixtieths;
    TouchControls::SetAxis("Mouse X", std::clamp(yawError * gain, -turnCap, turnCap), TouchControls::Script);
    TouchControls::SetAxis("Mouse Y", std::clamp(pitchError * gain, -turnCap, turnCap), TouchControls::Script);

    // On target: within about half a chest's width at that distance.
    const float tolerance = std::clamp(std::atan(0.2f / best->distance) * Mathf::Rad2Deg, 0.3f, 6.0f);
    // The gun's kick throws the shot off the sights for a moment after each round: wait for it
    // to settle back, as an eye on the sights would.
    const bool settled = !held || Vector3::Angle(held->transform()->forward(), forward) < 1.5f;
    const bool onTarget = seen && settled && std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
    const float turned = Vector3::Angle(forward, s.lastForward);
    s.lastForward = forward;
    s.stuckFrames = seen && !onTarget && turned < 0.05f ? s.stuckFrames + elapsed : 0;
    if (s.stuckFrames > 45) {
        s.outOfReach[best->who.GetObject()->GetInstanceID()] = now + 180;
        s.stuckFrames = 0;
    }
    // Firing at one that does not go down (out of range): walk toward it.
    const int kills = LevelKills();
    if (!onTarget || kills != s.killsSeen)
        s.fruitlessFrames = 0;
    else
        s.fruitlessFrames += elapsed;
    s.killsSeen = kills;
    // Still standing after that: leave it for a while and take on another.
    if (s.fruitlessFrames > 1200) {
        s.outOfReach[best->who.GetObject()->GetInstanceID()] = now + 1200;
        s.fruitlessFrames = 0;
    }
    const bool closeIn = seen && s.fruitlessFrames > 300 && best->distance > 12;
    const bool hunt = !seen && std::fabs(yawError) < 35;
    // At the mounted gun the feet stay put: a step or a jump there lifts the eye off the gun and
    // into the bunker's roof, and nothing is in sight from there any more.
    const game_starter* starter = s.starter.get();
    const bool atGun = starter && starter->IsGunner;
    const bool walk = s.options.fight && !atGun && (closeIn || hunt);
    TouchControls::SetButton("Forward", walk, TouchControls::Script);
    // One a few strides off is shot down the sights: the spray narrows and the kick is smaller.
    TouchControls::SetButton("Zoom", s.options.fight && seen && !walk && best->distance > 8, TouchControls::Script);
    // Walking and not getting anywhere (a wall, a step): a jump now and then.
    if (walk && body) {
        const Vector3 moved = body->position() - s.lastFeet;
        s.blockedTicks = Vector3(moved.x, 0, moved.z).magnitude() < 0.01f ? s.blockedTicks + elapsed : 0;
        if (s.blockedTicks > 40) {
            Tap("Jump");
            s.blockedTicks = 0;
        }
    }
    if (body) s.lastFeet = body->position();
    // A single-shot weapon: one frame pressed, the next let go. An automatic one: bursts of
    // about 0.4 s with a short pause, timed in game time.
    s.fireFrames = onTarget ? s.fireFrames + elapsed : 0;
    bool fire = s.options.fight && onTarget;
    if (held && held->semiAuto)
        fire = fire && !s.triggerDown;
    else
        fire = fire && s.fireFrames % 36 < 26;
    s.triggerDown = fire;
    TouchControls::SetButton("Fire", fire, TouchControls::Script);
}

void LevelFrame() {
    State& s = S();
    // The level's HUD is looked for only when the one held has gone (a reload destroys it).
    InGameGUI* gui = s.gui.get();
    if (!gui) gui = Object::FindObjectOfType<InGameGUI>();
    if (!gui) return ReleaseControls();
    if (s.gui.get() != gui) {
        // A new level (Next reloads the same scene): look at it for a moment before tapping.
        s.nextThink = std::max(s.nextThink, s.frame + 2 * s.options.thinkFrames);
        s.gui = gui;
        s.tapped = false;
        s.lookedAround = -1000;
        s.handsChecked = -1000;
        s.endCounted = false;
        s.winShown = false;
        s.coinsAtLevelStart = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
        s.report.level_reached = std::max(s.report.level_reached, GameManager::level_no);
        Say("level " + std::to_string(GameManager::level_no) + " started (mode " +
            std::to_string(GameManager::ModeNum) + ")");
    }
    if (gui->is_game_ended) {
        ReleaseControls();
        if (!s.endCounted) {
            s.endCounted = true;
            s.report.kills += LevelKills();
            s.report.head_shots += GameManager::head_shot_count;
            s.report.outcome = gui->game_status ? "won" : "lost";
            ++(gui->game_status ? s.report.levels_won : s.report.levels_lost);
            Say("level " + std::to_string(GameManager::level_no) + " " + s.report.outcome);
        }
        if (gui->game_status && !s.winShown && Visible("SuccessPanel")) {
            s.winShown = true;
            int total = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
            s.report.coins_earned += total - s.coinsAtLevelStart;
            s.coinsAtLevelStart = total;
            Say("coins shown " + std::to_string(CoinsShown()) + ", total_coins " + std::to_string(total) +
                ", levels_unlocked " + std::to_string(PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 0)));
        }
        return;
    }
    if (!s.tapped) s.tapped = !GameObject::Find("StartCanvas/start_panel");
    if (s.tapped)
        Fight();
    else
        ReleaseControls();
}

std::vector<std::string> Buttons() {
    const State& s = S();
    std::vector<std::string> out = {"ConsentDialog/AgreeButton", "StartCanvas/start_panel"};
    if (s.options.pressNext) {
        out.push_back("WantToRate/No");
        out.push_back("CompaignSuccessPanel/Box/Next");
    }
    // The menu: the level, then the chapter (or the map), then the mode, then play.
    int level = std::max(1, PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 1));
    int chapter = (level - 1) / 30 + 1;
    out.push_back("LevelPanel/Levels/Level" + std::to_string((level - 1) % 30 + 1) + "/Unlocked");
    out.push_back("ChapterPanel/Chapter" + std::to_string(chapter) + "/Open");
    out.push_back("ChapterPanel/Chapter1/Open");
    out.push_back("MapPanel/Map0"); // team deathmatch asks for a map
    out.push_back(s.options.mode == 1 ? "ModePanel/TeamDeathmatchButton" : "ModePanel/MissionsButton");
    out.push_back("MainPanel/PlayButton");
    return out;
}

// A full-screen ad covers the game: a player closes it once its close button shows and watches a
// rewarded video to its end. True while the ad has the screen.
bool HandleAd() {
    State& s = S();
    if (s.adClosePressed) {
        Input::SetMouseButton(0, false);
        s.adClosePressed = false;
        return true;
    }
    if (!TestAdNetwork::IsShowing()) return false;
    ReleaseControls();
    if (TestAdNetwork::CloseButtonShown()) {
        Input::SetMousePosition(TestAdNetwork::CloseButtonPoint());
        Input::SetMouseButton(0, true);
        s.adClosePressed = true;
    }
    return true;
}

void Frame() {
    State& s = S();
    ++s.frame;
    LetGoOfTaps();
    if (HandleAd()) return;
    const std::string scene = SceneManager::GetActiveScene().name();
    // A new scene: look at it for a moment before touching anything.
    if (scene != s.scene) {
        s.scene = scene;
        s.nextThink = std::max(s.nextThink, s.frame + 2 * s.options.thinkFrames);
    }
    if (scene == "1") {
        LevelFrame();
    } else {
        if (s.gui && !s.endCounted) {
            // Left a level that had not ended (a reload or home): its kills still count.
            s.report.kills += LevelKills();
            s.report.head_shots += GameManager::head_shot_count;
        }
        if (s.gui) s.report.coins_earned += PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0) - s.coinsAtLevelStart;
        s.gui = nullptr;
        ReleaseControls();
    }
    if (s.frame < s.nextThink) return;
    // In a level only the start tap and the end panels are buttons of ours; a running fight
    // presses nothing.
    if (scene == "1" && s.gui && !s.gui->is_game_ended && s.tapped) return;
    // Nothing to press yet: look again a little later rather than every frame.
    s.nextThink = s.frame + (PressFirst(Buttons()) ? s.options.thinkFrames : 4);
}

} // namespace

void Autoplay::Start(const AutoplayOptions& options) {
    Stop();
    State& s = S();
    // A fresh start: nothing of an earlier run's fight (a weapon key, a target left alone) carries
    // over, so one seed plays one game.
    auto listener = std::move(s.listener);
    s = State();
    s.listener = std::move(listener);
    s.options = options;
    s.running = true;
    s.report = AutoplayReport();
    s.prefsAtStart = Snapshot();
    s.nextThink = 0;
    s.frame = 0;
    s.gui = nullptr;
    s.scene = "\x01"; // no scene yet: the first one is looked at before anything is pressed
    // Before the UI's own input pass and the touch layer's latch, like a finger on the glass.
    s.hook = EngineHooks::Add(
        EnginePhase::Input, [] { Frame(); }, 500);
}

void Autoplay::Stop() {
    State& s = S();
    if (!s.running) return;
    EngineHooks::Remove(s.hook);
    s.hook = -1;
    s.running = false;
    TouchControls::ClearSource(TouchControls::Script);
}

bool Autoplay::Running() { return S().running; }

void Autoplay::SetListener(std::function<void(const std::string&)> listener) { S().listener = std::move(listener); }

AutoplayReport Autoplay::Report() {
    State& s = S();
    AutoplayReport r = s.report;
    if (s.gui && !s.endCounted) {
        r.kills += LevelKills();
        r.head_shots += GameManager::head_shot_count;
    }
    if (s.gui) r.coins_earned += PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0) - s.coinsAtLevelStart;
    r.prefs_changed = ChangedKeys(s.prefsAtStart, Snapshot());
    return r;
}

std::map<std::string, std::string> Autoplay::StoreSnapshot() { return Snapshot(); }

std::vector<std::string> Autoplay::ChangedKeys(const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value) out.push_back(key);
    }
    for (const auto& [key, value] : before)
        if (!after.count(key)) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}


std::string Autoplay::ReportJsonFields(const AutoplayReport& r) {
    std::ostringstream out;
    out << "\"outcome\": " << JsonQuoted(r.outcome) << ", \"coins_earned\": " << r.coins_earned
        << ", \"kills\": " << r.kills << ", \"head_shots\": " << r.head_shots
        << ", \"level_reached\": " << r.level_reached << ", \"prefs_changed\": [";
    for (size_t i = 0; i < r.prefs_changed.size(); ++i) out << (i ? ", " : "") << JsonQuoted(r.prefs_changed[i]);
    out << "]";
    return out.str();
}
