// One-shot sounds at a position on the pool's temporary audio objects.
#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/PlayAudioAtPos.h"
#include "game/combat/effects/TempAudioTimer.h"

using coretest::CoreTest;

namespace {

// Plays short generated clips through a pool entry of two temporary audio objects and checks the
// source that comes back, the plays the audio probe recorded and when the object switches off.
// Clip makes sounds of a known length, so the switch-off can be timed in frames, 60 to the second.
// SetUp puts the audio template in entry 0 and runs one frame so that the copies exist before
// anything is played.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // The length follows from the sample count: 0.5 s gives 4000 samples at 8000 a second.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1, 8000);
}

class PlayAudioAtPosTest : public CoreTest {
protected:
    OrvObjectPool* pool = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        AudioTestProbe::Start();
        GameObject* temp = GameObject::Create("TempAudio");
        temp->SetActive(false);
        auto* source = temp->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // The timer is handed the source on its own object.
        temp->AddComponent<TempAudioTimer>()->aSource = source;
        pool = GameObject::Create("ObjectPool")->AddComponent<OrvObjectPool>();
        MultiDimensionalPool entry;
        entry.obj = temp;
        entry.poolSize = 2;
        pool->objRegistry = {entry};
        Frames(1);
    }
};

TEST_F(PlayAudioAtPosTest, PlaysTheClipThereWithTheGivenSettings) {
    auto clip = Clip("hit", 0.5f);
    AudioSource* source = PlayAudioAtPos::PlayClipAt(clip, Vector3(4, 0, 2), 0.8f, 1, 1, 3, 500);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, clip);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1);
    EXPECT_FLOAT_EQ(source->minDistance, 3);
    EXPECT_FLOAT_EQ(source->maxDistance, 500);
    EXPECT_FLOAT_EQ(source->transform()->position().x, 4);
    EXPECT_EQ(AudioTestProbe::PlaysOf("hit").size(), 1u);
}

TEST_F(PlayAudioAtPosTest, TheTemporaryObjectGoesOffOnceTheClipIsOver) {
    AudioSource* source = PlayAudioAtPos::PlayClipAt(Clip("hit", 0.5f), Vector3::zero(), 1);
    GameObject* temp = source->gameObject();
    // The 0.5 s clip lasts 30 frames: at 28 the object must still be on, at 32 it must be off.
    Frames(28);
    EXPECT_TRUE(temp->activeSelf());
    Frames(4);
    EXPECT_FALSE(temp->activeSelf());
}

TEST_F(PlayAudioAtPosTest, ATakenOverObjectWaitsForItsNewClip) {
    AudioSource* first = PlayAudioAtPos::PlayClipAt(Clip("a", 0.5f), Vector3::zero(), 1);
    // The first clip is 20 frames in when the next two sounds are asked for. "b" takes the second
    // copy, so "c" wraps round to the one still playing "a".
    Frames(20);
    PlayAudioAtPos::PlayClipAt(Clip("b", 0.5f), Vector3::zero(), 1);
    AudioSource* third = PlayAudioAtPos::PlayClipAt(Clip("c", 1.0f), Vector3::zero(), 1);
    EXPECT_EQ(third, first);
    // 40 frames after "a" began, so its 30 are over, but only 20 into the 60 frames of "c".
    Frames(20);
    EXPECT_TRUE(third->gameObject()->activeSelf()) << "the first clip's timer must not cut the new one";
}

TEST_F(PlayAudioAtPosTest, NoClipOrNoPoolPlaysNothing) {
    // The pool still exists here, so the missing clip alone is the reason for null; below it is
    // the other way round.
    EXPECT_EQ(PlayAudioAtPos::PlayClipAt(nullptr, Vector3::zero(), 1), nullptr);
    Object::Destroy(pool->gameObject());
    Frames(1);
    EXPECT_EQ(PlayAudioAtPos::PlayClipAt(Clip("a", 0.5f), Vector3::zero(), 1), nullptr);
}

} // namespace
