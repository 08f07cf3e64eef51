#include "game/core/unbuilt.h"

#include <functional>
#include <set>

#include "engine/core/log.h"

namespace Vellmora::Unbuilt {

namespace {

struct Record {
    std::set<std::string, std::less<>> said;
    std::set<std::string, std::less<>> reached;
    /// The name of the last call, already in both sets: a body reached every frame by
    /// every townsperson costs one comparison instead of two set lookups.
    std::string last;
};

Record& record() {
    static Record r;
    return r;
}

} // namespace

void Reached(std::string_view name) {
    Record& r = record();
    if (!r.last.empty() && name == r.last) return;
    if (!r.reached.contains(name)) r.reached.emplace(name);
    r.last.assign(name);
    if (r.said.contains(name)) return;
    r.said.emplace(name);
    engine::log::info("not built yet: ", name);
}

std::vector<std::string> ReachedNames() {
    const Record& r = record();
    return {r.reached.begin(), r.reached.end()};
}

bool ReachedAny(std::string_view prefix) {
    const Record& r = record();
    const auto it = r.reached.lower_bound(prefix);
    return it != r.reached.end() && std::string_view(*it).starts_with(prefix);
}

void Forget() {
    record().reached.clear();
    record().last.clear();
}

} // namespace Vellmora::Unbuilt
