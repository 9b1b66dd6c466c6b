// The scene validator program: what it prints and how it exits on good, broken and refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the built scene validator through the shell on small JSON files and checks its exit status
// and printed text. Each test starts with its own temporary folder holding empty scenes and
// prefabs folders, writes the files it needs, then hands either the whole folder or one file to
// Validate. The run comes back as a RunResult, where a status of -1 means the program didn't exit
// normally and so matches no expected code. The expected lines start with the same full path the
// test wrote to, so the wording and the path format of the messages are both under test.
struct RunResult {
    int status = -1;
    std::string out;
};

class SceneFileValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name keeps
        // tests within one program apart.
        dir = fs::temp_directory_path() / ("validate-scenes-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from a killed run with the same id would change the file counts that the tests
        // compare.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // validator starts. An existing file is replaced. Folders aren't created, so rel has to lie
    // under one that SetUp made.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::string File(const std::string& rel) const { return (dir / rel).string(); }

    // Runs the validator with the arguments (quoted by the caller), capturing stdout.
    RunResult Validate(const std::string& args) const {
        // The shell creates out.txt inside the very folder being validated, before the validator
        // starts. The exact counts expected below hold only while the validator leaves that file
        // out.
        fs::path out = dir / "out.txt";
        // Error output joins the same file because 2>&1 follows the redirect; the other way round
        // it would go to the test's own output.
        std::string cmd = std::string("'") + HARROW_VALIDATOR + "' " + args + " >'" + out.string() + "' 2>&1";
        int raw = std::system(cmd.c_str());
        RunResult r;
        // system() returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256. WEXITSTATUS means something only after a normal exit.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        r.out = s.str();
        return r;
    }
    // Quoted for the shell, unlike File, whose plain path is also searched for in the output.
    std::string Dir() const { return "'" + dir.string() + "'"; }

    fs::path dir;
};

// Box copies the template Crate, so tests that use this scene write prefabs/Crate.json as well.
const char* kGoodScene = R"({"objects": [
  {"name": "Root", "position": [0, 1, 0], "children": [{"name": "Child", "rotation": [0, 90, 0]}]},
  {"template": "Crate", "name": "Box", "components": [{"type": "Transform", "localScale": [2, 2, 2]}]}
]})";
const char* kGoodTemplate = R"({"name": "Crate", "children": [{"name": "Lid"}]})";

} // namespace

TEST_F(SceneFileValidatorTest, GoodFilesPass) {
    Write("scenes/level.json", kGoodScene);
    Write("prefabs/Crate.json", kGoodTemplate);
    RunResult r = Validate(Dir());
    EXPECT_EQ(r.status, 0) << r.out;
    // The whole output is compared, so one extra line, even on the error stream, fails this.
    EXPECT_EQ(r.out, "validate_scenes: 2 file(s), 0 problem(s), 0 refused: ok\n");
}

TEST_F(SceneFileValidatorTest, AFolderWithNoFilesPasses) {
    RunResult r = Validate(Dir());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("0 file(s)"), std::string::npos) << r.out;
}

