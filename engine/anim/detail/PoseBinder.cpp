// Curve binding by path and property, layer blending and writing the pose.
#include "engine/anim/detail/PoseBinder.h"

#include "engine/core/Core.h"

#include <cmath>
#include <string_view>

namespace anim_detail {

namespace {

using Kind = Channel::Kind;

// Indices aren't checked: whatever isn't an earlier member falls through to the last one, so
// callers pass 0 to 2 here and 0 to 3 for a quaternion.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& Axis(Quaternion& q, int axis) { return axis == 0 ? q.x : axis == 1 ? q.y : axis == 2 ? q.z : q.w; }

// ".x" -> 0 ... for the members of a vector, quaternion or colour field; -1 when it has none such.
int MemberIndex(FieldKind kind, std::string_view member) {
    // `member` comes without its dot and must be a single letter that the kind has: 'a' of a Color
    // gives 3, 'z' of a Vector2 gives -1.
    if (member.size() != 1) return -1;
    const char m = member[0];
    switch (kind) {
    case FieldKind::Vector2:
        return m == 'x' ? 0 : m == 'y' ? 1 : -1;
    case FieldKind::Vector3:
        return m == 'x' ? 0 : m == 'y' ? 1 : m == 'z' ? 2 : -1;
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
        return m == 'x' ? 0 : m == 'y' ? 1 : m == 'z' ? 2 : m == 'w' ? 3 : -1;
    case FieldKind::Color:
        return m == 'r' ? 0 : m == 'g' ? 1 : m == 'b' ? 2 : m == 'a' ? 3 : -1;
    default:
        return -1;
    }
}

// Expects an index from MemberIndex for the same kind. The pointer leads into the component
// itself, so it may be used only while the component lives; Writes and Current check the owner for
// that.
float* MemberAddress(FieldKind kind, void* field, int index) {
    switch (kind) {
    case FieldKind::Vector2: {
        auto* v = static_cast<Vector2*>(field);
        return index == 0 ? &v->x : &v->y;
    }
    case FieldKind::Vector3:
        return &Axis(*static_cast<Vector3*>(field), index);
    case FieldKind::Vector4: {
        auto* v = static_cast<Vector4*>(field);
        return index == 0 ? &v->x : index == 1 ? &v->y : index == 2 ? &v->z : &v->w;
    }
    case FieldKind::Quaternion:
        return &Axis(*static_cast<Quaternion*>(field), index);
    case FieldKind::Color: {
        auto* c = static_cast<Color*>(field);
        return index == 0 ? &c->r : index == 1 ? &c->g : index == 2 ? &c->b : &c->a;
    }
    default:
        return nullptr;
    }
}

bool TransformProperty(std::string_view p, Kind& kind, int& axis) {
    static const std::pair<const char*, Kind> props[] = {{"localPosition.", Kind::Position},
                                                         {"localEulerAngles.", Kind::Euler},
                                                         {"localRotation.", Kind::Rotation},
                                                         {"localScale.", Kind::Scale}};
    for (const auto& [prefix, k] : props) {
        std::string_view pre(prefix);
        // The name must be the prefix plus exactly one letter, so "localPosition." and
        // "localPosition.xy" both fail.
        if (p.size() != pre.size() + 1 || p.substr(0, pre.size()) != pre) continue;
        const char a = p.back();
        axis = a == 'x' ? 0 : a == 'y' ? 1 : a == 'z' ? 2 : (a == 'w' && k == Kind::Rotation) ? 3 : -1;
        // Set even when the axis turns out invalid, as with "localPosition.w". The caller must
        // ignore `kind` after false; ChannelFor assigns it anew on its Class.field path.
        kind = k;
        return axis >= 0;
    }
    return false;
}

// The one test for whether Apply may write a channel: it got a value this frame and its owner
// still exists.
bool Writes(const Channel& c) { return c.touched && !c.owner.IsNull(); }

// Exact: the engine's == forgives small differences, which would let a slow curve stall.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

} // namespace

// Indices returned by Bind before this call mean nothing afterwards, so every clip must be bound
// again. The animated objects keep their present values.
void PoseBinder::Reset(GameObject* root) {
    root_ = root;
    channels_.clear();
    groups_.clear();
    clips_.clear();
}

// Returns the clip's index for Accumulate, resolving its curves the first time. Null gives -1,
// which Accumulate ignores, so callers needn't check.
int PoseBinder::Bind(const std::shared_ptr<AnimationClip>& clip, const char* owner) {
    if (!clip) return -1;
    int index = -1;
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip == clip) {
            // A different curve count means the clip was edited since. It is then resolved again
            // into the same slot, so indices already handed out stay valid.
            if (clips_[i].curveCount == clip->curves().size()) return static_cast<int>(i);
            index = static_cast<int>(i);
        }
    if (index < 0) {
        index = static_cast<int>(clips_.size());
        clips_.emplace_back();
    }
    ClipBinding& b = clips_[static_cast<size_t>(index)];
    b.clip = clip;
    b.curveCount = clip->curves().size();
    // -1 marks a curve without a target. The clip's other curves still play.
    b.channelOfCurve.assign(b.curveCount, -1);
    // ChannelFor may grow clips_? No: only channels_ and groups_; `b` stays valid.
    for (size_t i = 0; i < b.curveCount; ++i) b.channelOfCurve[i] = ChannelFor(clip->curves()[i], owner, *clip);
    return index;
}

