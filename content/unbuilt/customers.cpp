// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
void buildCustomers(engine::Scene&, const TownAnchors&) {} // unbuilt
} // namespace Vellmora::content
