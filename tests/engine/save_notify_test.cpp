// The store that tells after each save (the browser build copies its files out
// then): it tells once per save that wrote something, only after the write is on
// disk, and once more for the final save of a store destroyed with changes pending.
#include "engine/save/notifying_store.h"
#include "engine/save/preference_store.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TempDir;

struct Case {
    const char* what;
    std::function<void(engine::PreferenceStore&)> change;
    int notices;
};

TEST(NotifyingStore, TellsOncePerSaveThatWroteSomething) {
    const Case cases[] = {
        {"nothing written", [](engine::PreferenceStore&) {}, 0},
        {"an int", [](engine::PreferenceStore& s) { s.setInt("Money", 5); }, 1},
        {"a float and a string",
         [](engine::PreferenceStore& s) {
             s.setFloat("Volume", 0.5f);
             s.setString("ProfileName", "Ada");
         },
         1},
        {"a delete", [](engine::PreferenceStore& s) { s.deleteKey("Money"); }, 1},
        {"everything deleted", [](engine::PreferenceStore& s) { s.deleteAll(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int notices = 0;
        auto store = engine::notifyAfterSaves(engine::makeMemoryStore(), [&] { ++notices; });
        c.change(*store);
        store->save();
        store->save(); // nothing new: no second notice
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(NotifyingStore, TellsAfterTheSaveIsOnDiskAndForTheFinalSave) {
    TempDir dir;
    const std::string path = dir.file("save.sqlite3");
    std::vector<int> seenOnDisk; // what a second reader found at each notice
    auto readBack = [&] {
        auto reader = engine::openSqliteStore(path);
        seenOnDisk.push_back(reader->getInt("Money", -1));
    };
    {
        auto store = engine::notifyAfterSaves(engine::openSqliteStore(path), readBack);
        store->setInt("Money", 1100);
        store->save();
        ASSERT_EQ(seenOnDisk, std::vector<int>{1100}) << "the notice comes after the commit";
        store->setInt("Money", 1250); // left for the store's final save
    }
    EXPECT_EQ(seenOnDisk, (std::vector<int>{1100, 1250}));
}

} // namespace
