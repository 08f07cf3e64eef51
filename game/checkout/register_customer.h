#pragma once
// The customer being served at a register, as the register sees it: it hands over a
// sum for the total and goes on its way once the sale is done. The customer's own
// component implements it, so that the checkout need not know the townspeople.
namespace Vellmora {

class RegisterCustomer {
public:
    virtual ~RegisterCustomer() = default;
    /// The amount handed over for a sale of `total`, always more than `total`.
    virtual int MakePayment(int total) = 0;
    /// The sale is over: the customer leaves, and its basket is emptied.
    virtual void GoAfterShopping() = 0;
};

} // namespace Vellmora
