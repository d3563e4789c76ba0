// fDept: the department screen (menu F07, "Department"). The bookkeeper keys
// departments one after another: New proposes the next three-digit code, Enter
// in the name (or leaving it) asks before saving and, after a new department,
// goes on with the next one. Codes and names are kept in capitals; a
// department that employees or write-off requests name is not deleted.
#pragma once

#include "masterdata/CodeNameScreen.h"

namespace lumerak {

class fDept : public CodeNameScreen {
    Q_OBJECT
public:
    explicit fDept(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void SetBahasa() override;
};

} // namespace lumerak
