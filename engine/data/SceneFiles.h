// Scene and template files: JSON documents built onto the object model through the class registry.
//
// A scene file (assets/scenes/<name>.json) lists its root objects; a template file
// (assets/prefabs/<Name>.json) is one object at top level:
//
//   {"objects": [
//     {"name": "Rig", "tag": "Player", "layer": 8, "active": true,
//      "position": [0, 1.6, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [
//        {"type": "Weapon", "enabled": true, "ammo": 30, "muzzle": {"ref": "Rig/Gun/Muzzle"},
//         "fields": {"type": 2}}
//      ],
//      "children": [ {"name": "Gun", "children": [ {"name": "Muzzle"} ]} ]},
//     {"template": "Soldier", "name": "Enemy1", "position": [4, 0, 9],
//      "components": [ {"type": "Health", "hp": 50} ]}
//   ]}
//
// Objects: only "name" is required. "position", "rotation" (Euler degrees) and "scale" are local
// to the parent. Component keys other than "type" and "enabled" are field names; "fields" may hold
// fields too (for a field named "type" or "enabled"); a "Transform" entry sets the object's own
// transform. A {"template": ...} object is a copy of that template with the given name (default:
// the template's), tag, layer, active flag and transform applied; its "components" patch the
// copy's component of that type (added when the copy has none) and its "children" are added below
// the copy's own. assets/README.md says the same with a table.
//
// Field values by kind:
//   Int, Float, Double   numbers (an Int takes no fraction)
//   Bool, String         true/false, "text"
//   Vector2/3/4          [x, y], [x, y, z], [x, y, z, w]
//   Quaternion           [x, y, z, w] or {"euler": [x, y, z]}
//   Color                [r, g, b], [r, g, b, a], "#RRGGBB" or "#RRGGBBAA"
//   Rect                 [x, y, width, height]
//   Curve                [[time, value, inTangent, outTangent], ...] (tangents optional; "inf" or
//                        "-inf" for a stepped key), or {"keys": [...], "preWrapMode": "Loop",
//                        "postWrapMode": "PingPong"} (wrap modes Clamp, Loop, PingPong)
//   Enum                 an integer
//   List, Struct         an array of elements; an object of the struct's fields
//   Asset                {"asset": "sounds/shot.wav"} or "sounds/shot.wav" (relative to the asset folder)
//   references           {"ref": "Rig/Camera"}, {"template": "Soldier"} or null
//
// A reference path is a path of names from a root object of the same file (a leading "/" is
// allowed); in a template file that root is the template itself, so paths start with its own
// name. References are resolved once every object of the file exists, so they may point forward.
// A component reference takes the component of the field's class on the named object.
//
// A missing file, unreadable JSON or a top level of the wrong shape refuses the file. Anything
// else (unknown component type, unknown field, wrong value, unresolved reference, unknown
// template, bad asset) is a problem: logged with the file and object path, and the rest loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameObject;

struct LoadProblem {
    std::string file;
    std::string objectPath; // "Rig/Gun/Muzzle"; empty for the file as a whole
    std::string what;
};

struct LoadReport {
    std::vector<LoadProblem> problems;
    bool refused = false;
    std::string refusal;

    bool clean() const { return !refused && problems.empty(); }
};

class SceneFiles {
public:
    // Makes SceneManager::LoadScene("1") build <assetDir>/scenes/1.json, templates come from
    // <assetDir>/prefabs/<Name>.json and asset paths are relative to assetDir.
    static void Install(const std::string& assetDir);
    static const std::string& AssetDir();

    static std::string ScenePath(const std::string& sceneName);
    static std::string TemplatePath(const std::string& templateName);

    // Builds a scene file's objects into the current build target (a SceneBuildScope). Into a
    // running scene, the objects wake once the whole file is in place, in file order. False when
    // the file was refused, or in strict mode when it had any problem.
    static bool BuildScene(const std::string& file, LoadReport& report);
    // Told of the roots of every scene BuildScene built (the render folder groups its scenery).
    // Listeners live for the run.
    static void AddSceneBuiltListener(std::function<void(const std::vector<GameObject*>& roots)> listener);
    static bool BuildSceneFromText(const std::string& text, const std::string& sourceName, LoadReport& report);

    // Builds a template file's object into the current build target. Null when refused.
    static GameObject* BuildTemplate(const std::string& file, LoadReport& report);
    static GameObject* BuildTemplateFromText(const std::string& text, const std::string& sourceName,
                                             LoadReport& report);

    // Any problem fails the file (the validator's rule; a strict scene load is refused).
    static inline bool strict = false;
};

// Templates by name, loaded on first use into the template scene and kept until cleared.
class Templates {
public:
    // Null, with a logged error, when the template is missing or its file was refused.
    static GameObject* Get(const std::string& name);
    // As Get, without the log line on failure; a first load adds the template file's problems (or
    // its refusal, as a problem of that file) to the report.
    static GameObject* Load(const std::string& name, LoadReport& report);
    static bool IsLoaded(const std::string& name);
    // Destroys the loaded templates; the next Get reads the files again. The engine reset does it too.
    static void Clear();
};
