#pragma once
// The work of one kind of item, on the item's object next to its ItemScript. The
// item keeps the dispatch by kind, the shared cooldown and the hint; the subsystem
// the kind belongs to implements this beside its own component (a door, a seller, an
// order box). A new kind of item adds a handler, not a case.
namespace Vellmora {

class ItemScript;

class ItemHandler {
public:
    virtual ~ItemHandler() = default;
    virtual void OnInteract(ItemScript& item) = 0;
    /// Whether the item's wired event fires after the handler's work.
    virtual bool FiresItemEvent() const { return false; }
};

} // namespace Vellmora
