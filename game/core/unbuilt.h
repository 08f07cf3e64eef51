#pragma once
// Bodies that wait for a later feature. Each such body calls Unbuilt::Reached with its
// name and keeps its `// unbuilt` marker: the first time it is reached it says
// "not built yet: <name>" in the log, and every time it records that it was reached,
// so that a whole-game test that claims a feature can tell when it ran into a body
// that does nothing yet. The feature that builds a body removes the call with it.
#include <string>
#include <string_view>
#include <vector>

namespace Vellmora::Unbuilt {

/// Says once per name that `name` is not built yet, and records it as reached.
void Reached(std::string_view name);
/// The names reached since the last Forget, in ascending order.
std::vector<std::string> ReachedNames();
/// Whether a name starting with `prefix` ("InventoryManager::") was reached.
bool ReachedAny(std::string_view prefix);
/// Starts a new record (a new game). The log still says each name only once.
void Forget();

} // namespace Vellmora::Unbuilt
