// The level HUD of scene "1" laid out at the phone screens' shapes (16:9, 19.5:9, 4:3) in every state
// a player meets: on foot (with the first-play hint and the pop-up banners), at the sniper and the
// gunner posts, in team deathmatch, paused and on each end panel. Whatever the HUD holds, no two
// visible elements may cover each other and none may leave the screen. Covering is allowed only to
// full-screen layers (a dimmed panel, a fade, a tint), which hide what was drawn before them, to
// the stacked parts of one widget (a gauge's back and fill), to copies of one marker (radar blips)
// and to a text's own drop shadow.
#include "../LevelSceneSupport.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/combat/ai/CharacterDamage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Ratio {
    const char* name;
    int width, height;
};
constexpr Ratio kRatios[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

struct Element {
    const Graphic* graphic;
    Rect box;                    // screen pixels, what the mesh covers
    const GameObject* layer;     // the last full-screen graphic drawn before it (null: none)
    std::string path;
};

std::string PathOf(const GameObject* go) {
    std::string p = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

float Alpha(const Graphic* g) {
    float a = g->color.a * g->tint().a;
    for (Transform* t = g->transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
            a *= group->alpha;
    return a;
}

bool Covers(const Rect& r, int w, int h) { return r.width >= 0.97f * w && r.height >= 0.97f * h; }

bool Inside(const GameObject* inner, const GameObject* outer) {
    for (Transform* t = inner->transform(); t; t = t->parent())
        if (t->gameObject() == outer) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.xMin() + slack < b.xMax() && b.xMin() + slack < a.xMax() && a.yMin() + slack < b.yMax() &&
           b.yMin() + slack < a.yMax();
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() - 1 && inner.xMax() <= outer.xMax() + 1 && inner.yMin() >= outer.yMin() - 1 &&
           inner.yMax() <= outer.yMax() + 1;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << static_cast<int>(r.xMin()) << ".." << static_cast<int>(r.xMax()) << " x "
      << static_cast<int>(r.yMin()) << ".." << static_cast<int>(r.yMax()) << "]";
    return s.str();
}

class HudLayoutTest : public LevelSceneFixture {
protected:
    // Connected, as a phone usually is: the makers' banners show and must find room too.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Time::setTimeScale(1);
        LevelSceneFixture::TearDown();
    }

    static InGameGUI* Gui() {
        GameObject* go = GameObject::FindWithTag("ingamegui");
        return go ? go->GetComponent<InGameGUI>() : nullptr;
    }

    // What is drawn now, in drawing order (root canvases by sorting order, each from its top down):
    // every enabled graphic in an active object with some alpha and a mesh, as the screen
    // rectangle its mesh covers. A graphic that covers the whole screen starts a new layer: what
    // is drawn after it lies over what is drawn before.
    static std::vector<Element> Visible(int w, int h) {
        std::vector<Canvas*> roots;
        for (Canvas* c : Object::FindObjectsOfType<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
        std::stable_sort(roots.begin(), roots.end(),
                         [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<Element> out;
        const GameObject* layer = nullptr;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            if (!t->gameObject()->activeSelf()) return;
            if (Graphic* g = t->gameObject()->GetComponent<Graphic>(); g && g->isActiveAndEnabled()) {
                if (const auto box = Box(g)) {
                    if (Covers(*box, w, h)) layer = g->gameObject();
                    out.push_back(Element{g, *box, layer, PathOf(g->gameObject())});
                }
            }
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        for (Canvas* c : roots) walk(c->transform());
        return out;
    }

    // The nearest object above (or at) `go` that carries a slider.
    static const GameObject* SliderOf(const GameObject* go) {
        for (Transform* t = go->transform(); t; t = t->parent())
            if (t->gameObject()->GetComponent<Slider>()) return t->gameObject();
        return nullptr;
    }

    // The screen rectangle a graphic's mesh covers; nothing for one that draws nothing.
    static std::optional<Rect> Box(Graphic* g) {
        if (Alpha(g) < 0.03f) return std::nullopt;
        if (auto* t = dynamic_cast<Text*>(g); t && t->text.find_first_not_of(" \n") == std::string::npos)
            return std::nullopt;
        const VertexHelper& mesh = g->GetMesh();
        const Matrix4x4 m = g->rectTransform()->localToScreenMatrix();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : mesh.vertices()) {
            if (v.color.a == 0) continue;
            const Vector3 p = m.MultiplyPoint3x4(v.position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // Every pair of visible elements of one layer that cover each other, and every element that
    // leaves the screen, one line each.
    static std::vector<std::string> Faults(int w, int h) {
        std::vector<Element> els = Visible(w, h);
        if (std::getenv("HARROW_HUD_DUMP"))
            for (const Element& e : els)
                std::printf("%s %s layer %s\n", e.path.c_str(), Describe(e.box).c_str(), e.layer ? e.layer->name.c_str() : "-");
        std::vector<std::string> faults;
        const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
        for (size_t i = 0; i < els.size(); ++i) {
            const Element& a = els[i];
            if (a.layer == a.graphic->gameObject()) continue; // a layer itself covers by design
            if (a.box.xMin() < screen.xMin() - 1 || a.box.yMin() < screen.yMin() - 1 ||
                a.box.xMax() > screen.xMax() + 1 || a.box.yMax() > screen.yMax() + 1)
                faults.push_back(a.path + " " + Describe(a.box) + " leaves the screen");
            for (size_t j = i + 1; j < els.size(); ++j) {
                const Element& b = els[j];
                if (b.layer == b.graphic->gameObject() || a.layer != b.layer) continue;
                const GameObject* ga = a.graphic->gameObject();
                const GameObject* gb = b.graphic->gameObject();
                // A label on its own button or panel.
                if (Inside(ga, gb) || Inside(gb, ga)) continue;
                // A widget's background: drawn first under the widget, round what follows in it
                // (a gauge's back under its fill, a box under its labels).
                Transform* pa = ga->transform()->parent();
                if (pa && !pa->gameObject()->GetComponent<Canvas>() && Inside(gb, pa->gameObject()) &&
                    Contains(a.box, b.box))
                    continue;
                // The parts of one slider: its fill runs under its handle.
                if (const GameObject* sa = SliderOf(ga); sa && sa == SliderOf(gb)) continue;
                // Copies of one marker the game places by what it shows (the blips of soldiers
                // who stand together on the radar).
                if (ga->name == gb->name && ga->transform()->parent() == gb->transform()->parent()) continue;
                // A text's drop shadow: the same words a few pixels off.
                auto* ta = dynamic_cast<const Text*>(a.graphic);
                auto* tb = dynamic_cast<const Text*>(b.graphic);
                if (ta && tb && ta->text == tb->text &&
                    std::fabs(a.box.center().x - b.box.center().x) < 5 &&
                    std::fabs(a.box.center().y - b.box.center().y) < 5)
                    continue;
                if (Overlap(a.box, b.box, 2))
                    faults.push_back(a.path + " " + Describe(a.box) + " covers " + b.path + " " + Describe(b.box));
            }
        }
        return faults;
    }

    // Lays the HUD out at each screen shape and reports what covers what.
    void CheckEveryRatio(const std::string& state) {
        for (const Ratio& r : kRatios) {
            Screen::SetSize(r.width, r.height);
            Frames(1);
            for (const std::string& f : Faults(r.width, r.height)) ADD_FAILURE() << state << " at " << r.name << ": " << f;
        }
        Screen::SetSize(1280, 720);
    }

    // The pop-ups a fight brings: the air-strike warning and the head-shot badge, and the weapon row opened.
    static void ShowPopUps() {
        for (const char* p : {"AirStrikeImpact", "HeadShotBadge", "WeaponPanel/Buttons"}) Show(p);
    }
    // Switches on an object of the gameplay canvas (found whether it is active or not).
    static void Show(const char* path, bool on = true) {
        GameObject* canvas = GameObject::Find("GamePlayCanvas");
        ASSERT_TRUE(canvas);
        Transform* t = canvas->transform()->Find(path);
        ASSERT_TRUE(t) << path;
        t->gameObject()->SetActive(on);
    }
    // The tap, then the level's fade-in.
    void Start() {
        ASSERT_TRUE(TapToStart());
        Frames(100);
    }

    static std::vector<GameObject*> Soldiers() {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Flesh"))
            if (auto* hp = go->GetComponent<CharacterDamage>(); hp && !hp->IsCompanion) out.push_back(go);
        return out;
    }
};

TEST_F(HudLayoutTest, FirstPlayOnFootWithEveryPopUp) {
    ASSERT_TRUE(LoadLevel(1));
    PlayerPrefs::DeleteKey("CombinedGameplayTut"); // the first play: the hint shows
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Frames(2);
    Start();
    ASSERT_TRUE(GameObject::Find("GamePlayCanvas/FirstPlayHint")) << "the first play shows its hint";
    ShowPopUps();
    CheckEveryRatio("on foot, first play");
}

TEST_F(HudLayoutTest, StartPanelBeforeTheTap) {
    ASSERT_TRUE(LoadLevel(1));
    CheckEveryRatio("before the tap");
}

TEST_F(HudLayoutTest, SniperPostWithItsHint) {
    ASSERT_TRUE(LoadLevel(5, 0, 4));
    ASSERT_TRUE(game_starter::IsSniperOn);
    Start();
    Show("SniperHint");
    ShowPopUps();
    CheckEveryRatio("sniper post");
}

TEST_F(HudLayoutTest, GunnerPostWithItsHintAndTheMovePanel) {
    ASSERT_TRUE(LoadLevel(4, 0, 1));
    Start();
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(director);
    for (int guard = 0; guard < 200 && director->InAssaulterModule; ++guard) {
        std::vector<GameObject*> alive = Soldiers();
        if (alive.empty()) break;
        Object::Destroy(alive.front());
        director->EnemyDiedNew(false);
        Frames(1);
    }
    Frames(static_cast<int>(2.8 * 60) + 6);
    auto* starter = Object::FindObjectOfType<game_starter>();
    ASSERT_TRUE(starter && starter->IsGunner);
    CheckEveryRatio("moving to the gunner post");
    Show("SwitcherPanel", false);
    Show("GunnerHint");
    ShowPopUps();
    CheckEveryRatio("gunner post");
}

TEST_F(HudLayoutTest, TeamDeathmatchWithItsLoadOutChoiceAndItsScore) {
    ASSERT_TRUE(LoadLevel(1, 1));
    CheckEveryRatio("team deathmatch before the tap");
    Start();
    CheckEveryRatio("team deathmatch, choosing the load-out");
    Frames(200); // the choice closes by itself
    ShowPopUps();
    CheckEveryRatio("team deathmatch");
}

TEST_F(HudLayoutTest, PausePanel) {
    ASSERT_TRUE(LoadLevel(1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->paused_btn_pressed();
    Frames(2);
    CheckEveryRatio("paused");
}

TEST_F(HudLayoutTest, EndPanelsOfAMission) {
    ASSERT_TRUE(LoadLevel(1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->game_is_ended(true);
    Frames(60);
    ASSERT_TRUE(Gui()->level_success_panel && Gui()->level_success_panel->activeInHierarchy());
    CheckEveryRatio("mission complete");

    ASSERT_TRUE(LoadLevel(1));
    Start();
    Gui()->game_is_ended(false);
    Frames(20);
    CheckEveryRatio("dying");
    Frames(160);
    ASSERT_TRUE(Gui()->level_fail_panel && Gui()->level_fail_panel->activeInHierarchy());
    CheckEveryRatio("mission failed");
}

TEST_F(HudLayoutTest, EndPanelsOfATeamMatch) {
    ASSERT_TRUE(LoadLevel(1, 1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->game_is_ended(true);
    Frames(200);
    ASSERT_TRUE(Gui()->CharShowPanel && Gui()->CharShowPanel->activeInHierarchy());
    CheckEveryRatio("team match cards");
    Gui()->ContinuePressed();
    Frames(2);
    CheckEveryRatio("team match board");
}

} // namespace
