/*
 * Finds the channels, sample rate and length of a WAV or Ogg Vorbis file from its headers, without
 * decoding any sound. Read picks the format by the first bytes, not the extension, and hands the
 * open stream to ReadWav or ReadOgg. Both fetch small pieces through ReadAt at absolute offsets,
 * so neither depends on where the last read stopped. Files that cannot be used end in a LoadError.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace engine {
namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// Bytes are assembled low first, whatever the byte order of the machine. The top byte is cast
// before the shift because as an int it could run into the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

bool ReadAt(std::ifstream& in, uint64_t at, uint8_t* out, size_t n) {
    // An earlier short read leaves the stream in a failed state, in which seekg does nothing;
    // clearing it makes each read independent.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

AudioFileInfo ReadWav(std::ifstream& in, uint64_t fileSize) {
    bool haveFormat = false, haveData = false;
    uint32_t byteRate = 0, blockAlign = 0, factFrames = 0;
    uint64_t dataSize = 0;
    AudioFileInfo info;
    // Skips "RIFF", the file size and "WAVE"; the first chunk header follows.
    uint64_t at = 12;
    uint8_t head[8];
    // Chunks are walked by their headers only; the sample data is never read.
    while (at + 8 <= fileSize && ReadAt(in, at, head, 8)) {
        uint64_t size = U32(head + 4);
        uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < 16 || !ReadAt(in, body, fmt, 16)) throw LoadError("damaged WAV file: short \"fmt \" chunk");
            info.channels = static_cast<int>(U16(fmt + 2));
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            blockAlign = U16(fmt + 12);
            haveFormat = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            uint8_t f[4];
            if (ReadAt(in, body, f, 4)) factFrames = U32(f);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Streamed recordings leave the size unset; what the file holds counts.
            dataSize = std::min<uint64_t>(size, fileSize - body);
            haveData = true;
        }
        // Moves on by at least the 8 header bytes, so the walk ends even with empty chunks. A
        // 5-byte chunk at 36 has its body at 44 and the next header at 50. The sum is 64-bit, so a
        // huge size cannot wrap; it just ends the loop.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) throw LoadError("damaged WAV file: no \"fmt \" chunk");
    if (!haveData) throw LoadError("damaged WAV file: no \"data\" chunk");
    // Also refuses rates of 2^31 and more, which turn negative in the cast.
    if (info.sampleRate <= 0) throw LoadError("damaged WAV file: sample rate 0");
    // A frame count from "fact" comes first, as compressed data has no fixed bytes per frame.
    // Otherwise whole blocks are counted: 176400 bytes in blocks of 4 at 44100 Hz are 44100
    // frames, 1 second. The byte rate is the last resort.
    if (factFrames > 0) info.length = static_cast<double>(factFrames) / info.sampleRate;
    else if (blockAlign > 0) info.length = static_cast<double>(dataSize / blockAlign) / info.sampleRate;
    else if (byteRate > 0) info.length = static_cast<double>(dataSize) / byteRate;
    else throw LoadError("damaged WAV file: no block size");
    return info;
}

AudioFileInfo ReadOgg(std::ifstream& in, uint64_t fileSize) {
    // First page: 27-byte header, segment table, then the identification
    // packet "\x01vorbis" version(4) channels(1) rate(4).
    uint8_t page[27];
    if (!ReadAt(in, 0, page, 27)) throw LoadError("damaged Ogg file: short first page");
    uint32_t serial = U32(page + 14);
    uint8_t packet[16];
    // page[26] is the number of one-byte entries in the segment table; with one entry the packet
    // starts at byte 28.
    if (!ReadAt(in, 27 + page[26], packet, 16)) throw LoadError("damaged Ogg file: short first page");
    if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        throw LoadError("unsupported Ogg stream: not Vorbis");
    AudioFileInfo info;
    info.channels = packet[11];
    info.sampleRate = static_cast<int>(U32(packet + 12));
    if (info.sampleRate <= 0) throw LoadError("damaged Ogg file: sample rate 0");

    // The last page of the stream holds the total sample count as its granule
    // position; a page is at most 65307 bytes, so the file's tail has it.
    uint64_t tail = std::min<uint64_t>(fileSize, 65536 + 27);
    std::vector<uint8_t> buf(tail);
    if (!ReadAt(in, fileSize - tail, buf.data(), buf.size())) throw LoadError("damaged Ogg file: cannot read its end");
    // Searches backwards, so the first match is the last page. Starting 27 bytes before the end
    // keeps every header field inside the buffer: with 100 bytes the first `i` tried is 73.
    for (size_t i = buf.size() >= 27 ? buf.size() - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(&buf[i], "OggS", 4) != 0 || buf[i + 4] != 0) continue;
        // A file may hold several streams; only pages of the one whose rate was read count.
        if (U32(&buf[i + 14]) != serial) continue;
        uint64_t granule = U64(&buf[i + 6]);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        info.length = static_cast<double>(granule) / info.sampleRate;
        return info;
    }
    throw LoadError("damaged Ogg file: no final page");
}

}  // namespace

AudioFileInfo AudioFileInfo::Read(const std::filesystem::path& file) {
    // With an error code a missing file gives the LoadError below instead of a filesystem
    // exception.
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) throw LoadError("cannot read the file");
    uint8_t magic[12] = {};
    if (size < 12 || !ReadAt(in, 0, magic, 12)) throw LoadError("not a WAV or Ogg Vorbis file (too short)");
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return ReadWav(in, size);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, size);
    throw LoadError("not a WAV or Ogg Vorbis file");
}

}  // namespace engine
