#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/toppings/Pizza.h"

namespace game {

class Drag;
class PizzaToppingDrag;

/// The topping panel: dresses the board, the base and the sauce for the
/// shape cut in the dough step, then carries the pizza through the sauce,
/// the cheese and the toppings, and owns the buttons that end them.
class PizzaToppingScene : public engine::Cloneable<PizzaToppingScene, engine::Behaviour> {
public:
    static PizzaToppingScene* Instance() { return instance.Get(); }
    static inline engine::Ref<PizzaToppingScene> instance;

    Pizza pizza;
    PizzaData pizzaData;
    engine::Ref<engine::GameObject> sauceBowl;
    engine::Ref<Drag> sauceSpoon;
    engine::Ref<PizzaToppingDrag> toppingDrag;
    engine::Ref<engine::GameObject> chesseObj;
    engine::Ref<engine::Transform> clearableTopping;
    std::vector<engine::Ref<engine::GameObject>> toppings;
    engine::Ref<engine::GameObject> chesseCompleteBtn;
    engine::Ref<engine::GameObject> toppingSelection;
    engine::Ref<engine::GameObject> toppingCompleteBtn;
    engine::Ref<engine::GameObject> toppingClearBtn;

    /// The shape the pizza was dressed for.
    int Shape() const { return shape_; }

    /// The sauce card is done: the spoon goes home, the bowl leaves, the grater comes.
    void SauceComplete();
    void CheeseComplete();
    /// A topping choice button: the scatter tool drops topping `id` from now on.
    void SelectTopping(int id);
    /// Removes every topping piece; cheese stays.
    void ClearTopping();
    void ToppingComplete();
    /// A topping piece landed on the pizza: the done button is what is due next.
    void OnScattered();
    /// The pizza base the sauce, cheese and toppings go on.
    engine::GameObject* PizzaObject() const;
    /// The topping choice panel, which owns the choice step's hints.
    engine::GameObject* ChoicePanel() const;
    /// The pictures whose outlines this panel traces as it opens for shape
    /// `shape` (the sauce card's counted area, the colliders, the mask), so
    /// an earlier step can trace them ahead.
    std::vector<engine::SpritePtr> OutlinedFor(int shape) const;

    void Awake() override;
    void Start() override;

private:
    engine::Sequence SauceDone();
    int shape_ = 0;
    bool scatterHinted_ = false;
};

}  // namespace game
