// Builds objects from a parsed scene or template document (internal to engine/data).
#pragma once

#include "engine/core/Object.h"
#include "engine/data/SceneFiles.h"

#include "engine/data/json/JsonTree.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TypeDesc;
struct ClassInfo;
class Component;

namespace data_detail {

// The file's text as JSON; false with the refusal in the report.
bool ParseFile(const std::string& file, JsonTree& doc, LoadReport& report);
bool ParseText(const std::string& text, const std::string& sourceName, JsonTree& doc, LoadReport& report);

// Problems and refusals go into the report and the log as "file: object/path: what".
void AddProblem(LoadReport& report, const std::string& file, const std::string& objectPath, const std::string& what);
void Refuse(LoadReport& report, const std::string& file, const std::string& why);

// A template for a file being read. `toCopy` is false for references, which may name a template
// that is still being built (its root exists from the start). On failure `why` says what is wrong.
GameObject* LoadTemplate(const std::string& name, LoadReport& report, bool toCopy, std::string& why);

class SceneReader {
public:
    SceneReader(std::string file, LoadReport& report) : file_(std::move(file)), report_(report) {}

    // {"objects": [...]}: false when the document was refused.
    bool ReadScene(JsonRef doc);
    // One object. `onRoot` sees the root as soon as it exists (before its references are set).
    GameObject* ReadTemplate(JsonRef doc, std::function<void(GameObject*)> onRoot = {});
    // After an unexpected failure: destroys what was built and refuses the file.
    void Abandon(const std::string& why);
    // The top-level objects ReadScene built.
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    struct PendingRef {
        RefBase owner; // the component holding the field
        void* field;
        const TypeDesc* type;
        JsonRef value;
        uint32_t path;                     // in refPaths_
        uint32_t labelOffset, labelLength; // in refLabels_
    };

    void Begin();
    void Finish();

    GameObject* ReadObject(JsonRef j, Transform* parent, const std::string& parentPath);
    void ReadPlacement(GameObject* go, JsonRef j, const std::string& path);
    void ReadComponent(GameObject* go, JsonRef c, const std::string& path, bool patch);
    // Reads one value into the field at dst; a mismatch is reported and leaves the field as it was.
    // label_ names the field ("Weapon.ammo", "Patrol.points[2]").
    void ReadValue(JsonRef v, const TypeDesc& type, void* dst, Component* owner, const std::string& path);
    void ResolveRefs();
    // Reports the values of the objects this file gave that break a data rule (see DataRules).
    void CheckRules();
    GameObject* FindInFile(std::string_view refPath) const;

    void Problem(const std::string& path, const std::string& what) { AddProblem(report_, file_, path, what); }
    void Mismatch(const std::string& path, const char* expected, JsonRef got);

    std::string file_;
    LoadReport& report_;
    std::vector<GameObject*> roots_;
    std::vector<std::pair<RefBase, std::string>> read_; // every object the file gave, with its path
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_; // names live in the objects
    std::vector<PendingRef> refs_;
    std::string label_; // grown and cut back as values nest, so fields cost no allocation
    // What a reference's problem names, kept without an allocation per reference.
    std::vector<std::string> refPaths_;
    std::string refLabels_;
    std::vector<std::string_view> seen_; // the fields given to the component being read
    std::function<void(GameObject*)> onRoot_;
    // Set while building into a running scene: the roots wait under it, inactive, until their
    // fields and references are set, so nothing wakes half-loaded.
    GameObject* holder_ = nullptr;
};

} // namespace data_detail
