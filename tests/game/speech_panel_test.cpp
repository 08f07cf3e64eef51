// The speech panel: lines typed a character every 0.02 s, shown for 8 s, closed when
// the player walks away from the speaker.
#include <gtest/gtest.h>

#include <string>

#include "../support/shop_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/people/speech.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

class SpeechPanelTest : public testing_support::ShopFixture {
protected:
    void SetUp() override {
        load();
        // Two away from the player, well within the listening distance of six, so walking away
        // closes nothing unless a test moves somebody.
        speaker = &f.scene().createObject("Talker");
        speaker->transform().setPosition(w.player->transform().position() + Vec3{2, 0, 0});
    }
    SpeechManager& speech() const { return *w.speech; }
    bool shown() const { return speech().Panel_Speech->activeSelf(); }
    // The text typed so far, not the whole line that was passed in.
    const std::string& line() const { return speech().Text_SpeechText->text; }
    std::size_t typed() const { return engine::ui::utf8::length(line()); }

    engine::GameObject* speaker = nullptr;
};

TEST_F(SpeechPanelTest, AFiftyCharacterLineIsTypedInOneSecondAndClosesAfterEight) {
    const std::string fifty(50, 'x');
    speech().Show_Speach(fifty, "Mira", speaker);
    EXPECT_TRUE(shown());
    EXPECT_EQ(speech().Text_Speaker->text, "Mira");
    EXPECT_EQ(typed(), 0u);
    f.seconds(0.5);
    EXPECT_NEAR(static_cast<double>(typed()), 25.0, 1.0) << "whatever the frame rate";
    f.seconds(0.5);
    EXPECT_EQ(line(), fifty);
    f.seconds(6.9); // 7.9 s: still there, the speaker next to the player
    EXPECT_TRUE(shown());
    // 0.5 + 0.5 + 6.9 + 0.15 = 8.05 s, just past the eight seconds.
    f.seconds(0.15);
    EXPECT_FALSE(shown());
}

TEST_F(SpeechPanelTest, ANewLineReplacesTheSpeakerAndRestartsTheTypingAndTheEightSeconds) {
    speech().Show_Speach("An old line that is still being typed", "Ada", speaker);
    f.seconds(0.2);
    engine::GameObject& other = f.scene().createObject("Other");
    other.transform().setPosition(w.player->transform().position());
    // Five seconds into the first line. A timer left over from it would close the panel three
    // seconds into the second, which the check at 7.9 s would catch.
    f.seconds(4.8);
    speech().Show_Speach("Hello!", "Bo", &other);
    EXPECT_EQ(speech().Text_Speaker->text, "Bo");
    EXPECT_EQ(line(), "");
    EXPECT_EQ(speech().LastSpeakerObject.get(), &other);
    // Six characters at 0.02 s need 0.12 s.
    f.seconds(0.2);
    EXPECT_EQ(line(), "Hello!");
    f.seconds(7.7); // 7.9 s after the second line, 12.9 s after the first
    EXPECT_TRUE(shown());
    f.seconds(0.15);
    EXPECT_FALSE(shown());
}

TEST_F(SpeechPanelTest, LinesAreTypedByCharactersNotBytes) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9F"
    // would swallow the "e".
    const std::string line8 = "Gr\xC3\xBC\xC3\x9F"
                              "e, Zo\xC3\xAB!"; // 10 characters, 13 bytes
    // Typing by bytes would cut here: the first five bytes end in the middle of the second
    // two-byte character.
    speech().Show_Speach(line8, "Mira", speaker);
    f.seconds(0.1);
    EXPECT_NEAR(static_cast<double>(typed()), 5.0, 1.0);
    EXPECT_EQ(line8.compare(0, line().size(), line()), 0) << "a whole prefix, no cut character";
    f.seconds(0.15);
    EXPECT_EQ(line(), line8);
}

TEST_F(SpeechPanelTest, WalkingMoreThanSixAwayClosesItWithinHalfASecond) {
    speech().Show_Speach("Come closer, I won't bite.", "Mira", speaker);
    f.seconds(1.0);
    // Exactly 6 away: still listening.
    w.player->transform().setPosition(speaker->transform().position() + Vec3{0, 0, -6});
    // Longer than half a second, so the distance is looked at while the player stands at the
    // limit.
    f.seconds(0.6);
    EXPECT_TRUE(shown());
    w.player->transform().setPosition(speaker->transform().position() + Vec3{0, 0, -6.2f});
    // Only 1.0 + 0.6 + 0.52 = 2.12 s have passed, so the distance closed the panel, not the eight
    // seconds.
    f.seconds(0.52);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(speech().LastSpeakerObject);
}

TEST_F(SpeechPanelTest, ASpeakerThatIsGoneClosesOnlyByTime) {
    speech().Show_Speach("Bye.", "Ghost", speaker);
    engine::destroy(*speaker);
    // Far beyond six: without a speaker there is no distance to measure, so the panel must stay
    // until 2.0 + 6.1 = 8.1 s.
    w.player->transform().setPosition({500, 0, 500});
    f.seconds(2.0);
    EXPECT_TRUE(shown());
    f.seconds(6.1);
    EXPECT_FALSE(shown());
}

} // namespace
