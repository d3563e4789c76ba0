// frmJenisCustomer: the customer category screen (menu F04, "Customer
// Category"). The bookkeeper keys categories one after another under codes of
// up to three capitals that he chooses: Enter in the name asks before saving
// and the screen stays ready for the next one. A category that customers use
// is not deleted. Closing the screen reloads the category list the customer
// screen offers.
#pragma once

#include "masterdata/CodeNameScreen.h"

namespace lumerak {

class frmJenisCustomer : public CodeNameScreen {
    Q_OBJECT
public:
    explicit frmJenisCustomer(const ScreenContext &context, QWidget *parent = nullptr);
    ~frmJenisCustomer() override;

protected:
    void SetBahasa() override;
    QString emptyCodeText() const override;
};

} // namespace lumerak
