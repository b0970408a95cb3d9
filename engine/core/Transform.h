#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Placement of a game object relative to its parent. Every game object has
/// exactly one; the hierarchy itself (parent, ordered children) lives here.
class Transform final : public Cloneable<Transform> {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    /// Local Euler angles in degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::FromEuler(deg); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::FromEuler(deg)); }
    /// World scale, ignoring any skew from rotated parents.
    Vec3 LossyScale() const;

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }

    Transform* Parent() const;
    /// Re-parents; with worldPositionStays the world placement is kept.
    /// nullptr makes the object a root of its current scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

private:
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
