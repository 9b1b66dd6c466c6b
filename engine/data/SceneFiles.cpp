// Scene files as the engine's scene source, and the template cache.
#include "engine/data/SceneFiles.h"

#include "engine/core/Core.h"
#include "engine/data/json/SceneReader.h"

#include <filesystem>
#include <functional>
#include <unordered_map>

namespace {

// Told of every scene built from its file; lives for the run (a function-local static, so a folder
// above may join from its own static set-up).
std::vector<std::function<void(const std::vector<GameObject*>&)>>& SceneBuiltListeners() {
    static std::vector<std::function<void(const std::vector<GameObject*>&)>> listeners;
    return listeners;
}

// Empty until Install is called; scene, template and asset paths are all built from it.
std::string g_assetDir;

// One template's state. A new entry has a null root and no flag set; loading is on while its file
// is read, after which it has either a root or failed with the reason in failure.
struct TemplateEntry {
    Ref<GameObject> root;
    bool loading = false;
    bool failed = false;
    std::string failure;
};

// Node-based, so an entry stays put while loading it loads others.
std::unordered_map<std::string, TemplateEntry>& Cache() {
    static std::unordered_map<std::string, TemplateEntry> cache;
    return cache;
}

// Called from both Install and LoadTemplate, since either may be the first to use the cache.
void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // The engine has destroyed the template scene by then: only forget.
    EngineHooks::Add(EnginePhase::Reset, [] { Cache().clear(); });
}

// The report may arrive with problems from earlier files, so only growth counts: with 2 before and
// 3 now, strict mode fails the file and normal mode accepts it.
bool Finished(const LoadReport& report, size_t problemsBefore) {
    if (report.refused) return false;
    return !SceneFiles::strict || report.problems.size() == problemsBefore;
}

template <typename Read> auto Guarded(data_detail::SceneReader& reader, Read&& read) -> decltype(read()) {
    // Nothing below throws on purpose; this keeps an allocation failure or a library surprise
    // from escaping into the game.
    try {
        return read();
    } catch (const std::exception& e) {
        reader.Abandon(std::string("couldn't be read: ") + e.what());
    } catch (...) {
        reader.Abandon("couldn't be read");
    }
    // After an exception the result is the empty value of the read's type, a null pointer for a
    // template. The scene builders ignore it and judge by the report.
    return {};
}

GameObject* BuildTemplateDoc(const data_detail::JsonTree& doc, const std::string& file, LoadReport& report,
                             std::function<void(GameObject*)> onRoot) {
    data_detail::SceneReader reader(file, report);
    return Guarded(reader, [&] { return reader.ReadTemplate(doc.Root(), std::move(onRoot)); });
}

} // namespace

// ---------------------------------------------------------------- scenes

void SceneFiles::Install(const std::string& assetDir) {
    HookReset();
    // Templates are cached by bare name, so those from another folder would be handed out for the
    // new one. Installing the same folder again keeps them.
    if (assetDir != g_assetDir) Templates::Clear();
    g_assetDir = assetDir;
    // The callback captures nothing: ScenePath reads the folder when a scene is loaded, so it
    // follows a later Install.
    SceneManager::SetSceneSource([](const std::string& name, std::string& error) {
        LoadReport report;
        if (BuildScene(ScenePath(name), report)) return true;
        // BuildScene also returns false for a file that wasn't refused, which happens only in
        // strict mode; there is no refusal text then, so the problem count stands in.
        error = report.refused ? report.refusal
                               : Log::Concat(report.problems.size(), " problem(s), and strict loading is on");
        return false;
    });
}

const std::string& SceneFiles::AssetDir() { return g_assetDir; }

std::string SceneFiles::ScenePath(const std::string& sceneName) {
    return g_assetDir + "/scenes/" + sceneName + ".json";
}

std::string SceneFiles::TemplatePath(const std::string& templateName) {
    return g_assetDir + "/prefabs/" + templateName + ".json";
}

bool SceneFiles::BuildScene(const std::string& file, LoadReport& report) {
    size_t before = report.problems.size();
    data_detail::JsonTree doc;
    if (!data_detail::ParseFile(file, doc, report)) return false;
    data_detail::SceneReader reader(file, report);
    Guarded(reader, [&] { return reader.ReadScene(doc.Root()); });
    if (!Finished(report, before)) return false;
    // Reached only by an accepted scene, so listeners never hear of a refused one. A listener must
    // not add another from here, as growing the vector would invalidate this loop.
    for (auto& listener : SceneBuiltListeners()) listener(reader.roots());
    return true;
}

void SceneFiles::AddSceneBuiltListener(std::function<void(const std::vector<GameObject*>& roots)> listener) {
    SceneBuiltListeners().push_back(std::move(listener));
}

