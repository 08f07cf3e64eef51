#pragma once
// The journal as a file of lines, each written with one system call as it happens, so
// that a process killed at any moment leaves every line it finished (a last line cut
// short is left out by the reader). A store wrapper adds the game's own writes of its
// money, experience and day, and the moments its saves return.
//
//   begin <id>\t<kind>\t<item>\tmoney=<n>\texperience=<n>\tsold=<n>\tfittings=<n>\tdays=<n>
//   end <id>        cancel <id>
//   wrote <key>\t<value>        saved
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/journal.h"
#include "engine/save/preference_store.h"

namespace app::autopilot {

class FileJournal final : public Journal {
public:
    /// Appends to the file at `path` (made when missing); `error` says why it cannot.
    static std::unique_ptr<FileJournal> open(const std::string& path, std::string* error);
    ~FileJournal() override;

    int begin(const Action& action) override;
    void end(int id) override;
    void cancel(int id) override;
    void wrote(const std::string& key, int value) override;
    /// A save of the store has returned: what was written before it is kept.
    void saved();

private:
    explicit FileJournal(int fd, int nextId) : fd_(fd), next_(nextId) {}
    void line(const std::string& text);

    int fd_ = -1;
    int next_ = 0;
};

/// The save, with the game's writes of the keys the harness checks recorded in the
/// journal just before they reach the store, and each save's return just after.
std::unique_ptr<engine::PreferenceStore> journaled(std::shared_ptr<engine::PreferenceStore> store,
                                                   FileJournal& journal);

/// The value recorded for a watched key that a new game deletes.
inline constexpr int kJournalDeleted = -2147483647 - 1;

/// The keys whose writes the journal records.
const std::vector<std::string>& journaledKeys();

/// One record read back from a journal file.
struct JournalRecord {
    enum class Type { Begin, End, Cancel, Wrote, Saved } type = Type::Saved;
    int id = -1;
    Action action;   ///< Begin
    std::string key; ///< Wrote
    int value = 0;   ///< Wrote
};
/// Reads a journal file; a line that is cut short or not understood is left out.
std::vector<JournalRecord> readJournal(const std::string& path);

} // namespace app::autopilot