// Finds or creates the channel for one curve: the path picks the child, the property picks what to
// write on it. Curves of different clips that drive the same value share a channel, which is what
// lets them blend.
int PoseBinder::ChannelFor(const AnimationCurveBinding& curve, const char* owner, const AnimationClip& clip) {
    GameObject* root = root_;
    if (!root) return -1;
    // Logs and returns -1 in one go, so each failure below is a single return.
    auto problem = [&](const char* why) {
        Log::Warning(owner, " on '", root->name, "': clip '", clip.name, "' can't animate ",
                     curve.path.empty() ? std::string() : "'" + curve.path + "' ", curve.property, ": ", why);
        return -1;
    };
    Transform* target = curve.path.empty() ? root->transform() : root->transform()->Find(curve.path);
    if (!target) return problem("no such child");

    std::string_view prop(curve.property);
    Channel c;
    int axis = 0;
    // Drops the optional "Transform." so that both spellings give the same channel; 10 is the
    // length of that prefix.
    if (prop.substr(0, 10) == "Transform.") prop.remove_prefix(10);
    // Must come before the Class.field path, which would look up "GameObject" as a component
    // class.
    if (prop == "activeSelf" || prop == "GameObject.activeSelf") {
        c.kind = Kind::Active;
        c.owner.Set(target->gameObject());
    } else if (TransformProperty(prop, c.kind, axis)) {
        c.owner.Set(target);
        c.axis = static_cast<uint8_t>(axis);
    } else {
        // "Class.field" or "Class.field.x"
        size_t dot = prop.find('.');
        if (dot == std::string_view::npos)
            return problem("the property is neither a transform property nor Class.field");
        const ClassInfo* cls = ClassRegistry::Find(std::string(prop.substr(0, dot)));
        if (!cls) return problem("no such component class");
        Component* comp = target->gameObject()->GetComponent(*cls);
        if (!comp) return problem("the object has no such component");
        std::string_view rest = prop.substr(dot + 1);
        size_t dot2 = rest.find('.');
        // Without a second dot, `dot2` is npos and substr takes the whole rest. "Light.color.r"
        // splits into class "Light", field "color" and member "r"; "Light.range" leaves the member
        // empty.
        std::string_view fieldName = rest.substr(0, dot2);
        std::string_view member = dot2 == std::string_view::npos ? std::string_view() : rest.substr(dot2 + 1);
        const FieldInfo* field = cls->FindField(std::string(fieldName));
        if (!field) return problem("no such field");
        void* address = field->address(static_cast<void*>(comp));
        const FieldKind fk = field->type->kind;
        if (member.empty()) {
            if (fk == FieldKind::Float)
                c.kind = Kind::Float;
            else if (fk == FieldKind::Int)
                c.kind = Kind::Int;
            else if (fk == FieldKind::Bool)
                c.kind = Kind::Bool;
            else
                return problem(
                    "the field is not a float, int or bool (a vector or colour needs .x, .y... or .r, .g...)");
            c.address = address;
        } else {
            int m = MemberIndex(fk, member);
            if (m < 0) return problem("the field has no such member");
            // A member of a vector or colour is just a float at its own address, so it needs no
            // kind of its own.
            c.kind = Kind::Float;
            c.address = MemberAddress(fk, address, m);
        }
        c.owner.Set(comp);
    }

    // Address tells apart the fields of a component, axis the parts of a transform value. The
    // owner is compared as well, since a new component could occupy a destroyed one's memory.
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& o = channels_[i];
        if (o.kind == c.kind && o.axis == c.axis && o.address == c.address &&
            o.owner.GetObject() == c.owner.GetObject())
            return static_cast<int>(i);
    }
    const int index = static_cast<int>(channels_.size());
    const bool isTransform = c.kind == Kind::Position || c.kind == Kind::Euler || c.kind == Kind::Rotation ||
                             c.kind == Kind::Scale;
    // Transform values are set as a whole, so their channels are also gathered per transform. Each
    // slot holds the index of the channel for that axis, and Apply puts the value together from
    // them.
    if (isTransform) {
        int g = -1;
        for (size_t i = 0; i < groups_.size(); ++i)
            if (groups_[i].transform == target) g = static_cast<int>(i);
        if (g < 0) {
            g = static_cast<int>(groups_.size());
            groups_.emplace_back();
            groups_.back().transform = target;
        }
        TransformGroup& group = groups_[static_cast<size_t>(g)];
        c.group = g;
        int* slot = c.kind == Kind::Position ? group.position
                    : c.kind == Kind::Euler  ? group.euler
                    : c.kind == Kind::Scale  ? group.scale
                                             : group.rotation;
        slot[c.axis] = index;
    }
    // Needs kind, owner, address and axis, so it comes after all of them. The value found at the
    // first bind is the one blended towards when clips don't supply the full weight; clips bound
    // later to this channel don't change it.
    c.rest = Current(c);
    channels_.push_back(c);
    return index;
}

