#pragma once
// The pieces Detour's tile cache asks its user for: a layer compressor, a scratch
// allocator and the step that gives built polygons their flags.
#include <cstddef>
#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine::navdetail {

/// Polygon flag every walkable polygon carries; queries include only flagged polygons.
constexpr unsigned short kWalkableFlag = 0x01;

/// Run-length coding of the layers (see rle_codec.h).
struct RleTileCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                      int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

/// Bump allocator reset before every tile build; requests that do not fit go to the
/// heap and make the buffer grow at the next reset, so a build never fails for room.
class ScratchAllocator final : public dtTileCacheAlloc {
public:
    explicit ScratchAllocator(std::size_t capacity = 64 * 1024);
    ~ScratchAllocator() override;
    ScratchAllocator(const ScratchAllocator&) = delete;
    ScratchAllocator& operator=(const ScratchAllocator&) = delete;

    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* ptr) override;

private:
    std::vector<unsigned char> buffer_;
    std::size_t top_ = 0;
    std::size_t overflowBytes_ = 0;
    std::vector<void*> overflow_;
};

/// Marks every built polygon walkable (area 0, the walkable flag).
struct WalkableFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

} // namespace engine::navdetail
