#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DesignerEvent.h"
#include "game/oven/LineDrawer.h"

namespace game {

/// The oven panel, the last step of every theme: the topped pizza on its
/// board comes over from the topping panel, goes into the oven and bakes to
/// the baked picture of its shape; it is then served and eaten bite by bite,
/// put into its box and sliced along two cut lines, and the finish button
/// shows.
class OvenScene : public engine::Cloneable<OvenScene, engine::Behaviour> {
public:
    static OvenScene* Instance() { return instance.Get(); }
    static inline engine::Ref<OvenScene> instance;

    engine::Ref<engine::GameObject> pizzaWood;
    /// Carries a designer-placed tween that plays while baking.
    engine::Ref<engine::GameObject> oven;
    engine::Ref<engine::GameObject> ovenDoor;
    engine::Ref<engine::GameObject> ovenButton;
    /// The topping step's pizza base, with its collider, Drag and animation.
    engine::Ref<engine::GameObject> pizza;
    engine::Ref<engine::ParticleSystem> pizzaParticle;
    engine::Ref<engine::Transform> pizzaWoodPos;
    engine::Ref<engine::GameObject> pizzaBox;
    engine::Ref<engine::Transform> pizzaSP;
    engine::Ref<engine::Transform> pizzaBound;
    engine::Ref<engine::GameObject> pizzaCutter;
    engine::Ref<engine::SpriteRenderer> pizzaBaked;
    engine::Ref<engine::SpriteRenderer> pizzaBakedTopLayer;
    std::vector<std::shared_ptr<engine::Sprite>> pizzaBakedSpirtes;
    std::vector<std::shared_ptr<engine::Sprite>> pizzaBakedTopSprites;
    bool isPizzaBaked = false;
    std::vector<engine::Ref<LineDrawer>> pizzaCutLines;
    engine::Ref<engine::SpriteRenderer> pizzaBoxClose;
    std::shared_ptr<engine::Sprite> pizzaBoxCloseSprite;
    int pizzaNum = 0;
    /// Template of the bite mark left at each tap while eating.
    engine::Ref<engine::GameObject> depthMask;
    /// Parent of the bite marks.
    engine::Ref<engine::GameObject> clearableParent;
    engine::Ref<engine::GameObject> ovenUi;
    /// The finish's payoff: a cheer and a voice line while the cut pizza
    /// shows whole and large in the open box, with the confetti.
    engine::AudioClipPtr payoffCheer;
    engine::AudioClipPtr payoffVoice;
    /// The payoff's own confetti and stars, sized for the camera on the box;
    /// without them it plays the steps' confetti.
    std::vector<engine::Ref<engine::ParticleSystem>> payoffConfetti;
    /// Runs as the payoff starts, the finished pizza on screen (in the open
    /// box, the camera on it) for the 2 s before the lid closes: the moment
    /// to take its picture. Content may bind it; code adds listeners.
    engine::DesignerEvent onPayoff;
    bool canEat = false;

    /// Starts baking once; later calls do nothing.
    void BakePizza();
    /// Serving: the baked pizza was put on its spot; bites follow.
    void EatPizza();
    void PizzaCuttingInBox();
    void CutPizza();
    /// Destroys every bite mark, from the last to the first.
    void ClearEating();
    /// The last slice is cut: confetti, cheer, voice line and `onPayoff`.
    void StartPayoff();
    /// Whether the primary pointer is over a screen-space control.
    static bool IsClickOverUI();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool bitten_ = false;
    /// The cut lines' objects: each line's drawer is destroyed once its cut is made.
    std::vector<engine::Ref<engine::GameObject>> cutLineObjects_;
    /// The finished pizza into the album (a listener of onPayoff).
    void KeepInAlbum();
    engine::Sequence PanelStart();
    engine::Sequence Baking();
    engine::Sequence Serving();
    engine::Sequence Boxing();
    engine::Sequence Slicing();
    void RearmPizzaDrag();
    void LeaveBite();
    /// Scatters the crumbs of a new bite (its children with pictures) and
    /// keeps each wholly on the pizza's picture.
    void ScatterCrumbs(engine::GameObject* bite);
};

}  // namespace game
