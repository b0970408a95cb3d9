/*
 * Finds the main camera and converts between screen pixels and world units. The conversions share
 * ViewSize, which derives the visible width from the screen's aspect ratio, so they stay
 * consistent when the screen size changes. They divide by the screen size, which must not be zero.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("isMain", &Camera::isMain);
}

namespace {
// Depth first, a parent before its children. An inactive or destroy-queued object rules out its
// whole subtree.
Camera* FindMain(const GameObject* go) {
    if (!go->ActiveInHierarchy() || go->IsDestroyQueued()) return nullptr;
    for (auto& c : go->Components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isMain && cam->IsActiveAndEnabled()) return cam;
    for (auto& child : go->Children())
        if (Camera* cam = FindMain(child.get())) return cam;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(World& world) {
    // A walk that stops at the first hit: drag scripts ask every frame, and a
    // cached answer would go stale when content switches cameras.
    for (auto& root : world.SceneRoots())
        if (Camera* cam = FindMain(root.get())) return cam;
    // Persistent objects are searched last, so a main camera in the scene wins over a persistent
    // one.
    for (auto& root : world.PersistentRoots())
        if (Camera* cam = FindMain(root.get())) return cam;
    return nullptr;
}

Vec2 Camera::ViewSize() const {
    const Input& in = world().input();
    float height = 2 * orthographicSize;
    // Size 5 on a 1920 x 1080 screen gives a height of 10 and a width of about 17.8.
    return {height * static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight()), height};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Input& in = world().input();
    Vec2 view = ViewSize();
    Vec3 eye = transform()->Position();
    float u = screen.x / static_cast<float>(in.ScreenWidth()) - 0.5f;
    // Flipped because screen y runs down: pixel row 0 gives 0.5, the top edge of the view, and the
    // bottom edge gives -0.5.
    float v = 0.5f - screen.y / static_cast<float>(in.ScreenHeight());
    return {eye.x + u * view.x, eye.y + v * view.y, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    const Input& in = world().input();
    Vec2 view = ViewSize();
    Vec3 eye = transform()->Position();
    // Inverts ScreenToWorldPoint in x and y: the eye's own position maps to 0.5, the middle of the
    // screen.
    float u = (p.x - eye.x) / view.x + 0.5f;
    float v = 0.5f - (p.y - eye.y) / view.y;
    return {u * static_cast<float>(in.ScreenWidth()), v * static_cast<float>(in.ScreenHeight()), p.z - eye.z};
}

Rect Camera::ViewportRect() const {
    Vec2 view = ViewSize();
    Vec3 eye = transform()->Position();
    return {eye.x - view.x / 2, eye.y - view.y / 2, view.x, view.y};
}

}  // namespace engine
