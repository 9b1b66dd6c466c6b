// The start panel of scene "1" briefs a mission in the campaign and the team match in team deathmatch.
#include "../LevelSceneSupport.h"

#include "engine/ui/Text.h"

#include <string>

namespace {

using ModeBriefingTest = LevelSceneFixture;

TEST_F(ModeBriefingTest, StartPanelBriefsTheModeBeingPlayed) {
    struct Case {
        int mode;
        const char* words;
    };
    for (const Case& c : {Case{0, "Clear every one of them"}, Case{1, "Team deathmatch"}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ASSERT_TRUE(LoadLevel(1, c.mode));
        GameObject* briefing = GameObject::Find("StartCanvas/start_panel/Briefing");
        ASSERT_TRUE(briefing);
        Text* text = briefing->GetComponent<Text>();
        ASSERT_TRUE(text);
        EXPECT_NE(text->text.find(c.words), std::string::npos) << text->text;
    }
}

} // namespace
