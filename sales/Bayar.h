// Bayar: the receipt dialog a sales document's Paid button opens. It takes
// one payment of the document shown behind it: an invoice from the invoice
// screen (Bayar), an invoice from the delivery screen (Bayar2) or a down
// payment of a sales order (BayarDP). It proposes the document's open balance
// and the default cash account; Save writes the receipt in one unit of work
// (ReceiptStore::saveDialog) and shows the number it was stored under (Abort
// in the error box closes the dialog; Cancel in the box of a conflict with
// another workstation leaves it open as typed); Print prints the receipt
// form once saved.
//   Bayar::open(db, ReceiptStore::Kind::Bayar, invoiceNo, kodeCus, namaCus, rights, this);
#pragma once

#include "core/Rights.h"
#include "report/ReportRequest.h"
#include "sales/ReceiptStore.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace lumerak {

class Db;

class Bayar : public QDialog {
    Q_OBJECT
public:
    // number, kodeCus and namaCus are the opener's document and customer; the
    // rights are the opener's window's.
    Bayar(Db &db, ReceiptStore::Kind kind, const QString &number, const QString &kodeCus, const QString &namaCus,
          const Rights &rights, QWidget *parent = nullptr);

    // Shows the dialog modally; true when a receipt was saved.
    static bool open(Db &db, ReceiptStore::Kind kind, const QString &number, const QString &kodeCus,
                     const QString &namaCus, const Rights &rights, QWidget *parent = nullptr);

    ReceiptStore::Kind kind() const { return m_kind; }
    bool saved() const { return m_saved; }
    bool loaded() const { return m_loaded; }

    QLabel *lblCaption() const { return m_caption; }
    QToolButton *bttnSave() const { return m_save; }
    QToolButton *bttnPrint() const { return m_print; }
    QToolButton *bttnClose() const { return m_close; }
    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    QComboBox *TxtRekening() const { return m_rekening; }
    QLineEdit *TxtMemo() const { return m_memo; } // null in Bayar2
    QLineEdit *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtKodeCus() const { return m_kodeCus; }
    QLineEdit *TxtNamaCus() const { return m_namaCus; }
    QLineEdit *TxtNoInvoice() const { return m_noInvoice; }
    QLineEdit *TxtJumlah() const { return m_jumlah; }
    QLineEdit *txtDibayar() const { return m_dibayar; }
    QLineEdit *TxtSaldo() const { return m_saldo; }
    QLabel *Text1() const { return m_echo; }
    QLabel *label(const QString &objectName) const;

    // The handlers, as the fields and buttons drive them.
    void documentLookUp();   // leaving the number field (and the load)
    void amountRefresh();    // the amount field: balance and echo follow
    void amountFinished();   // Enter or leaving the amount field: shown as an amount
    void accountCheck();     // leaving the account field
    void Save();
    void Print();

    ReportRequest printRequest() const;

private:
    void SetBahasa();
    void BlankForm();
    bool LoadForm();
    void tellPlain(const QString &text);
    bool refuse(const QString &text);

    Db &m_db;
    ReceiptStore m_store;
    ReceiptStore::Kind m_kind;
    Rights m_rights;
    QString m_number, m_kodeCusOpener, m_namaCusOpener;
    bool m_saved = false;
    bool m_loaded = false;
    QString m_savedNumber;

    QLabel *m_caption;
    QToolButton *m_save, *m_print, *m_close;
    QLineEdit *m_noBukti;
    QDateEdit *m_tgl;
    QComboBox *m_caraBayar, *m_rekening;
    QLineEdit *m_memo = nullptr;
    QLineEdit *m_penerima, *m_kodeCus, *m_namaCus, *m_noInvoice, *m_jumlah, *m_dibayar, *m_saldo;
    QLabel *m_echo;
};

} // namespace lumerak
