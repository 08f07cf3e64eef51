/*
 * Appends tab-separated text lines to a journal file and parses such a file back into records. The
 * bot's begin, end and cancel calls and the lines added by the store wrapper all pass through one
 * line() on one descriptor, so their order in the file is the order in which they were made.
 * Opening a journal reads the existing file first, to choose the next action number. The wrapper
 * shares ownership of the store but holds the journal by reference, so the journal must outlive
 * any use of the wrapped store.
 */
#include "app/autopilot/file_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/save/forwarding_store.h"

namespace app::autopilot {

namespace {

// std::getline gives no part for an empty string and none after a trailing separator: "Money\t"
// yields one part, not two, so the reader's size check drops such a line.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        out.push_back(part);
    return out;
}

// The number must fill the whole field: "12x", "+5", an empty field and a value outside the range
// of int are all refused.
bool toInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// Tabs and line breaks would end a field or a record: names never have them, but a
/// shop's name is typed.
std::string field(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// The eight parts are the id (parsed by the caller), kind, item and five effects, which must stand
// in the order begin() writes them. "money=-100" in f[3] sets money to -100. On false, r may be
// half filled and has to be thrown away.
bool parseBegin(const std::vector<std::string>& f, JournalRecord& r) {
    if (f.size() != 8) return false;
    r.action.kind = f[1];
    r.action.item = f[2];
    struct Named {
        const char* name;
        int* value;
    } const fields[] = {{"money=", &r.action.money},
                        {"experience=", &r.action.experience},
                        {"sold=", &r.action.unitsSold},
                        {"fittings=", &r.action.fittings},
                        {"days=", &r.action.days}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& v = f[3 + i];
        const std::string_view name = fields[i].name;
        if (!std::string_view(v).starts_with(name) ||
            !toInt(std::string_view(v).substr(name.size()), *fields[i].value))
            return false;
    }
    return true;
}

class JournaledStore final : public engine::ForwardingStore {
public:
    JournaledStore(std::shared_ptr<engine::PreferenceStore> s, FileJournal& j)
        : ForwardingStore(std::move(s)), j_(j) {}
    void setInt(std::string_view k, int v) override {
        // The line goes out before the store changes: a kill between the two leaves a journaled
        // value the store may lack, rather than a stored value without a line.
        for (const std::string& watched : journaledKeys())
            if (k == watched) j_.wrote(watched, v);
        inner().setInt(k, v);
    }
    void deleteAll() override {
        // A new game: the watched keys go back to their defaults.
        for (const std::string& watched : journaledKeys())
            if (inner().hasKey(watched)) j_.wrote(watched, kJournalDeleted);
        inner().deleteAll();
    }
    void save() override {
        // The order matters: a kill between the two lines leaves a finished save unrecorded, while
        // the reverse could record a save that never finished.
        inner().save();
        j_.saved();
    }

private:
    FileJournal& j_;
};

} // namespace

const std::vector<std::string>& journaledKeys() {
    static const std::vector<std::string> keys{"Money", "Experience", "Day"};
    return keys;
}

std::unique_ptr<FileJournal> FileJournal::open(const std::string& path, std::string* error) {
    // O_APPEND puts each write at the file's current end, so lines of an earlier run are kept.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    // Numbers go on from those of an earlier run into the same journal.
    int next = 0;
    // One past the highest begun id: begin lines numbered 0, 1 and 4 make the next one 5. An empty
    // journal starts at 0.
    for (const JournalRecord& r : readJournal(path))
        if (r.type == JournalRecord::Type::Begin) next = std::max(next, r.id + 1);
    return std::unique_ptr<FileJournal>(new FileJournal(fd, next));
}

FileJournal::~FileJournal() {
    if (fd_ >= 0) ::close(fd_);
}

void FileJournal::line(const std::string& text) {
    const std::string l = text + "\n";
    const char* p = l.data();
    std::size_t left = l.size();
    // write() may take only part of the text, so the loop goes on from the first byte not yet
    // written, and a call interrupted by a signal is repeated. The newline is last in the buffer,
    // so a line cut short has none.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a journal that cannot be written records nothing more
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

int FileJournal::begin(const Action& a) {
    const int id = next_++;
    // Field names and their order must match parseBegin(), or the reader drops every begin line.
    line("begin " + std::to_string(id) + "\t" + field(a.kind) + "\t" + field(a.item) +
         "\tmoney=" + std::to_string(a.money) + "\texperience=" + std::to_string(a.experience) +
         "\tsold=" + std::to_string(a.unitsSold) + "\tfittings=" + std::to_string(a.fittings) +
         "\tdays=" + std::to_string(a.days));
    return id;
}

void FileJournal::end(int id) {
    line("end " + std::to_string(id));
}

void FileJournal::cancel(int id) {
    line("cancel " + std::to_string(id));
}

void FileJournal::wrote(const std::string& key, int value) {
    line("wrote " + field(key) + "\t" + std::to_string(value));
}

void FileJournal::saved() {
    line("saved");
}

std::unique_ptr<engine::PreferenceStore> journaled(std::shared_ptr<engine::PreferenceStore> store,
                                                   FileJournal& journal) {
    return std::make_unique<JournaledStore>(std::move(store), journal);
}

std::vector<JournalRecord> readJournal(const std::string& path) {
    std::vector<JournalRecord> out;
    // A file that cannot be opened reads as empty text and gives no records.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    // Only text up to a newline is parsed, so a cut-off tail never becomes a record. Each
    // `continue` below drops its line, along with a half-filled r, and moves on to the next.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string l = text.substr(start, nl - start);
        JournalRecord r;
        const auto space = l.find(' ');
        const std::string word = l.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : l.substr(space + 1);
        if (word == "saved" && rest.empty()) {
            r.type = JournalRecord::Type::Saved;
        } else if (word == "end" || word == "cancel") {
            r.type = word == "end" ? JournalRecord::Type::End : JournalRecord::Type::Cancel;
            if (!toInt(rest, r.id)) continue;
        } else if (word == "begin") {
            const auto f = split(rest, '\t');
            r.type = JournalRecord::Type::Begin;
            if (f.empty() || !toInt(f[0], r.id) || !parseBegin(f, r)) continue;
        } else if (word == "wrote") {
            const auto f = split(rest, '\t');
            r.type = JournalRecord::Type::Wrote;
            if (f.size() != 2 || !toInt(f[1], r.value)) continue;
            r.key = f[0];
        } else {
            continue;
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace app::autopilot
