// The other UI effects: the game-time switch-off, the tint fade, the scratch reveal and the two
// players of named clips.
#include "../../../engine/CoreTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/frontend/tweens/fade.h"
#include "game/frontend/tweens/fade_in_out.h"
#include "game/frontend/tweens/on_enable_anim.h"
#include "game/frontend/tweens/scratch_effect.h"
#include "game/frontend/widgets/diable_after.h"

using coretest::CoreTest;

namespace {

// Steps each effect at 60 frames a second and reads its object, material or image afterwards.
// Clips carry just a name and a length, which is enough to ask what is playing and when it is
// over.
class TimersAndEffectsTest : public CoreTest {
protected:
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float length) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = length;
        return clip;
    }
};

TEST_F(TimersAndEffectsTest, GameTimeSwitchOffWaitsWhileTheGameIsPaused) {
    GameObject* o = GameObject::Create("Banner");
    o->SetActive(false);
    o->AddComponent<diable_after>()->disable_after = 1;
    o->SetActive(true);
    Time::setTimeScale(0);
    // Two real seconds, twice the delay, pass without counting. After the pause the full second is
    // still to run, and 62 frames cover it.
    Frames(120);
    EXPECT_TRUE(o->activeSelf()) << "game time stands still";
    Time::setTimeScale(1);
    Frames(62);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(TimersAndEffectsTest, TintFadeRisesFromNothingToHalfInAboutSevenTenthsOfASecond) {
    GameObject* o = GameObject::Create("Smoke");
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({std::make_shared<Material>()});
    r->material()->SetColor("_TintColor", Color(0.4f, 0.5f, 0.6f, 1));
    auto* f = o->AddComponent<fade_in_out>();
    f->render_to_fade = r;
    Frames(1);
    // The alpha climbs at 0.7 a second from zero, although the material was given 1. After 40
    // frames it is 0.467; it passes 0.5 at about frame 43, so four more frames are enough for the
    // flag to drop.
    f->fade_out();
    Frames(40);
    EXPECT_TRUE(f->is_fade_out);
    EXPECT_NEAR(r->material()->GetColor("_TintColor").a, 0.7f * 40 / 60, 0.01f);
    Frames(4);
    EXPECT_FALSE(f->is_fade_out);
    const Color c = r->material()->GetColor("_TintColor");
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(r->material()->GetColor("_TintColor").a, c.a) << "and stays there";
}

TEST_F(TimersAndEffectsTest, ScratchRevealsItsChildThenStretchesToARandomSize) {
    GameObject* o = GameObject::Create("Streak");
    GameObject* child = GameObject::Create("Stroke");
    child->transform()->SetParent(o->transform(), false);
    auto* fill = child->AddComponent<Image>();
    o->AddComponent<Image>();
    auto* s = o->AddComponent<scratch_effect>();
    s->child_image = fill;
    Frames(1);
    // The target size is drawn at the start, so it can be checked before any stretching.
    EXPECT_GE(s->final_scale.x, 2.5f);
    EXPECT_LE(s->final_scale.x, 3.0f);
    EXPECT_GE(s->final_scale.y, 1.0f);
    EXPECT_LE(s->final_scale.y, 1.3f);
    // Nine frames in, the fill is past 0.4 but not complete, and the scale must still be
    // untouched.
    Frames(8);
    EXPECT_GT(fill->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1) << "the stretch waits for the reveal";
    Frames(60 * 2);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_NEAR(o->transform()->localScale().x, s->final_scale.x, 1e-4f);
}

TEST_F(TimersAndEffectsTest, ScratchWhoseTargetIsSmallerThanItsStartStopsAtOnce) {
    GameObject* o = GameObject::Create("Streak");
    GameObject* child = GameObject::Create("Stroke");
    auto* fill = child->AddComponent<Image>();
    auto* s = o->AddComponent<scratch_effect>();
    s->child_image = fill;
    // The widest target is 3, so a start of 4 is already beyond it. The start scale is applied,
    // but neither the stretch nor the child's reveal runs.
    s->initial_scale = Vector3(4, 1, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 4);
}

TEST_F(TimersAndEffectsTest, ClipPlayersCrossFadeAndTheOneShotSwitchesItsObjectOff) {
    GameObject* o = GameObject::Create("Shot");
    o->SetActive(false);
    auto* anim = o->AddComponent<Animation>();
    // With automatic play off, a clip that runs must have been started by one of the two
    // components.
    anim->playAutomatically = false;
    anim->clips = {Clip("fired_anim_1", 0.5f), Clip("glow", 1)};
    o->AddComponent<on_enable_anim>();
    auto* f = o->AddComponent<fade>();
    f->anim_name = "glow";
    o->SetActive(true);
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("fired_anim_1"));
    f->fade_in();
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("glow"));
    // The one-shot lasts 0.5 seconds, or 30 frames. The object goes off on that clip's length,
    // even though the one-second "glow" has taken over and would still be running.
    Frames(30);
    EXPECT_FALSE(o->activeSelf()) << "off once the clip's length has passed";
}

} // namespace
