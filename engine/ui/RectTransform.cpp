// RectTransform: anchors and pivot against the parent's rect, kept in step with the Transform.
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/internal/UISystem.h"

#include <vector>

namespace {

// Works out where a UI element lies from its anchors, pivot, size and parent rect, and turns its
// own space into screen space and back. Sizes are computed on demand by recursing up through the
// parents' rects and stop at a root canvas. Positions live in two places, anchoredPosition_ and
// the Transform. Absorb carries an outside move of the Transform into the layout, and Place writes
// the layout back. Setters end in Place, and matrix queries first place the whole chain, so
// results reflect changes made since the last layout.
const Canvas* RootCanvasOn(const GameObject* go) {
    const Canvas* c = go->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Matrix4x4 LocalMatrix(const Transform* t) {
    return Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
}

// Screen matrix of any transform: through its root canvas, or its plain world matrix outside one.
Matrix4x4 ScreenMatrixOf(const Transform* t) {
    // The recursion ends at the root canvas, whose matrix stands in for its own Transform and
    // everything above it.
    if (const Canvas* c = RootCanvasOn(t->gameObject())) return UISystem::RootCanvasMatrix(c);
    if (!t->parent()) return LocalMatrix(t);
    return ScreenMatrixOf(t->parent()) * LocalMatrix(t);
}

} // namespace

void RectTransform::Reflect(ClassBuilder<RectTransform>& c) {
    c.Field("anchorMin", &RectTransform::anchorMin_);
    c.Field("anchorMax", &RectTransform::anchorMax_);
    c.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    c.Field("sizeDelta", &RectTransform::sizeDelta_);
    c.Field("pivot", &RectTransform::pivot_);
}

void RectTransform::Absorb() const {
    // Before the first placement written_ and ref_ mean nothing, so the stored anchoredPosition_
    // must stand.
    if (!placed_) return;
    const Vector3& lp = transform()->localPosition();
    const Vector2 now(lp.x, lp.y);
    if (now != written_) {
        anchoredPosition_ = now - ref_;
        written_ = now;
    }
}

// The reference point lies between the anchors at the pivot's fraction. For a parent from x -200
// and 400 wide, anchors 0 and 0.5 and pivot 0.5 give 0.25, so ref_.x is -100, and an anchored x of
// 10 lands at -90.
void RectTransform::Place(const Rect& parentRect) {
    // Must come before ref_ changes, because an outside move is measured from the old reference
    // point.
    Absorb();
    const Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    ref_ = parentRect.min() + Vector2::Scale(parentRect.size(), frac);
    const Vector2 want = ref_ + anchoredPosition_;
    Transform* t = transform();
    const Vector3& lp = t->localPosition();
    if (Vector2(lp.x, lp.y) != want) t->SetLocalPosition(Vector3(want.x, want.y, lp.z));
    written_ = want;
    placed_ = true;
}

// The reverse of Place: the Transform stays where it is and anchoredPosition_ is derived from it.
void RectTransform::Adopt() {
    const Vector3& lp = transform()->localPosition();
    const Rect parent = ParentRect();
    const Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    ref_ = parent.min() + Vector2::Scale(parent.size(), frac);
    written_ = Vector2(lp.x, lp.y);
    anchoredPosition_ = written_ - ref_;
    placed_ = true;
}

void RectTransform::DriveAsRootCanvas(const Vector2& screen, float scale) {
    // Canvas units, not pixels: a 1920 by 1080 screen at scale 2 gives 960 by 540. The scale must
    // not be zero.
    sizeDelta_ = screen / scale;
    anchorMin_ = anchorMax_ = Vector2();
    pivot_ = Vector2(0.5f, 0.5f);
    Transform* t = transform();
    if (t->parent()) {
        // With placed_ false, Absorb ignores the Transform's position.
        placed_ = false; // under a plain object: its own placement is left alone
        return;
    }
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    if ((t->localPosition() - centre).sqrMagnitude() > 1e-8f) t->SetLocalPosition(centre);
    const Vector3 s(scale, scale, scale);
    if ((t->localScale() - s).sqrMagnitude() > 1e-12f) t->SetLocalScale(s);
    if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
    anchoredPosition_ = written_ = Vector2(centre.x, centre.y);
    ref_ = Vector2();
    placed_ = true;
}

Rect RectTransform::ParentRect() const {
    const Transform* p = transform()->parent();
    if (!p) return Rect();
    const RectTransform* prt = p->gameObject()->GetComponent<RectTransform>();
    return prt ? prt->rect() : Rect();
}

// Reads only anchors, sizes and pivots, so it needs no prior placement. In a parent 400 wide,
// anchors 0.25 and 0.75 with a sizeDelta of -20 give a width of 180, and pivot 0.5 puts it from
// -90 to 90.
Rect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(gameObject())) {
        const Vector2 size = UISystem::RootCanvasSize(c);
        return Rect(size * -0.5f, size);
    }
    const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

