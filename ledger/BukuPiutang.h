// The customer book (receivables) of one month (menu L07).
#pragma once

#include "ledger/BookDialog.h"

namespace lumerak {

class BukuPiutang : public BookDialog {
    Q_OBJECT
public:
    explicit BukuPiutang(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace lumerak
