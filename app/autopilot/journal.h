#pragma once
// A record of what the bot does to the saved game, written as it plays, so that a
// harness that kills the game at a random moment can tell what the save must hold:
// each action is begun with what it is meant to change and ended once the game shows
// it done. An action begun and not ended was under way when the game died: the save
// may hold it or not, but never half of it.
#include <string>

namespace app::autopilot {

/// One action of the bot that changes the save, with its intended effect.
struct Action {
    Action() = default;
    Action(std::string kind, std::string item) : kind(std::move(kind)), item(std::move(item)) {}

    std::string kind; ///< "rent", "buy", "place", "take back", "deliver", "stock", "sale", ...
    std::string item; ///< what it acts on: a catalogue item, a product kind, the shop
    int money = 0;    ///< change of money
    int experience = 0;
    int unitsSold = 0;
    int fittings = 0; ///< placed copies of `item`: +1 placed, -1 taken back
    int days = 0;     ///< change of the day counter (a night's sleep)
};

class Journal {
public:
    virtual ~Journal() = default;
    /// Records the start of an action; returns its number.
    virtual int begin(const Action& action) = 0;
    /// Records that the action numbered `id` is done.
    virtual void end(int id) = 0;
    /// Records that the action numbered `id` changed nothing (the game refused it).
    virtual void cancel(int id) = 0;
    /// Records a value the game wrote to its save (the harness's ledger of money).
    virtual void wrote(const std::string& key, int value) = 0;
};

/// An action under way; -1 when nothing is journaled.
struct JournalEntry {
    int id = -1;
};

inline JournalEntry begin(Journal* journal, const Action& action) {
    return {journal ? journal->begin(action) : -1};
}
inline void end(Journal* journal, JournalEntry entry) {
    if (journal && entry.id >= 0) journal->end(entry.id);
}
inline void cancel(Journal* journal, JournalEntry entry) {
    if (journal && entry.id >= 0) journal->cancel(entry.id);
}

} // namespace app::autopilot
