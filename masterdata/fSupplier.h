// fSupplier: the vendor screen (menu F01, "Vendor"; the purchase windows open
// it as "Supplier" through SupplierLookUpTarget: opened while a document is
// keyed the window starts with New, and Exit in browse hands the shown stored
// vendor back to that window alone). The bookkeeper keeps each vendor with its address,
// contact, purchase terms, payables account (while the general ledger is in
// use), balances and notes. New proposes "V." and the next number; vendors
// are found through the search frame over the signed-in branch; leaving the
// notes asks before saving. Saving a balance writes its opening or reversing
// journal (SupplierStore). The boxes and the window's work are PartnerScreen's.
#pragma once

#include "masterdata/PartnerScreen.h"
#include "masterdata/SupplierStore.h"

namespace lumerak {

class fSupplier : public PartnerScreenOf<SupplierStore, VendorRecord> {
    Q_OBJECT
public:
    explicit fSupplier(const ScreenContext &context, QWidget *parent = nullptr);

    QPlainTextEdit *txtket() const { return m_ket; }

    ReportRequest printRequest() const override;

protected:
    void SetBahasa() override;
    bool validate() override;
    QList<QStringList> searchRows(int criterion, const QString &value) override;
    void readOwn(VendorRecord *) const override {}
    void showOwn(const VendorRecord &) override {}
    bool openedForDocument() const override;
    void handBack(const LookedUpPartner &partner) override;
    void accountShown() override;
};

} // namespace lumerak
