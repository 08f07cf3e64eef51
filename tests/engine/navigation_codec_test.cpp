/*
 * Checks the run-length codec by encoding bytes, decoding them again and comparing the result with
 * the input. The inputs sit on and just past the longest run (130) and the longest literal stretch
 * (128), where a packet has to be split. Failure has a different sign on each side: the encoder
 * returns 0, the decoder -1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/navigation/detour/rle_codec.h"

using namespace engine::navdetail;

namespace {

std::vector<std::uint8_t> repeat(std::size_t n, std::uint8_t v) {
    return std::vector<std::uint8_t>(n, v);
}

// Stepping by 7 modulo 256 makes neighbouring bytes differ (1, 8, 15 and so on), so the data holds
// no run and has to be stored as literals.
std::vector<std::uint8_t> counting(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return v;
}

std::vector<std::uint8_t> join(std::vector<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(NavigationCodec, RoundTripsAtPacketLimits) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {42}},
        {"two equal bytes stay literal", {5, 5}},
        {"shortest run", repeat(3, 9)},
        {"longest run", repeat(130, 9)},
        {"run one past the limit", repeat(131, 9)},
        {"long run", repeat(5000, 63)},
        {"longest literal", counting(128)},
        {"literal one past the limit", counting(129)},
        {"literals around runs", join({counting(5), repeat(200, 0), counting(300), repeat(4, 1)})},
        {"run right after a full literal", join({counting(128), repeat(10, 3)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized for the worst case, so a failed encode here cannot be blamed on lack of room.
        std::vector<std::uint8_t> enc(rleMaxEncodedSize(c.data.size()));
        const std::size_t n = rleEncode(c.data.data(), c.data.size(), enc.data(), enc.size());
        // 0 is the encoder's failure value, so it is ruled out for real data; empty input is
        // exempt.
        if (!c.data.empty()) {
            ASSERT_GT(n, 0u);
        }
        std::vector<std::uint8_t> dec(c.data.size());
        const long m = rleDecode(enc.data(), n, dec.data(), dec.size());
        ASSERT_EQ(m, static_cast<long>(c.data.size()));
        EXPECT_EQ(dec, c.data);
    }
}

TEST(NavigationCodec, FlatLayersShrink) {
    // 3364 equal bytes split into 26 runs of at most 130, and the result must stay below 67 bytes.
    const auto flat = repeat(58 * 58, 63);
    std::vector<std::uint8_t> enc(rleMaxEncodedSize(flat.size()));
    EXPECT_LT(rleEncode(flat.data(), flat.size(), enc.data(), enc.size()), flat.size() / 50);
}

TEST(NavigationCodec, RefusesWhatDoesNotFit) {
    // 40 literals followed by a run of 40, so the cuts below can fall inside either kind of
    // packet.
    const auto data = join({counting(40), repeat(40, 2)});
    std::vector<std::uint8_t> enc(rleMaxEncodedSize(data.size()));
    const std::size_t n = rleEncode(data.data(), data.size(), enc.data(), enc.size());
    // Too little room to encode into.
    std::vector<std::uint8_t> tiny(10);
    EXPECT_EQ(rleEncode(data.data(), data.size(), tiny.data(), tiny.size()), 0u);
    // Too little room to decode into, and cut-off input.
    std::vector<std::uint8_t> dec(data.size() - 1);
    // One byte short of the 80 needed: the decoder must report failure and not return a shortened
    // result.
    EXPECT_EQ(rleDecode(enc.data(), n, dec.data(), dec.size()), -1);
    dec.resize(data.size());
    EXPECT_EQ(rleDecode(enc.data(), n - 1, dec.data(), dec.size()), -1);
    EXPECT_EQ(rleDecode(enc.data(), 20, dec.data(), dec.size()), -1); // inside a literal
}

} // namespace
