// Transform: world and local placement, and the hierarchy.
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/internal/World.h"

#include <algorithm>
#include <sstream>

// Only the local placement is registered; the world matrix and rotation are derived from it and
// the parents.
void Transform::Reflect(ClassBuilder<Transform>& c) {
    c.Field("localPosition", &Transform::localPosition_);
    c.Field("localRotation", &Transform::localRotation_);
    c.Field("localScale", &Transform::localScale_);
}

void Transform::MarkDirty() {
    // This holds because localToWorldMatrix cleans the parents before the transform itself, so a
    // clean transform has no dirty one above it. Moves made without a read in between therefore
    // raise the version just once.
    if (dirty_) return; // everything below a dirty transform is dirty already
    dirty_ = true;
    ++version_;
    if (listed_ && !queued_) {
        queued_ = true;
        changed_.push_back(this);
    }
    for (Transform* c : children_) c->MarkDirty();
}

Transform::~Transform() {
    // The change list holds plain pointers, so a destroyed transform has to leave it.
    if (queued_) changed_.erase(std::remove(changed_.begin(), changed_.end(), this), changed_.end());
}

void Transform::SetChangeListed(bool listed) {
    listed_ = listed;
    if (listed) localToWorldMatrix(); // clean, so that its next change lists it
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    // The swap leaves the caller's old buffer for the next changes. The pointers handed out are no
    // longer tracked by the destructor, so use them before any of these transforms is destroyed.
    out.swap(changed_);
    for (Transform* t : out) {
        t->queued_ = false;
        // A listed transform left dirty would return early from MarkDirty on its next move and
        // miss the list.
        t->localToWorldMatrix();
    }
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Reads the parent's cached rotation directly, which is current only because the line
            // before has just brought the parent up to date.
            worldRotation_ = parent_->worldRotation_ * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis up to the root and leaves rotations out, so under a
    // rotated, unevenly scaled parent it is an approximation. A local (3, 1, 1) under (2, 1, 1)
    // gives (6, 1, 1).
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left to leave exactly q.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on each set, so that rounding errors from repeated Rotate calls don't build up.
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Translate(const Vector3& d, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: around the origin, 180 degrees about the y axis takes (1,
    // 0, 0) to (-1, 0, 0). The next step turns the transform itself by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 0.000001 units there is no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child index ", index, " out of bounds on '", gameObject()->name, "'.");
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) {
        // Empty parts are skipped, so "/Arm//Hand" finds the same as "Arm/Hand", and an empty path
        // returns this transform. The first child of a matching name is followed without going
        // back to try a later namesake.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : std::vector<Transform*>();
    if (!parent_) {
        const auto& roots = gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(sib.begin(), sib.end(), this);
    return static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        // The index counts positions after the removal. Moving A to 2 in A, B, C leaves B, C,
        // clamps to at most 2 and gives B, C, A. SetAsLastSibling relies on this clamp with its
        // huge index.
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (gameObject()->scene())
        gameObject()->scene_->MoveRoot(gameObject(), index);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself too, so this also refuses making it its own
    // parent. A loop would keep root() and the matrix update from ending.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Can't parent '", gameObject()->name, "' under '", newParent->gameObject()->name,
                   "': that is inside it.");
        return;
    }
    World& w = World::Get();
    Vector3 pos, scale;
    Quaternion rot;
    // Has to be read before the links change, as all three are worked out through the old parent.
    if (worldPositionStays) {
        pos = position();
        rot = rotation();
        scale = lossyScale();
    }

    GameObject* go = gameObject();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        w.RemoveRoot(go);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // The whole subtree moves to the new parent's scene, since each object holds its own scene
        // pointer.
        std::function<void(GameObject*)> setScene = [&](GameObject* g) {
            g->scene_ = newParent->gameObject()->scene_;
            for (Transform* c : g->transform()->children_) setScene(c->gameObject());
        };
        setScene(go);
    } else if (go->scene_) {
        go->scene_->AddRoot(go);
    }
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            // Undoes the parent's scale: a world scale of 6 under a parent of 2 becomes a local 3.
            // On an axis where the parent's scale is 0, the world value is kept undivided.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            SetLocalScale(Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)));
        } else {
            SetLocalScale(scale);
        }
    }
    if (!go->destroying_) w.RefreshActive(go);
}

void Transform::DetachChildren() {
    // Works on a copy, because SetParent removes each child from children_ during the loop.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}
