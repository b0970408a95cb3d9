// Build: g++ -std=c++20 -O2 tools/svgcheck.cpp -o build/svgcheck $(pkg-config --cflags --libs SDL2_image)
//
// Rasterizes SVG art through SDL2_image, whose SVG loader is nanosvg, the
// rasterizer the game draws with. nanosvg skips what it does not know
// (filters, masks, <use>, text) without a word, so art that looks right in a
// browser can come out with holes in the game; this tool shows what the game
// will show.
//
//   svgcheck OUTDIR FILE.svg [REFERENCE.png] ...
//
// For each SVG it writes OUTDIR/<name>.png composited over a grey checker (so
// transparent areas are visible and dark outlines stay readable), prints the
// size and the share of opaque pixels, and, when the next argument is a PNG
// (a reference rendering, e.g. from rsvg-convert), the mean colour difference
// against it. OUTDIR/_sheet.png shows all of them side by side, shrunk to
// cells of 256 px, to look at in one go. Exits 1 when a file fails to load,
// draws nothing, or differs from its reference by more than the allowed
// amount.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Mean per-channel difference (0..255) above which nanosvg has visibly
// dropped or changed something; antialiasing differences stay well below it.
constexpr double kMaxMeanDifference = 6.0;

SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

Uint8* Pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Compared premultiplied, so colour left under fully transparent pixels does
// not count, while a wrong alpha does.
double MeanDifference(SDL_Surface* a, SDL_Surface* b) {
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint8* p = Pixel(a, x, y);
            Uint8* q = Pixel(b, x, y);
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(p[c] * p[3] / 255.0 - q[c] * q[3] / 255.0);
            }
        }
    }
    return sum / (3.0 * a->w * a->h);
}

void CompositeOverChecker(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = Pixel(s, x, y);
            int back = ((x / 16 + y / 16) % 2) ? 200 : 160;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<Uint8>((p[c] * p[3] + back * (255 - p[3])) / 255);
            }
            p[3] = 255;
        }
    }
}

// Lays the checked images out in a grid of square cells, each shrunk (never
// grown) to fit.
void SaveSheet(const std::vector<SDL_Surface*>& images, const std::string& path) {
    constexpr int kCell = 256, kGap = 8, kColumns = 6;
    int count = static_cast<int>(images.size());
    int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (kCell + kGap) + kGap,
                                                        rows * (kCell + kGap) + kGap, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
    for (int i = 0; i < count; ++i) {
        SDL_Surface* img = images[i];
        double scale = std::min(1.0, static_cast<double>(kCell) / std::max(img->w, img->h));
        SDL_Rect cell{kGap + (i % kColumns) * (kCell + kGap), kGap + (i / kColumns) * (kCell + kGap),
                      std::max(1, static_cast<int>(img->w * scale)), std::max(1, static_cast<int>(img->h * scale))};
        SDL_SoftStretchLinear(img, nullptr, sheet, &cell);
    }
    IMG_SavePNG(sheet, path.c_str());
    SDL_FreeSurface(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR FILE.svg [REFERENCE.png] ...\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL_image: %s\n", SDL_GetError());
        return 2;
    }
    std::string outDir = argv[1];
    int failures = 0;
    std::vector<SDL_Surface*> checked;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        SDL_Surface* art = LoadRgba(path);
        if (!art) {
            std::printf("FAIL %s: %s\n", path.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        long opaque = 0;
        for (int y = 0; y < art->h; ++y) {
            for (int x = 0; x < art->w; ++x) opaque += Pixel(art, x, y)[3] > 127;
        }
        double share = 100.0 * opaque / (static_cast<double>(art->w) * art->h);
        std::string verdict;
        if (opaque == 0) verdict = "  <- draws nothing";
        if (i + 1 < argc && EndsWith(argv[i + 1], ".png")) {
            SDL_Surface* ref = LoadRgba(argv[++i]);
            if (!ref || ref->w != art->w || ref->h != art->h) {
                verdict += "  <- reference missing or of another size";
            } else {
                double diff = MeanDifference(art, ref);
                char text[64];
                std::snprintf(text, sizeof text, "  diff %.2f", diff);
                verdict = text + verdict;
                if (diff > kMaxMeanDifference) verdict += "  <- differs from reference";
            }
            SDL_FreeSurface(ref);
        }
        std::printf("%-46s %5dx%-5d opaque %5.1f%%%s\n", path.c_str(), art->w, art->h, share, verdict.c_str());
        if (verdict.find("<-") != std::string::npos) ++failures;
        CompositeOverChecker(art);
        std::string out = outDir + "/" + BaseName(path) + ".png";
        if (IMG_SavePNG(art, out.c_str()) != 0) {
            std::printf("FAIL writing %s: %s\n", out.c_str(), IMG_GetError());
            ++failures;
        }
        checked.push_back(art);
    }
    if (!checked.empty()) SaveSheet(checked, outDir + "/_sheet.png");
    for (SDL_Surface* art : checked) SDL_FreeSurface(art);
    IMG_Quit();
    SDL_Quit();
    return failures ? 1 : 0;
}
