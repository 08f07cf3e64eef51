// Interim in-memory store so that the engine links; the store branch replaces this file.
#include <map>
#include <variant>
#include "engine/store/preference_store.h"
namespace engine {
namespace {
// Every value sits in one map under its key together with its type, and nothing outlives the
// object: save() has an empty body. A getter matches the stored type exactly and converts nothing,
// so after setFloat("a", 2.0f), getInt("a", 7) returns 7.
class Mem final : public PreferenceStore {
    // The transparent std::less<> lets a string_view be looked up without building a std::string
    // first. Key order is what keysWithPrefix relies on.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_;
public:
    int getInt(std::string_view k, int f) const override { auto it = m_.find(k); if (it == m_.end()) return f; if (auto* v = std::get_if<int>(&it->second)) return *v; return f; }
    float getFloat(std::string_view k, float f) const override { auto it = m_.find(k); if (it == m_.end()) return f; if (auto* v = std::get_if<float>(&it->second)) return *v; return f; }
    std::string getString(std::string_view k, std::string_view f) const override { auto it = m_.find(k); if (it == m_.end()) return std::string(f); if (auto* v = std::get_if<std::string>(&it->second)) return *v; return std::string(f); }
    void setInt(std::string_view k, int v) override { m_[std::string(k)] = v; }
    void setFloat(std::string_view k, float v) override { m_[std::string(k)] = v; }
    void setString(std::string_view k, std::string_view v) override { m_[std::string(k)] = std::string(v); }
    bool hasKey(std::string_view k) const override { return m_.find(k) != m_.end(); }
    void deleteKey(std::string_view k) override { auto it = m_.find(k); if (it != m_.end()) m_.erase(it); }
    void deleteAll() override { m_.clear(); }
    void save() override {}
    // Keys sharing a prefix are neighbours in the map, so the walk starts at the first possible
    // match and stops at the first miss. An empty prefix lists all keys.
    std::vector<std::string> keysWithPrefix(std::string_view p) const override { std::vector<std::string> o; for (auto it = m_.lower_bound(p); it != m_.end() && it->first.compare(0, p.size(), p) == 0; ++it) o.push_back(it->first); return o; }
    std::size_t size() const override { return m_.size(); }
};
}
std::unique_ptr<PreferenceStore> makeMemoryStore() { return std::make_unique<Mem>(); }
// Ignores both arguments: the store starts empty and the string behind the pointer is not written.
std::unique_ptr<PreferenceStore> openSqliteStore(const std::string&, std::string*) { return std::make_unique<Mem>(); }
}
