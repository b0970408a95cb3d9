// pizza-sheet: lays frames saved by `pizza --screenshot` side by side in one
// picture, each under its game time, so a whole pizza can be looked at at once.
//
//   pizza-sheet OUT.png COLUMNS WIDTH TITLE FRAME.png:LABEL...
//
// WIDTH is the width of one frame on the sheet; its height keeps the frame's
// shape. tools/contact-sheet plays a session script and calls this.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace {

struct Frame {
    std::string file;
    std::string label;
};

constexpr int kLabelHeight = 26;
constexpr int kTitleHeight = 44;
constexpr int kGap = 6;

void DrawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, SDL_Color color) {
    if (!font || text.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return;
    SDL_Rect at{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, sheet, &at);
    SDL_FreeSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: pizza-sheet OUT.png COLUMNS WIDTH TITLE FRAME.png:LABEL...\n");
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::max(1, std::atoi(argv[2]));
    const int width = std::max(16, std::atoi(argv[3]));
    const std::string title = argv[4];
    std::vector<Frame> frames;
    for (int i = 5; i < argc; ++i) {
        std::string a = argv[i];
        size_t colon = a.rfind(':');
        frames.push_back(colon == std::string::npos ? Frame{a, ""} : Frame{a.substr(0, colon), a.substr(colon + 1)});
    }
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "pizza-sheet: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(PIZZA_SHEET_FONT, 18);
    TTF_Font* titleFont = TTF_OpenFont(PIZZA_SHEET_FONT, 30);

    // The first frame that loads sets the shape of every cell.
    int height = width * 9 / 16;
    for (auto& f : frames)
        if (SDL_Surface* s = IMG_Load(f.file.c_str())) {
            height = width * s->h / std::max(1, s->w);
            SDL_FreeSurface(s);
            break;
        }
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int cellH = height + kLabelHeight;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kGap + columns * (width + kGap), kTitleHeight + rows * (cellH + kGap), 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "pizza-sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 46, 255));
    DrawText(sheet, titleFont, title, kGap * 2, 6, {255, 255, 255, 255});

    int missing = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = kGap + col * (width + kGap), y = kTitleHeight + row * (cellH + kGap);
        SDL_Surface* loaded = IMG_Load(frames[i].file.c_str());
        SDL_Rect cell{x, y, width, height};
        if (!loaded) {
            ++missing;
            SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 90, 20, 20, 255));
        } else {
            // Linear filtering keeps thin lines (cuts, outlines) visible when shrunk.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            if (rgba) {
                SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
                if (SDL_SoftStretchLinear(rgba, nullptr, sheet, &cell) != 0)
                    SDL_BlitScaled(rgba, nullptr, sheet, &cell);
                SDL_FreeSurface(rgba);
            }
        }
        DrawText(sheet, font, frames[i].label, x + 4, y + height + 2, {235, 235, 235, 255});
    }
    int rc = IMG_SavePNG(sheet, out.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "pizza-sheet: %s: %s\n", out.c_str(), SDL_GetError());
    if (missing) std::fprintf(stderr, "pizza-sheet: %d frame(s) missing (drawn red)\n", missing);
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    if (titleFont) TTF_CloseFont(titleFont);
    TTF_Quit();
    IMG_Quit();
    return rc;
}
