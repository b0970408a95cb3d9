// Draws an SVG picture into a square PNG of a given size through SDL2_image
// (nanosvg), the rasterizer the game draws with, so the desktop's icons look
// as the game's own art does. The build makes the hicolor icon sizes with it.
//
//   svgpng SIZE IN.svg OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: svgpng SIZE IN.svg OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "svgpng: the size must be 1-4096, not \"%s\"\n", argv[1]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[2], "rb");
    if (!in) {
        std::fprintf(stderr, "svgpng: cannot read %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "svgpng: cannot draw %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "svgpng: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
