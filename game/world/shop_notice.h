#pragma once
// The notices the shop and its hanging sign raise ("Store is Open!", "Insufficent
// Money!"): shown on the HUD's banner, and heard by an observer when one listens (a
// tutorial waiting for the store to open, tests).
#include <functional>
#include <string>

namespace Vellmora {

struct ShopNotice {
    static inline std::function<void(const std::string& text, bool isPositive)> observer;
    static void show(const std::string& text, bool isPositive);
};

} // namespace Vellmora