bool SceneFiles::BuildSceneFromText(const std::string& text, const std::string& sourceName, LoadReport& report) {
    size_t before = report.problems.size();
    data_detail::JsonTree doc;
    if (!data_detail::ParseText(text, sourceName, doc, report)) return false;
    data_detail::SceneReader reader(sourceName, report);
    Guarded(reader, [&] { return reader.ReadScene(doc.Root()); });
    // Unlike BuildScene, this tells no listeners.
    return Finished(report, before);
}

GameObject* SceneFiles::BuildTemplate(const std::string& file, LoadReport& report) {
    data_detail::JsonTree doc;
    if (!data_detail::ParseFile(file, doc, report)) return nullptr;
    // Finished is not consulted for templates: strict mode takes effect in the scene that needs
    // one, through the problems LoadTemplate adds to its report.
    return BuildTemplateDoc(doc, file, report, {});
}

GameObject* SceneFiles::BuildTemplateFromText(const std::string& text, const std::string& sourceName,
                                              LoadReport& report) {
    data_detail::JsonTree doc;
    if (!data_detail::ParseText(text, sourceName, doc, report)) return nullptr;
    return BuildTemplateDoc(doc, sourceName, report, {});
}

// ---------------------------------------------------------------- templates

GameObject* data_detail::LoadTemplate(const std::string& name, LoadReport& report, bool toCopy, std::string& why) {
    HookReset();
    // Creates the entry on first request. The reference is used until the end of the load, which
    // is why Templates::Clear must not erase an entry that is loading.
    TemplateEntry& entry = Cache()[name];
    // Reached when a template's file leads back to itself. A plain reference can point at the
    // unfinished root, but copying it would copy a half-built tree, so toCopy is refused; so is a
    // reference made before the root exists.
    if (entry.loading) {
        if (!toCopy && entry.root) return entry.root;
        why = "it contains a copy of itself";
        return nullptr;
    }
    if (GameObject* root = entry.root) return root;
    // A failure sticks until the cache is cleared, so a broken file isn't read again for each
    // copy.
    if (entry.failed) {
        why = entry.failure;
        return nullptr;
    }
    // Not recorded as a failure, so the same name can load after Install.
    if (g_assetDir.empty()) {
        why = "no asset folder is installed";
        return nullptr;
    }

    const std::string file = SceneFiles::TemplatePath(name);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        entry.failed = true;
        entry.failure = "no file " + file;
        why = entry.failure;
        return nullptr;
    }
    // A separate report keeps a refused template from marking the caller's whole file as refused;
    // only the problems are passed on below.
    LoadReport own;
    GameObject* root = nullptr;
    entry.loading = true;
    {
        // Sends the new objects to the template scene, whichever scene was being built when the
        // template was needed. The block ends the scope before the result is handled.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        data_detail::JsonTree doc;
        // The callback stores the root as soon as the reader supplies it, so that references back
        // to this template can be met while the rest is still being read.
        if (ParseFile(file, doc, own))
            root = BuildTemplateDoc(doc, file, own, [&entry](GameObject* r) { entry.root = r; });
    }
    entry.loading = false;
    // The template's own problems belong to whoever needed it first (the validator, a strict load).
    report.problems.insert(report.problems.end(), own.problems.begin(), own.problems.end());
    if (!root) {
        // The callback may have stored a root before the file was refused; left there, it would be
        // returned as loaded next time.
        entry.root = nullptr;
        entry.failed = true;
        entry.failure = file + " was refused (" + own.refusal + ")";
        why = entry.failure;
        return nullptr;
    }
    entry.root = root;
    return root;
}

GameObject* Templates::Load(const std::string& name, LoadReport& report) {
    std::string why;
    // The reason is dropped; the caller has only the null result and the problems in the report.
    return data_detail::LoadTemplate(name, report, true, why);
}

GameObject* Templates::Get(const std::string& name) {
    LoadReport report;
    std::string why;
    GameObject* root = data_detail::LoadTemplate(name, report, true, why);
    if (!root) Log::Error("Template '", name, "' isn't available: ", why, ".");
    return root;
}

bool Templates::IsLoaded(const std::string& name) {
    // Uses find, not the index operator, so asking doesn't create an entry.
    auto it = Cache().find(name);
    // Also true for a template still being read, once its root is stored.
    return it != Cache().end() && !it->second.root.IsNull();
}

void Templates::Clear() {
    auto& cache = Cache();
    // Roots are gathered, then the entries erased, then the objects destroyed, so anything that
    // runs during destruction already finds the cache without them.
    std::vector<Ref<GameObject>> roots;
    for (auto& [name, entry] : cache)
        if (!entry.loading) roots.push_back(entry.root);
    // Templates being built right now (Clear from inside a load) stay where they are.
    for (auto it = cache.begin(); it != cache.end();) it = it->second.loading ? std::next(it) : cache.erase(it);
    for (auto& r : roots)
        if (GameObject* go = r) Object::DestroyImmediate(go);
}
