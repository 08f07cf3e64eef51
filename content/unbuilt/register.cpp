// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
engine::GameObject& buildRegisterTemplate(engine::Scene& s) { return s.createTemplate("CashRegister"); } // unbuilt
} // namespace Vellmora::content
