// fJenisBiaya: the cost-category screen (menu F09, "Cost Category"). The
// bookkeeper keys categories one after another: New proposes the next
// three-digit code, Enter in the name (or leaving it) asks before saving and,
// after a new category, goes on with the next one. Codes and names are kept in
// capitals; a category that cost items use is not deleted.
#pragma once

#include "masterdata/CodeNameScreen.h"

namespace lumerak {

class fJenisBiaya : public CodeNameScreen {
    Q_OBJECT
public:
    explicit fJenisBiaya(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void SetBahasa() override;
};

} // namespace lumerak
