/*
 * Supplies the tile cache with its compressor, its scratch memory and the final step on built
 * polygons. The compressor maps the codec's results to Detour statuses. The allocator hands out
 * slices of one buffer and falls back to the heap; nothing is returned singly, so its pointers are
 * valid only until the next reset().
 */
#include "engine/navigation/detour/tile_cache_support.h"

#include <cstdlib>

#include <DetourNavMeshBuilder.h>

#include "engine/navigation/detour/rle_codec.h"

namespace engine::navdetail {

int RleTileCompressor::maxCompressedSize(int bufferSize) {
    return static_cast<int>(rleMaxEncodedSize(static_cast<std::size_t>(bufferSize)));
}

dtStatus RleTileCompressor::compress(const unsigned char* buffer, int bufferSize,
                                     unsigned char* compressed, int maxCompressedSize,
                                     int* compressedSize) {
    const std::size_t n = rleEncode(buffer, static_cast<std::size_t>(bufferSize), compressed,
                                    static_cast<std::size_t>(maxCompressedSize));
    // Zero is an error only for non-empty input; an empty buffer encodes to zero bytes.
    if (n == 0 && bufferSize > 0) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    *compressedSize = static_cast<int>(n);
    return DT_SUCCESS;
}

dtStatus RleTileCompressor::decompress(const unsigned char* compressed, int compressedSize,
                                       unsigned char* buffer, int maxBufferSize, int* bufferSize) {
    const long n = rleDecode(compressed, static_cast<std::size_t>(compressedSize), buffer,
                             static_cast<std::size_t>(maxBufferSize));
    if (n < 0) return DT_FAILURE | DT_INVALID_PARAM;
    *bufferSize = static_cast<int>(n);
    return DT_SUCCESS;
}

ScratchAllocator::ScratchAllocator(std::size_t capacity) : buffer_(capacity) {}

ScratchAllocator::~ScratchAllocator() {
    reset();
}

void ScratchAllocator::reset() {
    for (void* p : overflow_)
        std::free(p);
    overflow_.clear();
    if (overflowBytes_ > 0) {
        // Growing may move the buffer, which is allowed here only because a reset ends all earlier
        // allocations. 1024 bytes of overflow add 2048.
        buffer_.resize(buffer_.size() + overflowBytes_ * 2);
        overflowBytes_ = 0;
    }
    top_ = 0;
}

void* ScratchAllocator::alloc(const size_t size) {
    // Rounds up to a multiple of 16, so each slice starts at an aligned offset: 20 becomes 32.
    const std::size_t aligned = (size + 15) & ~static_cast<std::size_t>(15);
    if (top_ + aligned <= buffer_.size()) {
        void* p = buffer_.data() + top_;
        top_ += aligned;
        return p;
    }
    // malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(size > 0 ? size : 1);
    if (p) {
        overflow_.push_back(p);
        overflowBytes_ += aligned;
    }
    return p;
}

void ScratchAllocator::free(void* /*ptr*/) {
    // Bump memory goes back all at once at reset(); so does the overflow.
}

void WalkableFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                   unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Walkable cells arrive with the cache's own area id, which becomes 0; a polygon with
        // another non-zero area gets no flag and is skipped by queries.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = polyAreas[i] == 0 ? kWalkableFlag : 0;
    }
}

} // namespace engine::navdetail
