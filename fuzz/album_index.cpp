// The album as the game finds it in the data directory: its index, or (when
// the input is a PNG) the thumbnail a sound index names, loaded and read
// back as the menu's album does, then one pizza added.

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fuzz/FuzzSupport.h"
#include "game/album/PizzaAlbum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::Scratch() / "album";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (bytes.starts_with("\x89PNG")) {
        fuzz::WriteFile(dir / "index.json",
                        R"({"version": 1, "pizzas": [{"id": 1, "theme": "Candy", "shape": 0, "date": 1,)"
                        R"( "picture": "pizza-1.png", "thumbnail": "pizza-1-small.png"}]})");
        fuzz::WriteFile(dir / "pizza-1.png", bytes);
        fuzz::WriteFile(dir / "pizza-1-small.png", bytes);
    } else {
        fuzz::WriteFile(dir / "index.json", bytes);
    }
    engine::GameTime time;
    engine::Log log(time);
    game::PizzaAlbum album(dir, log);
    for (const game::AlbumEntry& e : album.Entries()) {
        (void)album.LoadThumbnail(e);
        (void)album.LoadPicture(e);
    }
    game::AlbumEntry next;
    next.theme = "Italian";
    album.Add(next, nullptr, nullptr);
    return 0;
}
