/*
 * Turns the pizza on the table into an album entry: it collects the topping names, fills in theme,
 * shape and date, and hands the entry to the store, which is loaded anew from disk for each pizza.
 */
#include "game/album/AlbumKeeper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/album/PizzaAlbum.h"

namespace game::AlbumKeeper {

std::string ThemeOfScene(const std::string& scene) { return scene == "PizzaSauceMaking" ? "Station" : scene; }

// Pieces without a renderer, sprite or name are passed over, and a null parent gives an empty
// list. Three olives and one mushroom give two names.
std::vector<std::string> ToppingsUnder(const engine::GameObject* toppings) {
    std::vector<std::string> names;
    if (!toppings) return names;
    for (const auto& child : toppings->Children()) {
        auto* renderer = child->GetComponent<engine::SpriteRenderer>();
        if (!renderer || !renderer->sprite) continue;
        const std::string& name = renderer->sprite->name;
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void KeepFinishedPizza(engine::World& world, const engine::GameObject* pizza, int shape,
                       std::vector<std::string> toppings) {
    // The id and file names stay at their defaults here, because Add assigns them.
    AlbumEntry entry;
    entry.theme = ThemeOfScene(world.ActiveSceneName());
    entry.shape = shape;
    entry.toppings = std::move(toppings);
    entry.date = world.CalendarNow();
    PizzaAlbum::Of(world).Add(std::move(entry), world.pictureTaker(), pizza);
}

}  // namespace game::AlbumKeeper
