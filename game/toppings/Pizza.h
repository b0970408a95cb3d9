#pragma once

#include <vector>

#include "engine/render/ScratchCard.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace game {

/// The renderers of the pizza on the topping panel. The baking step takes
/// the same objects over, so they stay put for the rest of the theme.
struct Pizza {
    /// The wooden board under the pizza.
    engine::Ref<engine::SpriteRenderer> woodRenderer;
    /// The pizza base; its object is the pizza the later steps carry.
    engine::Ref<engine::SpriteRenderer> pizzaRenderer;
    /// Where the sauce is rubbed in; its surface is the sauce of the chosen shape.
    engine::Ref<engine::ScratchCard> pizzaSauceCard;
    /// The sauce layer: its object carries the sprite mask and, from set-up on,
    /// the outline that cheese and toppings land inside.
    engine::Ref<engine::SpriteRenderer> pizzaSauce;

    static void Describe(engine::RecordType<Pizza>& r) {
        r.Field("woodRenderer", &Pizza::woodRenderer);
        r.Field("pizzaRenderer", &Pizza::pizzaRenderer);
        r.Field("pizzaSauceCard", &Pizza::pizzaSauceCard);
        r.Field("pizzaSauce", &Pizza::pizzaSauce);
    }
};

/// The pictures of the pizza for each shape, indexed by the shape id the
/// dough step hands on.
struct PizzaData {
    std::vector<engine::SpritePtr> woodData;
    std::vector<engine::SpritePtr> pizzaData;
    /// The sauce: the card's surface, the sauce layer and its mask.
    std::vector<engine::SpritePtr> pizzaSauceData;

    static void Describe(engine::RecordType<PizzaData>& r) {
        r.Field("woodData", &PizzaData::woodData);
        r.Field("pizzaData", &PizzaData::pizzaData);
        r.Field("pizzaSauceData", &PizzaData::pizzaSauceData);
    }
};

}  // namespace game
