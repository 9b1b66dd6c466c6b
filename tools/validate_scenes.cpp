// validate_scenes: loads every scene and template file and prints each problem as "file: object/path: what".
//
//   validate_scenes [--lenient] [--assets DIR] [PATH...]
//
// A PATH is an asset folder (with scenes/ and prefabs/), a folder of .json files or one file; a
// file in a prefabs/ folder is read as a template, any other as a scene. Templates named by the
// files come from the asset folder the file sits in (or --assets, or the game's own). With no
// PATH, the game's asset folder. Exits 1 on any problem (with --lenient: only on a refused file).
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Job {
    std::string file;
    bool isTemplate = false;
    std::string assetDir;
};

bool IsAssetDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec) || fs::is_directory(dir / "prefabs", ec);
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A file in <asset dir>/scenes or <asset dir>/prefabs belongs to that asset dir.
Job JobFor(const fs::path& file, const std::string& fallbackAssetDir) {
    Job job;
    job.file = file.string();
    const fs::path folder = file.parent_path();
    const std::string folderName = folder.filename().string();
    job.isTemplate = folderName == "prefabs";
    job.assetDir = (folderName == "prefabs" || folderName == "scenes") && !folder.parent_path().empty()
                       ? folder.parent_path().string()
                       : fallbackAssetDir;
    return job;
}

void Collect(fs::path path, const std::string& fallbackAssetDir, std::vector<Job>& jobs, int& missing) {
    // "assets/" and "assets" name the same files, so their problems print the same.
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        if (IsAssetDir(path)) {
            for (const auto& f : JsonFiles(path / "scenes")) jobs.push_back({f.string(), false, path.string()});
            for (const auto& f : JsonFiles(path / "prefabs")) jobs.push_back({f.string(), true, path.string()});
        } else {
            for (const auto& f : JsonFiles(path)) jobs.push_back(JobFor(f, fallbackAssetDir));
        }
    } else if (fs::exists(path, ec)) {
        jobs.push_back(JobFor(path, fallbackAssetDir));
    } else {
        std::printf("%s: no such file or folder\n", path.string().c_str());
        ++missing;
    }
}

std::string Line(const LoadProblem& p) {
    return p.objectPath.empty() ? p.file + ": " + p.what : p.file + ": " + p.objectPath + ": " + p.what;
}

} // namespace

int main(int argc, char** argv) {
    std::string assetDir = HARROW_ASSET_DIR;
    bool lenient = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--lenient") {
            lenient = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assetDir = argv[++i];
        } else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-')) {
            std::printf("usage: validate_scenes [--lenient] [--assets DIR] [PATH...]\n");
            return arg == "--help" || arg == "-h" ? 0 : 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) paths.push_back(assetDir);

    std::vector<Job> jobs;
    int missing = 0;
    for (const auto& p : paths) Collect(p, assetDir, jobs, missing);

    SceneFiles::strict = !lenient;
    std::set<std::string> printed; // a template's problems come back with every file that uses it
    int problems = 0, refused = 0;
    for (const Job& job : jobs) {
        Engine::Reset();
        SceneFiles::Install(job.assetDir);
        LoadReport report;
        LogCapture quiet; // the problems are printed below, once each
        {
            // The template scene never runs, so no game code wakes while a file is checked.
            SceneBuildScope scope(SceneManager::GetTemplateScene());
            if (job.isTemplate)
                SceneFiles::BuildTemplate(job.file, report);
            else
                SceneFiles::BuildScene(job.file, report);
        }
        for (const auto& p : report.problems)
            if (printed.insert(Line(p)).second) {
                std::printf("%s\n", Line(p).c_str());
                ++problems;
            }
        if (report.refused) {
            std::printf("%s: %s\n", job.file.c_str(), report.refusal.c_str());
            ++refused;
        }
    }
    Engine::Reset();

    bool failed = missing > 0 || refused > 0 || (!lenient && problems > 0);
    std::printf("validate_scenes: %zu file(s), %d problem(s), %d refused%s: %s\n", jobs.size(), problems, refused,
                missing ? Log::Concat(", ", missing, " missing").c_str() : "", failed ? "FAILED" : "ok");
    return failed ? 1 : 0;
}
