#include "engine/sdl/ArtDiskCache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#ifdef PIZZA_ZSTD
#include <zstd.h>
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'R', 'G', 'B', 'A', 'A', 'R', 'T', '\0'};
// 2: the pixels may be packed (zstd); `packedBytes` says how many bytes follow.
constexpr uint32_t kVersion = 2;
constexpr int kMaxSide = 1 << 14;
constexpr const char* kExtension = ".art";

// The file starts with this header, fields little-endian as the machine
// writes them (a cache is never shared between machines).
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t width, height;       // of the pixels that follow
    uint32_t askedW, askedH;      // the size the picture was drawn for
    uint32_t packedBytes;         // 0: the pixels follow as they are
    uint64_t svgHash, svgLength;  // what it is a picture of
    uint64_t pixelBytes;
};
static_assert(sizeof(Header) == 56);

Header MakeHeader(std::string_view svg, int askedW, int askedH, int w, int h) {
    Header hd{};
    std::memcpy(hd.magic, kMagic, sizeof kMagic);
    hd.version = kVersion;
    hd.width = static_cast<uint32_t>(w);
    hd.height = static_cast<uint32_t>(h);
    hd.askedW = static_cast<uint32_t>(askedW);
    hd.askedH = static_cast<uint32_t>(askedH);
    hd.svgHash = ArtDiskCache::Hash(svg);
    hd.svgLength = svg.size();
    hd.pixelBytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
    return hd;
}

bool Plausible(const Header& hd, const Header& want) {
    const auto near = [](uint32_t a, uint32_t b) { return a + 1 >= b && b + 1 >= a; };
    return std::memcmp(hd.magic, kMagic, sizeof kMagic) == 0 && hd.version == kVersion && hd.askedW == want.askedW &&
           hd.askedH == want.askedH && hd.svgHash == want.svgHash && hd.svgLength == want.svgLength && hd.width > 0 &&
           hd.height > 0 && hd.width <= kMaxSide && hd.height <= kMaxSide && near(hd.width, hd.askedW) &&
           near(hd.height, hd.askedH) && hd.pixelBytes == static_cast<uint64_t>(hd.width) * hd.height * 4;
}

// Pixels as written: packed where the build has the packer (a drawn picture
// is mostly flat colour: 13 MB of a zoomed background pack into 150 KB and
// unpack in a few milliseconds); the browser's build keeps them as they are.
bool Pack(const std::vector<uint8_t>& pixels, std::vector<uint8_t>& out) {
#ifdef PIZZA_ZSTD
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    if (!cctx) return false;
    // The frame carries a checksum, so a damaged file is told from a picture.
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, 1);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
    // Any saving is taken, but a large picture gets room for an eighth of
    // its size only (one that packs worse is kept as it is): a buffer its
    // whole size would double its memory at the moment it is made.
    constexpr size_t kSmall = size_t{1} << 20;
    out.resize(std::max(pixels.size() / 8, std::min(pixels.size() - 1, kSmall)));
    const size_t n = ZSTD_compress2(cctx, out.data(), out.size(), pixels.data(), pixels.size());
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(n)) return false;
    out.resize(n);
    return true;
#else
    (void)pixels;
    (void)out;
    return false;
#endif
}

bool Unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>& pixels) {
#ifdef PIZZA_ZSTD
    // The frame must say it holds exactly the pixels the header promises.
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != pixels.size()) return false;
    const size_t n = ZSTD_decompress(pixels.data(), pixels.size(), packed.data(), packed.size());
    return !ZSTD_isError(n) && n == pixels.size();
#else
    (void)packed;
    (void)pixels;
    return false;
#endif
}

struct File {
    std::FILE* f;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// A name no other writer (thread or process) picks at the same moment.
std::string TempSuffix() {
    static std::atomic<uint64_t> counter{0};
    const uint64_t n = counter.fetch_add(1);
    const uint64_t t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t me = reinterpret_cast<uintptr_t>(&counter);  // differs between processes under ASLR
    char buf[64];
    std::snprintf(buf, sizeof buf, ".tmp.%llx.%llx.%llx", static_cast<unsigned long long>(me),
                  static_cast<unsigned long long>(t), static_cast<unsigned long long>(n));
    return buf;
}

}  // namespace

ArtDiskCache::ArtDiskCache(fs::path directory, size_t budgetBytes) : dir_(std::move(directory)), budget_(budgetBytes) {}

