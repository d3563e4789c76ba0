// PaymentVoucherScreen: the one window customer receipt vouchers (BayarInvoice,
// T04) and vendor payment vouchers (BayarFaktur, T07) share. One voucher moves
// money through one cash/bank account and settles one or more open invoices,
// one line per invoice:
//   000000004201  15/03/2024  BANK  102 | BANK BCA ...
//     I-0001   1,000.00  C01  TOKO ABADI
//     I-0007     250.00  C02  CV MAJU
// Header (method, account, cheque or card fields, person, notes), the line grid
// with its editor (the invoice decides the partner; a line within what is open
// on the invoice, an edit adding back this voucher's share), the running
// total, the open-invoice search under the grid and the voucher search of the
// toolbar. A concrete window gives its captions, object names, criteria,
// texts and print as a PaymentVoucherSettings value and its store (a
// PaymentVoucherStore: accounts, invoices, numbers, load, save, delete; every
// refusal told in one place), and answers for its checks before a save
// (validate). A new payment voucher window is a settings value, a store and
// validate.
#pragma once

#include "core/DocumentScreen.h"
#include "documents/PaymentVoucherStore.h"
#include "report/ReportRequest.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;

namespace lumerak {

struct PaymentVoucherSettings {
    struct Caption {
        QString name, en, id;
    };
    QList<Caption> captions; // the window's own labels (the ones both windows share are the base's)
    // Labels whose names differ between the windows, by their place.
    struct Labels {
        QString date, person, chequeBank, chequeName, partner, document, amount, value;
    } labels;
    // The line editor's boxes.
    struct Boxes {
        QString document, partnerCode, partnerName;
    } boxes;
    QStringList lineHeadersEn, lineHeadersId;       // 4 columns
    QStringList invoiceHeadersEn, invoiceHeadersId; // 11 columns of the open-invoice search
    QStringList voucherHeadersEn, voucherHeadersId; // 11 columns of the voucher search
    QStringList invoiceCriteria, voucherCriteria;
    QString invoiceTakeCaption = QStringLiteral("&Close");
    QString memoPartner;  // notes begun from the partner: "Customer- " + name
    QString memoDocument; // and each line added: " Invoice No." + number
    QString findInvoiceTip;
    int chequeDueDays = 0;          // a cheque falls due so many days after the voucher
    bool accountKeptOnEdit = true;  // an edited voucher stays on its stored account
    bool accountFillsCheque = false; // leaving the account names the cheque's bank and owner
    bool editAddsNoLine = false;    // Add on a saved voucher being edited only extends the notes
    bool deleteKeepsNumber = false; // after Delete the number deleted stays in its box
    bool amountLabelOnBox = false;  // labels.amount captions the line's amount box, not the total
    QString accountSeparator = QStringLiteral("/"); // between the name and the number in the account list
    QString notPositiveText;        // told when the store finds no amount (empty: nothing)
    // The two searches by the index of the criterion chosen (nullopt: a date
    // that cannot be read), and the print of a voucher by its number.
    std::function<std::optional<VoucherCommon::Query>(int criterion, const QString &value)> voucherSearch, invoiceSearch;
    std::function<ReportRequest(const QString &number, bool printRight)> print;
};

class PaymentVoucherScreen : public DocumentScreen {
    Q_OBJECT
public:
    // A voucher as the window shows and gathers it: the store's.
    using Line = PaymentVoucherStore::Line;
    using Entry = PaymentVoucherStore::Voucher;

    PaymentVoucherScreen(const ScreenContext &context, PaymentVoucherSettings settings,
                         std::unique_ptr<PaymentVoucherStore> store, QWidget *parent = nullptr);
    ~PaymentVoucherScreen() override;

