// The vendor book (payables) of one month (menu L06).
#pragma once

#include "ledger/BookDialog.h"

namespace lumerak {

class BukuHutang : public BookDialog {
    Q_OBJECT
public:
    explicit BukuHutang(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace lumerak