uint64_t ArtDiskCache::Hash(std::string_view text) {
    // FNV-1a, 64 bits: the same on every run and build, unlike std::hash.
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

fs::path ArtDiskCache::FileFor(std::string_view svg, int width, int height) const {
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%zx-%dx%d%s", static_cast<unsigned long long>(Hash(svg)), svg.size(),
                  width, height, kExtension);
    return dir_ / name;
}

bool ArtDiskCache::Load(std::string_view svg, int width, int height, RgbaImage& out) {
    if (!Enabled()) return false;
    const fs::path path = FileFor(svg, width, height);
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        ++misses_;
        return false;
    }
    const Header want = MakeHeader(svg, width, height, width, height);
    bool ok = false;
    {
        File file(std::fopen(path.string().c_str(), "rb"));
        Header hd{};
        if (file.f && std::fread(&hd, sizeof hd, 1, file.f) == 1 && Plausible(hd, want) &&
            size == sizeof hd + (hd.packedBytes ? hd.packedBytes : hd.pixelBytes)) {
            RgbaImage image;
            image.width = static_cast<int>(hd.width);
            image.height = static_cast<int>(hd.height);
            image.pixels.resize(hd.pixelBytes);
            if (hd.packedBytes) {
                std::vector<uint8_t> packed(hd.packedBytes);
                ok = std::fread(packed.data(), 1, packed.size(), file.f) == packed.size() &&
                     Unpack(packed, image.pixels);
            } else {
                ok = std::fread(image.pixels.data(), 1, image.pixels.size(), file.f) == image.pixels.size();
            }
            if (ok) out = std::move(image);
        }
    }
    if (!ok) {
        // Truncated, overwritten or of another picture: never trusted, made again.
        fs::remove(path, ec);
        ++rejected_;
        ++misses_;
        return false;
    }
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // used now: evicted last
    ++hits_;
    return true;
}

bool ArtDiskCache::Store(std::string_view svg, int width, int height, const RgbaImage& image) {
    if (!Enabled() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    Header hd = MakeHeader(svg, width, height, image.width, image.height);
    if (!Plausible(hd, hd)) return false;
    std::vector<uint8_t> packed;
    if (Pack(image.pixels, packed)) hd.packedBytes = static_cast<uint32_t>(packed.size());
    const std::vector<uint8_t>& body = hd.packedBytes ? packed : image.pixels;
    if (sizeof hd + body.size() > budget_) return false;
    std::error_code ec;
    if (!dirReady_) {
        fs::create_directories(dir_, ec);
        if (ec) return false;
        dirReady_ = true;
    }
    const fs::path path = FileFor(svg, width, height);
    fs::path temp = path;
    temp += TempSuffix();
    bool written = false;
    {
        File file(std::fopen(temp.string().c_str(), "wb"));
        written = file.f && std::fwrite(&hd, sizeof hd, 1, file.f) == 1 &&
                  std::fwrite(body.data(), 1, body.size(), file.f) == body.size();
        if (file.f) {
            written = std::fclose(file.f) == 0 && written;
            file.f = nullptr;
        }
    }
    if (written) fs::rename(temp, path, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        return false;
    }
    if (knownBytes_) *knownBytes_ += sizeof hd + body.size();
    if (!knownBytes_ || *knownBytes_ > budget_) Trim(path);
    return true;
}

uint64_t ArtDiskCache::DiskBytes() const {
    uint64_t n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2)) n += it->file_size(e2);
    }
    return n;
}

void ArtDiskCache::Trim(const fs::path& newest) {
    struct Item {
        fs::path path;
        uintmax_t size;
        fs::file_time_type used;
    };
    std::vector<Item> items;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        Item item{it->path(), it->file_size(e2), it->last_write_time(e2)};
        if (e2) continue;
        total += item.size;
        items.push_back(std::move(item));
    }
    knownBytes_ = total;
    if (total <= budget_) return;
    // Oldest use first; the file just written goes last whatever its clock says.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        const bool an = a.path == newest, bn = b.path == newest;
        return an != bn ? bn : a.used < b.used;
    });
    for (const Item& item : items) {
        if (total <= budget_) break;
        std::error_code e2;
        if (fs::remove(item.path, e2)) total -= item.size;
    }
    knownBytes_ = total;
}

}  // namespace engine