// Reads the channel's value from its object as a float, with bools as 1 or 0. The casts rely on
// ChannelFor storing a Transform for the transform kinds and a GameObject for Active. With the
// owner gone, the stored rest value stands in.
float PoseBinder::Current(const Channel& c) const {
    Object* o = c.owner.GetObject();
    if (!o) return c.rest;
    switch (c.kind) {
    case Kind::Position: {
        Vector3 p = static_cast<Transform*>(o)->localPosition();
        return Axis(p, c.axis);
    }
    case Kind::Euler: {
        Vector3 e = static_cast<Transform*>(o)->localEulerAngles();
        return Axis(e, c.axis);
    }
    case Kind::Rotation: {
        Quaternion q = static_cast<Transform*>(o)->localRotation();
        return Axis(q, c.axis);
    }
    case Kind::Scale: {
        Vector3 s = static_cast<Transform*>(o)->localScale();
        return Axis(s, c.axis);
    }
    case Kind::Active:
        return static_cast<GameObject*>(o)->activeSelf() ? 1.0f : 0.0f;
    case Kind::Float:
        return *static_cast<float*>(c.address);
    case Kind::Int:
        return static_cast<float>(*static_cast<int*>(c.address));
    case Kind::Bool:
        return *static_cast<bool*>(c.address) ? 1.0f : 0.0f;
    }
    return 0;
}

// Starts a frame: until a layer commits to it, a channel counts as unwritten.
void PoseBinder::BeginFrame() {
    for (Channel& c : channels_) c.touched = false;
}

// Call before the Accumulate calls of each layer. `value` and `touched` are left alone, because
// they carry the result of the layers below.
void PoseBinder::BeginLayer() {
    for (Channel& c : channels_) {
        c.sum = c.weight = c.best = 0;
        c.bestWeight = -1;
    }
}

// Adds one clip's sample to the current layer. Nothing reaches `value` before CommitLayer, so
// several clips can share a layer during a cross-fade.
void PoseBinder::Accumulate(int binding, float clipTime, float weight) {
    if (binding < 0 || weight <= 0) return;
    const ClipBinding& b = clips_[static_cast<size_t>(binding)];
    const auto& curves = b.clip->curves();
    // The clip may have gained curves since it was bound; those wait for the next bind.
    const size_t n = std::min(b.channelOfCurve.size(), curves.size());
    for (size_t i = 0; i < n; ++i) {
        const int ch = b.channelOfCurve[i];
        if (ch < 0) continue;
        Channel& c = channels_[static_cast<size_t>(ch)];
        const float v = curves[i].curve.Evaluate(clipTime);
        c.sum += v * weight;
        c.weight += weight;
        // Values that can't be averaged take the heaviest clip's sample instead. On equal weights
        // the clip accumulated first keeps its place.
        if (weight > c.bestWeight) {
            c.bestWeight = weight;
            c.best = v;
        }
    }
}

// Folds the layer's sums into the channel values. A channel that no clip of this layer drives is
// skipped and keeps what lower layers gave it.
void PoseBinder::CommitLayer(float layerWeight) {
    for (Channel& c : channels_) {
        if (c.weight <= 0 || c.owner.IsNull()) continue;
        const float rest = c.rest;
        // What the layer is laid over: the result of the layers below, or the rest value when
        // there is none.
        const float base = c.touched ? c.value : rest;
        float layerValue;
        if (c.Discrete()) {
            // The weight that clips leave free counts as a vote for the rest value. Two clips at
            // 0.3 each leave 0.4, which beats 0.3, so rest wins.
            layerValue = (1 - c.weight) > c.bestWeight ? rest : c.best;
            c.value = layerWeight >= 0.5f ? layerValue : base;
        } else {
            // Free weight is filled with the rest value: a sample of 10 at weight 0.25 over a rest
            // of 2 gives 2.5 + 0.75 * 2 = 4. Weights adding up to more than 1 are normalised by
            // the division.
            layerValue = c.weight >= 1 ? c.sum / c.weight : c.sum + (1 - c.weight) * rest;
            // With a base of 2 and a layer value of 4, a layer weight of 0.5 gives 3.
            c.value = layerWeight >= 1 ? layerValue : base + (layerValue - base) * layerWeight;
        }
        c.touched = true;
    }
}

