/*
 * Measures the synthesized sounds themselves, sample by sample, instead of listening to them:
 * level, offset, quiet edges, repeatability, variant numbering and the size of the WAV files they
 * render to. The last test ties the audible set to its silent counterpart, which must match it in
 * order, names and sample counts so that code timed by a clip's length behaves alike with either.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "../support/audio_wav.h"
#include "../support/engine_fixture.h"
#include "content/audio/game_sounds.h"
#include "content/audio/sound_library.h"
#include "engine/audio/audio_module.h"

using namespace engine;
namespace sounds = Vellmora::content::sounds;

namespace {

// Largest magnitude in the half-open range [from, to), cut off at the end of the vector; an empty
// range gives 0.
float maxAbs(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i]));
    return m;
}

TEST(SoundLibrary, EverySoundIsShortCleanAndGentle) {
    const auto sounds = sounds::all();
    std::set<std::string> names;
    for (const auto& entry : sounds) {
        ASSERT_TRUE(entry.clip);
        const AudioClip& c = *entry.clip;
        SCOPED_TRACE(c.name());
        // insert().second is false when the name is already in the set, so a duplicate fails here.
        EXPECT_TRUE(names.insert(c.name()).second) << "names are unique";
        const auto& s = c.samples();
        // Also a precondition for the edge checks below: front(), back() and size() - 22 need a
        // clip of at least 22 samples.
        ASSERT_GT(s.size(), 1000u);
        EXPECT_EQ(c.sampleRate(), 44100);
        if (!entry.loopable) {
            EXPECT_LT(c.length(), 1.5f);
        }
        double sum = 0;
        // Checked on its own because the peak cannot show it: std::max(m, NaN) keeps m, so a NaN
        // sample would slip through maxAbs.
        bool finite = true;
        for (float x : s) {
            finite = finite && std::isfinite(x);
            sum += x;
        }
        EXPECT_TRUE(finite);
        const float p = maxAbs(s, 0, s.size());
        EXPECT_LE(p, 0.8f + 1e-6f);
        EXPECT_GT(p, 0.2f) << "audible";
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01) << "no DC offset";
        // Edges: silent at the ends and rising from silence over the first milliseconds,
        // so neither starting nor ending (nor looping) clicks.
        EXPECT_LT(std::fabs(s.front()), 1e-3f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
        // 22 samples at 44100 Hz last 22 / 44100 s, about 0.5 ms.
        EXPECT_LT(maxAbs(s, 0, 22), 0.1f) << "first half millisecond";
        EXPECT_LT(maxAbs(s, s.size() - 22, s.size()), 0.1f) << "last half millisecond";
    }
    EXPECT_EQ(sounds.size(), 10u + sounds::kFootstepVariants + 8u + sounds::kPaperCreaseVariants +
                                 sounds::kBanknoteVariants + 4u);
}

TEST(SoundLibrary, SoundsAreTheSameOnEveryRun) {
    const auto first = sounds::all();
    const auto second = sounds::all();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].clip->name());
        // Exact equality of every sample, so a generator that drew on the clock or kept random
        // state from one call to the next would fail.
        EXPECT_EQ(first[i].clip->samples(), second[i].clip->samples());
    }
}

TEST(SoundLibrary, VariantsDifferAndWrapAround) {
    struct Case {
        const char* name;
        AudioClipPtr (*make)(int);
        int count;
    };
    for (const Case c : {Case{"footstep", &sounds::footstep, sounds::kFootstepVariants},
                         Case{"paper", &sounds::paperCrease, sounds::kPaperCreaseVariants},
                         Case{"notes", &sounds::banknotes, sounds::kBanknoteVariants}}) {
        SCOPED_TRACE(c.name);
        for (int v = 1; v < c.count; ++v)
            EXPECT_NE(c.make(v)->samples(), c.make(0)->samples());
        EXPECT_EQ(c.make(c.count)->samples(), c.make(0)->samples());
        // Negative indices must wrap too: with 3 variants, -1 has to give variant 2, whereas plain
        // C++ -1 % 3 is -1.
        EXPECT_EQ(c.make(-1)->samples(), c.make(c.count - 1)->samples());
    }
}

TEST(SoundLibrary, RendersToWavFilesForAListenCheck) {
    // Set VELLMORA_SOUND_DIR to keep the files; otherwise they go to a temporary folder.
    const char* kept = std::getenv("VELLMORA_SOUND_DIR");
    const std::filesystem::path dir =
        kept ? std::filesystem::path(kept)
             : std::filesystem::temp_directory_path() / "vellmora_sound_check";
    std::filesystem::create_directories(dir);
    for (const auto& entry : sounds::all()) {
        const auto path = dir / (entry.clip->name() + ".wav");
        ASSERT_TRUE(testing_support::writeWav(path.string(), *entry.clip));
        // A 44-byte WAV header and two bytes per sample: a clip of 1000 samples makes a file of
        // 2044 bytes.
        EXPECT_EQ(std::filesystem::file_size(path), 44 + entry.clip->sampleCount() * 2);
    }
    // A failed assertion in the loop returns before this line, and the temporary folder then stays
    // on disk.
    if (!kept) std::filesystem::remove_all(dir);
}

TEST(GameSounds, RunsNobodyHearsGetSilenceOfTheSameNamesAndLengths) {
    const auto made = Vellmora::content::synthesizedSounds().all();
    const auto silent = Vellmora::content::silentSounds().all();
    ASSERT_EQ(made.size(), silent.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(made[i] && silent[i]);
        SCOPED_TRACE(made[i]->name());
        EXPECT_EQ(silent[i]->name(), made[i]->name());
        // On a mismatch the message prints the row to put in the silent length table, so a sound
        // whose length changed needs its table entry changed as well.
        EXPECT_EQ(silent[i]->sampleCount(), made[i]->sampleCount())
            << "the silent length table wants {\"" << made[i]->name() << "\", "
            << made[i]->sampleCount() << "},";
        EXPECT_EQ(maxAbs(silent[i]->samples(), 0, silent[i]->sampleCount()), 0.0f);
    }

    // Without a sound device the scenes hand out the silent set.
    testing_support::EngineFixture f;
    installAudio(*f.eng, false);
    // Compares addresses: the scenes must get the silent set itself, not an equal copy.
    EXPECT_EQ(&Vellmora::content::gameSounds(), &Vellmora::content::silentSounds());
}

} // namespace
