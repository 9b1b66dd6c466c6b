// The panel-following switches.
#include "game/frontend/widgets/ObjectsEnablingOrDisabling.h"

#include "engine/ui/Canvas.h"

// Turns the panel's own enable and disable events into one Apply call, whose flag drives the
// single objects, the lists and the canvas mode alike.
void ObjectsEnablingOrDisabling::Reflect(ClassBuilder<ObjectsEnablingOrDisabling>& c) {
    c.Field("canvasChange", &ObjectsEnablingOrDisabling::canvasChange);
    c.Field("_canvas", &ObjectsEnablingOrDisabling::_canvas);
    c.Field("EnableWithThis", &ObjectsEnablingOrDisabling::EnableWithThis);
    c.Field("DisableWithThis", &ObjectsEnablingOrDisabling::DisableWithThis);
    c.Field("EnableWithThisMultiple", &ObjectsEnablingOrDisabling::EnableWithThisMultiple);
    c.Field("DisableWithThisMultiple", &ObjectsEnablingOrDisabling::DisableWithThisMultiple);
    c.Field("NeedOnDisable", &ObjectsEnablingOrDisabling::NeedOnDisable);
}

// shown: the panel opened (the authored switches); otherwise their reverse.
void ObjectsEnablingOrDisabling::Apply(bool shown) {
    if (EnableWithThis) EnableWithThis->SetActive(shown);
    if (DisableWithThis) DisableWithThis->SetActive(!shown);
    // List entries are switched only when their state in the hierarchy differs, so one under an
    // inactive parent counts as off. The single objects above are set regardless.
    for (const Ref<GameObject>& o : EnableWithThisMultiple)
        if (o && o->activeInHierarchy() != shown) o->SetActive(shown);
    for (const Ref<GameObject>& o : DisableWithThisMultiple)
        if (o && o->activeInHierarchy() == shown) o->SetActive(!shown);
    if (canvasChange && _canvas)
        _canvas->renderMode = shown ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera;
}

void ObjectsEnablingOrDisabling::OnEnable() { Apply(true); }

void ObjectsEnablingOrDisabling::OnDisable() {
    // Without NeedOnDisable, closing the panel leaves the objects and the canvas as opening set
    // them.
    if (NeedOnDisable) Apply(false);
}
