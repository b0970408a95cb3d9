#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

/// The kneading and shape panel: the dough goes from the bowl onto the
/// board, is kneaded (DoughClicker), given a shape by the chosen cutter and
/// cut, and the step ends. The chosen shape stays in `pizzaShape` for the
/// later steps, which find this panel through `instance`.
class DoughCuttingScene : public engine::Cloneable<DoughCuttingScene, engine::Behaviour> {
public:
    static DoughCuttingScene* Instance() { return instance.Get(); }
    static inline engine::Ref<DoughCuttingScene> instance;

    engine::Ref<engine::GameObject> bg;
    float bgYPos = 1.62f;
    engine::Ref<engine::SpriteRenderer> dough;
    engine::Ref<engine::GameObject> bowl;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> doughClicker;
    /// Screen panel of shape buttons, faded by its CanvasGroup.
    engine::Ref<engine::GameObject> shapeSelection;
    /// The cutter; its object carries the Drag that puts it on the dough.
    engine::Ref<engine::SpriteRenderer> shape;
    std::vector<engine::SpritePtr> shapeSprites;
    engine::Ref<engine::SpriteRenderer> shapeInidcation;
    std::vector<engine::SpritePtr> shapeIndicationSprites;
    engine::Ref<engine::SpriteRenderer> shapeCut;
    std::vector<engine::SpritePtr> shapeCutSprites;
    std::vector<engine::SpritePtr> shapeCutDoughSprites;
    int pizzaShape = 0;

    void SetDoughOnBoard();
    void ShapeSelectionPanel();
    /// The player picked shape `id` (the index into the four shape lists).
    void SelectShape(int id);
    void SetShape();

    void Awake() override;
    void Start() override;

private:
    engine::Sequence DoughToBoard();
    engine::Sequence Cut();
    engine::Sequence TraceOutlinesAhead(int shape);
    void FadeShapeSelection(float alpha, bool hideAfter);
    bool shapeChosen_ = false;
    bool cutting_ = false;
};

}  // namespace game