TEST_F(SceneFileValidatorTest, EachProblemIsPrintedWithFileAndObjectPathAndFails) {
    Write("scenes/good.json", kGoodScene);
    Write("prefabs/Crate.json", kGoodTemplate);
    Write(
        "scenes/bad.json",
        R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "NoSuchThing"}]}]}]})");
    RunResult r = Validate(Dir());
    EXPECT_EQ(r.status, 1) << r.out;
    // The object path joins the names from the root down with slashes.
    EXPECT_NE(r.out.find(File("scenes/bad.json") + ": Root/Child: unknown component type 'NoSuchThing' (skipped)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("3 file(s), 1 problem(s), 0 refused: FAILED"), std::string::npos) << r.out;
}

TEST_F(SceneFileValidatorTest, ABrokenTemplateIsReportedOnceForEveryFileThatUsesIt) {
    // Three files lead to this one problem: the template itself and the two scenes that copy it.
    Write("prefabs/Crate.json", R"({"name": "Crate", "layer": 99})");
    Write("scenes/a.json", R"({"objects": [{"template": "Crate"}]})");
    Write("scenes/b.json", R"({"objects": [{"template": "Crate"}]})");
    RunResult r = Validate(Dir());
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string line = File("prefabs/Crate.json") +
                             ": Crate: \"layer\" must be an integer from 0 to 31, not 99\n";
    size_t at = r.out.find(line);
    ASSERT_NE(at, std::string::npos) << r.out;
    // Searching again from just past the first match proves there is no second.
    EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << r.out;

    // Checking only a scene still reports the template it copies.
    r = Validate("'" + File("scenes/a.json") + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
}

TEST_F(SceneFileValidatorTest, RefusedFilesFailEvenWhenLenient) {
    struct Case {
        const char* scene;
        const char* flags;
        int status;
    };
    // The first two rows share a scene: a wrongly typed tag exits with 1, and --lenient turns that
    // into 0. Cut-off JSON still fails with --lenient. The flag keeps its trailing space because
    // the path is appended directly to it.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "tag": 5}]})", "", 1},
        {R"({"objects": [{"name": "A", "tag": 5}]})", "--lenient ", 0},
        {R"({"objects": [)", "--lenient ", 1},
        {R"([])", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + c.scene);
        Write("scenes/one.json", c.scene);
        RunResult r = Validate(std::string(c.flags) + "'" + File("scenes/one.json") + "'");
        EXPECT_EQ(r.status, c.status) << r.out;
        // Holds for the lenient row too: the problem is still printed although the exit status is
        // 0.
        EXPECT_NE(r.out.find(File("scenes/one.json") + ": "), std::string::npos) << r.out;
    }
}

TEST_F(SceneFileValidatorTest, APathThatIsNotThereFails) {
    RunResult r = Validate("'" + File("scenes/none.json") + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("no such file or folder"), std::string::npos) << r.out;
}

// Values that load but leave a level unable to end: each is named by file, object path and field,
// once, however many copies a scene makes.
TEST_F(SceneFileValidatorTest, ValuesThatMakeALevelUnwinnableAreProblems) {
    Write("prefabs/Soldier.json", R"({"name": "Soldier", "components": [{"type": "CharacterDamage", "hitPoints": 0}],
        "children": [{"name": "Hips", "children": [{"name": "Head", "scale": [1, 0, 1]}]}]})");
    Write("scenes/level.json", R"({"objects": [
        {"template": "Soldier", "name": "A"}, {"template": "Soldier", "name": "B"},
        {"name": "Far", "position": [1e30, 0, 0]},
        {"name": "Tank", "components": [{"type": "EnemyVehicleHealth", "hitPoints": -5}]},
        {"name": "WaveSystem", "components": [{"type": "EnemyWaveSystem", "IsCombinedGamePlay": true,
          "CombinedNewGamePlayLevels": [
            {"Name": "fine", "AssaultModuleChance": 1, "Assaulters": {"NumOfEnemies": 2, "NumOfPreSpawnEnemies": 3}},
            {"Name": "stuck", "AssaultModuleChance": 1, "Assaulters": {"NumOfEnemies": 4, "NumOfPreSpawnEnemies": 0},
             "Snipers": [{"Name": "empty", "NumOfEnemies": 0}]}]}]}]})");
    RunResult r = Validate(Dir());
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string level = File("scenes/level.json"), soldier = File("prefabs/Soldier.json");
    const std::string lines[] = {
        soldier + ": Soldier: CharacterDamage.hitPoints: 0 must be above 0: the soldier could never die",
        soldier + ": Soldier/Hips/Head: scale [1, 0, 1] has a zero",
        level + ": Far: position [1e+30, 0, 0] is more than 100000 m from the origin",
        level + ": Tank: EnemyVehicleHealth.hitPoints: -5 must be above 0",
        level + ": WaveSystem: EnemyWaveSystem.CombinedNewGamePlayLevels[1]: its assault module has 4 replacements "
                "but no first batch",
        level + ": WaveSystem: EnemyWaveSystem.CombinedNewGamePlayLevels[1]: its sniper wave 0 has 0 soldiers",
    };
    // Expectations rather than assertions, so one run lists all the missing lines.
    for (const std::string& line : lines) {
        size_t at = r.out.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << r.out;
        if (at != std::string::npos) {
            EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << line;
        }
    }
    // Entry 0, "fine", has both a first batch and replacements, so nothing may be reported against
    // it.
    EXPECT_EQ(r.out.find("[0]"), std::string::npos) << r.out;
    // A problem found again inside the copy would read ": A/Hips/Head".
    EXPECT_EQ(r.out.find(": A/"), std::string::npos) << "a copy repeats its template's problems\n" << r.out;
}