// Writes the blended values: fields first, then transforms, then active flags. False means the
// player was destroyed on the way, and the caller must not touch it or this binder again.
bool PoseBinder::Apply(bool writeRest, const Object* player) {
    // Puts channels that no clip drove this frame back to their rest value, instead of leaving
    // them at the last animated one.
    if (writeRest)
        for (Channel& c : channels_)
            if (!c.touched) {
                c.value = c.rest;
                c.touched = true;
            }

    for (const Channel& c : channels_) {
        if (!Writes(c)) continue;
        switch (c.kind) {
        case Kind::Float:
            *static_cast<float*>(c.address) = c.value;
            break;
        // lround rounds halves away from zero, so a blend of 2.5 writes 3 and one of -2.5 writes
        // -3.
        case Kind::Int:
            *static_cast<int*>(c.address) = static_cast<int>(std::lround(c.value));
            break;
        case Kind::Bool:
            *static_cast<bool*>(c.address) = c.value > 0.5f;
            break;
        default:
            break;
        }
    }

    for (const TransformGroup& g : groups_) {
        Transform* t = g.transform;
        if (!t) continue;
        auto anyWritten = [&](const int* slots, int n) {
            for (int i = 0; i < n; ++i)
                if (slots[i] >= 0 && Writes(channels_[static_cast<size_t>(slots[i])])) return true;
            return false;
        };
        // Overwrites only the animated axes. The callers below pass in the transform's present
        // value, so a clip that moves just x leaves y and z alone.
        auto compose = [&](const int* slots, int n, auto& value) {
            for (int i = 0; i < n; ++i)
                if (slots[i] >= 0 && Writes(channels_[static_cast<size_t>(slots[i])]))
                    Axis(value, i) = channels_[static_cast<size_t>(slots[i])].value;
        };
        if (anyWritten(g.position, 3)) {
            Vector3 p = t->localPosition();
            compose(g.position, 3, p);
            // The setter is called only on a real change, so a held pose doesn't write the
            // transform again each frame.
            if (!Same(p, t->localPosition())) t->SetLocalPosition(p);
        }
        // Quaternion curves take precedence: when both kinds drive a transform, the Euler channels
        // are ignored.
        if (anyWritten(g.rotation, 4)) {
            Quaternion q = t->localRotation();
            compose(g.rotation, 4, q);
            // Members are blended separately, which loses unit length: halfway between (0, 0, 0,
            // 1) and (0, 1, 0, 0) the length is about 0.71.
            t->SetLocalRotation(Quaternion::Normalize(q));
        } else if (anyWritten(g.euler, 3)) {
            // The present angles are read back only when an axis is missing. One rotation has
            // several Euler triples, so a read-back can differ from the angles last written; with
            // all three axes driven, the curves alone decide.
            bool all = true;
            for (int i = 0; i < 3; ++i)
                all = all && g.euler[i] >= 0 && Writes(channels_[static_cast<size_t>(g.euler[i])]);
            Vector3 e = all ? Vector3() : t->localEulerAngles();
            compose(g.euler, 3, e);
            t->SetLocalRotation(Quaternion::Euler(e));
        }
        if (anyWritten(g.scale, 3)) {
            Vector3 s = t->localScale();
            compose(g.scale, 3, s);
            if (!Same(s, t->localScale())) t->SetLocalScale(s);
        }
    }

    // Last: switching an object runs its callbacks, which may do anything to the player.
    RefBase self(player);
    // Indexed, with the reference taken anew each round, because a callback may bind clips and so
    // move the channels' storage.
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        // Checked again here, since an earlier SetActive may have destroyed this object.
        if (c.kind != Kind::Active || !Writes(c)) continue;
        auto* go = static_cast<GameObject*>(c.owner.GetObject());
        const bool on = c.value > 0.5f;
        // Compared first, so the callbacks run on a change and not every frame.
        if (go->activeSelf() != on) {
            go->SetActive(on);
            // Must come before the loop reads `channels_` again, as the binder may have gone with
            // its player.
            if (self.IsNull()) return false;
        }
    }
    return true;
}

} // namespace anim_detail
