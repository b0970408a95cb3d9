#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

/// Puts a finished pizza into the album the moment it is done.
namespace AlbumKeeper {

/// The album's name for the theme of a scene: the themed scenes by their
/// own names, the cutting station's pizza ("PizzaSauceMaking") as "Station".
std::string ThemeOfScene(const std::string& scene);

/// The distinct picture names of the toppings under `toppings` (the
/// topping step's pieces), in name order.
std::vector<std::string> ToppingsUnder(const engine::GameObject* toppings);

/// Keeps `pizza` (the object with everything drawn on it) in the world's
/// album: drawn by the world's picture taker when it has one, else only its
/// entry. Logs "#album add THEME".
void KeepFinishedPizza(engine::World& world, const engine::GameObject* pizza, int shape,
                       std::vector<std::string> toppings);

}  // namespace AlbumKeeper

}  // namespace game
