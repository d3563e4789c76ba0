// The cash and bank book of one month (menu L05).
#pragma once

#include "ledger/BookDialog.h"

namespace lumerak {

class BukuBank : public BookDialog {
    Q_OBJECT
public:
    explicit BukuBank(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace lumerak