    QLineEdit *txtNoBukti() const { return m_noBukti; }
    // The document number, partner code and partner name boxes (named by the
    // side's settings: TxtNoFaktur, TxtKodeSup, TxtNamaSup / TxtNoInvoice,
    // TxtKodeCus, TxtNamaCus).
    QLineEdit *documentBox() const { return m_noDoc; }
    QLineEdit *partnerCodeBox() const { return m_kodePartner; }
    QLineEdit *partnerNameBox() const { return m_namaPartner; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    QComboBox *TxtRekening() const { return m_rekening; }
    QLineEdit *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QLineEdit *TxtNamaBank() const { return m_namaBank; }
    QLineEdit *TxtPemilik() const { return m_pemilik; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLineEdit *TxtJumlah() const { return m_jumlah; }
    QPushButton *bttnAddLine() const { return m_addLine; }
    QPushButton *Command1() const { return m_command1; }
    QLabel *lblJumBAYAR() const { return m_total; }
    double TotalBayar() const { return m_totalBayar; }
    QLabel *label(const QString &objectName) const;
    QFrame *invoiceSearchFrame() const { return m_invFrame; }
    QComboBox *invoiceCriteria() const { return m_invCriteria; }
    QLineEdit *invoiceValue() const { return m_invValue; }
    QTableView *invoiceGrid() const { return m_invGrid; }
    QStandardItemModel *invoiceModel() const { return m_invModel; }

    // The handlers, as the fields, the grid and the buttons drive them.
    void AddLine();              // bttnAddLine
    void takeLine(int row);      // a click on a grid row
    void removeLine(int row);    // double click on a line
    void invoiceLookUp();        // leaving the invoice number
    void customerLookUp();       // leaving the partner code
    void paymentMethodStep();    // leaving TxtCaraBayar
    void accountLookUp();        // leaving TxtRekening
    void voucherNumberStep();    // leaving txtNoBukti
    void showInvoiceSearch();    // Command1
    void invoiceSearch();        // the invoice search's Find
    void invoiceTake();          // the invoice search's Close/Back, or a row activated

    // The print of the voucher shown, under the window's title.
    ReportRequest printRequest() const;

protected:
    // ---- Shared helpers of the concrete windows.
    QString caption(const QString &labelName) const;
    void tellPlain(const QString &text);
    QString overBalanceText(const QString &invoice) const;
    // The account code typed or chosen: the first three characters.
    QString accountCode() const;
    bool isCash(const QString &method) const;
    PaymentVoucherStore &store() const { return *m_store; }
    // Tells a refusal of the store (nothing for a save or an Abort).
    void tellOutcome(const PaymentVoucherStore::Outcome &out);

    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool canEdit() const override { return true; }
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    bool mayChange(const QString &number) override;
    QStringList searchCriteria() const override { return m_settings.voucherCriteria; }
    void CariData(int criterion, const QString &value) override;
    bool searchValueOk(int criterion, const QString &value) override;
    int searchNumberColumn() const override { return 2; }
    void CetakLaporan() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const PaymentVoucherSettings &settings() const { return m_settings; }

private:
    void BlankGrid();
    void recomputeTotal();
    int entryRow() const { return lineCount(); }
    int lineCount() const;
    void setRow(int row, const QString &doc, double amount, const QString &kode, const QString &nama);
    void modeChanged();
    double openOn(const PaymentVoucherStore::OpenInvoice &doc, int skipRow);
    std::optional<Entry> loadEntry(const QString &number) const { return m_store->loadVoucher(number); }

    PaymentVoucherSettings m_settings;
    std::unique_ptr<PaymentVoucherStore> m_store;
    QLineEdit *m_noBukti, *m_penerima, *m_memo, *m_noCek, *m_namaBank, *m_pemilik;
    QDateEdit *m_tgl, *m_tglJtp;
    QComboBox *m_caraBayar, *m_rekening;
    QLineEdit *m_noDoc, *m_jumlah, *m_kodePartner, *m_namaPartner;
    QPushButton *m_addLine, *m_command1;
    QLabel *m_total;
    QFrame *m_invFrame;
    QComboBox *m_invCriteria;
    QLineEdit *m_invValue;
    QTableView *m_invGrid;
    QStandardItemModel *m_invModel;

    double m_totalBayar = 0;
    int m_editRow = -1;             // the grid row the editor holds ("&Edit")
    QString m_proposal;             // the number New proposed
    std::optional<Entry> m_stored;  // the stored voucher being edited
};

} // namespace lumerak
