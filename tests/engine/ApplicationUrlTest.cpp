// Opening web and store pages: logged, recorded in order, forgotten by an engine reset.
#include "CoreTestSupport.h"

#include "engine/platform/Application.h"

using coretest::CoreTest;

using ApplicationUrlTest = CoreTest;

TEST_F(ApplicationUrlTest, OpenedPagesAreRecordedInOrderAndLogged) {
    Application::OpenURL("https://example.com/a");
    Application::OpenURL("https://example.com/b");
    // The size is asserted rather than expected, because the two index reads below would run past
    // the end of a shorter list.
    ASSERT_EQ(Application::openedURLs().size(), 2u);
    EXPECT_EQ(Application::openedURLs()[0], "https://example.com/a");
    EXPECT_EQ(Application::openedURLs()[1], "https://example.com/b");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "https://example.com/b"));
}

// An empty address must leave no trace at all, neither an entry in the list nor a log line.
TEST_F(ApplicationUrlTest, EmptyAddressIsIgnored) {
    Application::OpenURL("");
    EXPECT_TRUE(Application::openedURLs().empty());
    EXPECT_FALSE(log.Contains("open"));
}

TEST_F(ApplicationUrlTest, EngineResetForgetsOpenedPages) {
    Application::OpenURL("https://example.com/a");
    // The list is static state, so the reset has to clear it.
    Engine::Reset();
    EXPECT_TRUE(Application::openedURLs().empty());
}
