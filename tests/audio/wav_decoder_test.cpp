/*
 * Feeds DecodeWav byte arrays built in memory, first well-formed ones and then ones altered at
 * fixed offsets of the header that TestWav::Make writes. Accepted input must give back the exact
 * samples; refused input must give an empty result and an error text.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "audio/wav_bytes.h"

namespace Cubrix {
namespace {

TEST(WavDecoder, ReadsMonoAndStereoSamples) {
    // Holds both ends of the 16-bit range, and six values so that the list divides into whole
    // frames for one and for two channels.
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    for (uint16_t channels : {1, 2}) {
        std::string error;
        auto sound = DecodeWav(TestWav::Make(samples, {.channels = channels, .frequency = 22050}), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->channels, channels);
        EXPECT_EQ(sound->frequency, 22050);
        EXPECT_EQ(sound->samples, samples);
    }
}

TEST(WavDecoder, SkipsUnknownChunksAndTheirPadding) {
    std::vector<uint8_t> bytes = TestWav::Make({7, 8, 9});
    // An odd-sized "LIST" chunk (with its pad byte) between the header and "fmt ".
    std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past "RIFF", the size and "WAVE", where the first chunk starts. The chunk
    // states 3 bytes but takes up 4, so a reader that ignored the padding would miss "fmt ".
    bytes.insert(bytes.begin() + 12, extra.begin(), extra.end());
    std::string error;
    auto sound = DecodeWav(bytes, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{7, 8, 9}));
}

TEST(WavDecoder, TakesTheWholeFramesOfAnOverlongDataChunk) {
    std::vector<uint8_t> bytes = TestWav::Make({1, 2, 3, 4}, {.channels = 2});
    // Bytes 40 to 43 hold the data size, low byte first, so the true 8 becomes 65535.
    bytes[40] = 0xFF;  // data size says far more than the file holds
    bytes[41] = 0xFF;
    bytes.pop_back();  // half of the last frame is missing
    std::string error;
    auto sound = DecodeWav(bytes, error);
    ASSERT_TRUE(sound) << error;
    // Seven data bytes are left and a stereo frame takes four, so only the first frame is whole.
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavDecoder, RejectsWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noRiff = TestWav::Make({1});
    noRiff[0] = 'X';
    std::vector<uint8_t> truncatedFormat = TestWav::Make({1});
    // The format body runs from byte 20 to 35, so a cut at 30 leaves 10 of its 16 bytes.
    truncatedFormat.resize(30);
    std::vector<uint8_t> overlongFormat = TestWav::Make({1});
    // Byte 16 is the low byte of the format chunk's size, which grows from 16 to 240 in a file of
    // 46 bytes.
    overlongFormat[16] = 0xF0;
    // A complete data chunk with one sample, but no format chunk before it to say how to read it.
    std::vector<uint8_t> dataFirst = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                      'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 0};
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", noRiff},
        {"8-bit", TestWav::Make({1}, {.bits = 8})},
        {"float", TestWav::Make({1}, {.format = 3})},
        {"six channels", TestWav::Make({1, 2, 3, 4, 5, 6}, {.channels = 6})},
        {"zero rate", TestWav::Make({1}, {.frequency = 0})},
        {"no samples", TestWav::Make({})},
        {"truncated format chunk", truncatedFormat},
        {"format chunk past the end", overlongFormat},
        {"data before format", dataFirst},
    };
    for (const Case& c : cases) {
        // A new string for each case, so an error text from the case before cannot hide a missing
        // one.
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace Cubrix
