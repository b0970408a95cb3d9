// A font file as the text drawing opens it, then a line drawn with it.

#include <SDL.h>
#include <SDL_ttf.h>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = TTF_Init() == 0;
    if (!ready) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    TTF_Font* font = TTF_OpenFontRW(rw, 1, 24);
    if (!font) return 0;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Pizza 123 \xc3\xa9!", SDL_Color{255, 255, 255, 255}))
        SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return 0;
}
