#pragma once
// What a customer hands over at the register for a sale: a larger banknote, or the
// total rounded up to a multiple of 5 after a rise of 10 to 90 %.
#include <vector>

namespace Vellmora {

/// The sums a customer may pay for `total`, in the order they are listed: the
/// banknotes 5, 10, 20, 50 and 100 above the total, ascending, then 5 × ceil(f ×
/// total / 5) for f = 1.1, 1.2, ... 1.9 (single precision) where not listed yet.
/// Every candidate is more than the total, so change is always due and can be
/// confirmed; a total of 0 is paid with a banknote.
std::vector<int> PaymentCandidates(int total);

/// One of the candidates, drawn uniformly from the game's random source. A total
/// that no int exceeds is paid as it is.
int ChoosePayment(int total);

} // namespace Vellmora