void RectTransform::SyncChain() const {
    std::vector<RectTransform*> chain;
    for (const Transform* t = transform(); t; t = t->parent()) {
        // The root canvas is left out, since its placement comes from DriveAsRootCanvas and not
        // from anchors.
        if (RootCanvasOn(t->gameObject())) break;
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
    }
    // The chain was gathered from this element upwards, so it is walked backwards to place
    // ancestors first.
    for (size_t i = chain.size(); i-- > 0;) chain[i]->Place(chain[i]->ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // A pending outside move has to be taken in before v is stored; otherwise the Absorb inside
    // Place would overwrite v with it.
    Absorb();
    anchoredPosition_ = v;
    Place(ParentRect());
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, transform()->localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    Transform* t = transform();
    const Vector3& lp = t->localPosition();
    // Depth has no part in the layout, so it goes straight to the Transform with x and y
    // unchanged.
    if (lp.z != v.z) t->SetLocalPosition(Vector3(lp.x, lp.y, v.z));
    SetAnchoredPosition(Vector2(v.x, v.y));
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Absorb();
    anchorMin_ = v;
    Place(ParentRect());
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Absorb();
    anchorMax_ = v;
    Place(ParentRect());
}

// anchoredPosition_ is kept, so the rect shifts around its position. With the anchors together and
// a width of 100, going from pivot x 0.5 to 0 changes the rect from -50..50 to 0..100.
void RectTransform::SetPivot(const Vector2& v) {
    Absorb();
    pivot_ = v;
    Place(ParentRect());
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Absorb();
    sizeDelta_ = v;
    Place(ParentRect());
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With anchored x 10, size
// 100 and pivot 0.5 the offsets are -40 and 60; setting -20 gives size 80 and anchored x 20, and
// the upper offset is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
    // offsetMin() also absorbs any outside move, which the direct change to anchoredPosition_
    // below relies on.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Place(ParentRect());
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Place(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    Vector2 sd = sizeDelta_;
    // Solves the size formula in rect() for sizeDelta: a size of 300 in a parent 400 wide with
    // anchors 0 and 1 needs -100.
    sd[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Matrix4x4 m = localToScreenMatrix();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    // The matrix is built from local positions, so each element in the chain must be placed first.
    SyncChain();
    return ScreenMatrixOf(transform());
}

// The screen point is taken at depth 0, and the resulting depth is dropped.
Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    const Vector3 p = localToScreenMatrix().inverse().MultiplyPoint3x4(Vector3(screenPoint.x, screenPoint.y, 0));
    return Vector2(p.x, p.y);
}

Vector2 RectTransform::LocalToScreen(const Vector2& localPoint) const {
    const Vector3 p = localToScreenMatrix().MultiplyPoint3x4(Vector3(localPoint.x, localPoint.y, 0));
    return Vector2(p.x, p.y);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

// Returns false only for a null rect, and then leaves localPoint untouched.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    if (!rect) return false;
    localPoint = rect->ScreenToLocal(screenPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint) {
    if (!rect) return false;
    const Vector2 p = rect->ScreenToLocal(screenPoint);
    const Rect r = rect->rect();
    // Edges count as inside, so a point on the border shared by two neighbours is in both.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
