/*
 * Builds and runs the receipt dialog. The constructor lays out the blue band, the tool buttons and
 * a grid of boxes, wires each box's signals to its handler, then calls LoadForm to fill the
 * captions, payment methods, a proposed number, the cash/bank accounts and the document's open
 * balance. Typing in the amount box recomputes the balance and the large echo label. Leaving the
 * number box looks up the document, and leaving the account box clears an account that cannot take
 * the money. Save checks the required boxes in turn and writes one receipt through ReceiptStore;
 * Print works only after that save succeeded.
 */
#include "sales/Bayar.h"
#include "core/PickBox.h"
#include "documents/DateBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/TypedNumber.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"
#include "sales/SalesLookups.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

namespace {

// A label's object name with its English and Indonesian text; SetBahasa picks one by the
// application's language.
struct Caption {
    const char *name, *en, *id;
};

// The captions by language; the document's own for the order dialog.
const Caption kCaptions[] = {
    {"LabelNoBukti", "Number", "No. Bukti"},
    {"lblJenisPenerimaan", "Payment Method", "Cara Bayar"},
    {"LblAkun", "Cash/Bank Account", "Akun Kas/Bank"},
    {"LblKet", "Notes", "Keterangan"},
    {"LabelDiTerimaOleh", "Received By", "Di Terima Oleh"},
    {"LblDiBayarOleh", "Customer", "Pelanggan"},
    {"LblInvoice", "Invoice No.", "No. Invoice"},
    {"LblJumBayar", "Amount", "Jum. Bayar"},
    {"LblTgl", "Date", "Tanggal"},
    {"LblJumInvoice", "Invoice Total", "Total Invoice"},
    {"lblSaldo", "Balance", "Saldo"},
};
// Applied by SetBahasa after kCaptions and only for BayarDP, so these two texts replace the
// invoice wording on the same labels.
const Caption kOrderCaptions[] = {
    {"LblInvoice", "S.O. Number", "No. S.O."},
    {"LblJumInvoice", "Order Totals", "Total Order"},
};

// Shown as they stand, in either language.
const char *const kCanceled = "The Order  was canceled ...";
const char *const kNoPrivilege = "You did not have privilege ...";

// The account id that Save and accountCheck look up is the first three characters of the trimmed
// combo text, e.g. "  110 - Kas" gives "110"; shorter text gives fewer characters and blank text
// gives an empty id.
QString firstThree(const QString &text) { return text.trimmed().left(3); }

} // namespace

Bayar::Bayar(Db &db, ReceiptStore::Kind kind, const QString &number, const QString &kodeCus, const QString &namaCus,
             const Rights &rights, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_store(db)
    , m_kind(kind)
    , m_rights(rights)
    , m_number(number)
    , m_kodeCusOpener(kodeCus)
    , m_namaCusOpener(namaCus)
{
    setObjectName(QStringLiteral("Bayar"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    // In Bayar2 there is no memo box, and the payee box is disabled, filled by BlankForm from the
    // signed-in user's staff row.
    const bool bayar2 = kind == ReceiptStore::Kind::Bayar2;
    const QString info = QStringLiteral("background-color: #ffffe1;");

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 6);
    auto *band = new QFrame(this);
    band->setStyleSheet(QStringLiteral("QFrame { background-color: #000080; }"));
    auto *bandLayout = new QHBoxLayout(band);
    m_caption = new QLabel(kind == ReceiptStore::Kind::BayarDP ? QStringLiteral("Customer Advances Payment")
                                                               : QStringLiteral("Customer Receipts"),
                           band);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setStyleSheet(QStringLiteral("color: white; font-family: Verdana; font-size: 12pt;"));
    bandLayout->addWidget(m_caption);
    outer->addWidget(band);

    auto *buttons = new QHBoxLayout;
    auto tool = [this](const QString &name, const QString &caption, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        return b;
    };
    m_save = tool(QStringLiteral("bttnSave"), QStringLiteral("&Save"), QStringLiteral("Save"));
    m_print = tool(QStringLiteral("bttnPrint"), QStringLiteral("&Print"), QStringLiteral("Print"));
    m_close = tool(QStringLiteral("bttnClose"), QStringLiteral("E&xit"), QStringLiteral("Exit"));
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addWidget(m_save);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 4, 8, 4);
    auto lbl = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // A maxLength of 0 sets no TextLimit. Locked boxes are read-only and get the pale info
    // background.
    auto edit = [this, &info](const char *name, int maxLength, bool locked) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            TextLimit::fit(e, maxLength);
        e->setReadOnly(locked);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        if (locked)
            e->setStyleSheet(info);
        return e;
    };
    m_noBukti = edit("txtNoBukti", 30, true);
    m_tgl = userDateBox(this, "txtTglJurnal");
    m_caraBayar = new QComboBox(this);
    m_caraBayar->setObjectName(QStringLiteral("TxtCaraBayar"));
    m_caraBayar->setEditable(true);
    m_caraBayar->setInsertPolicy(QComboBox::NoInsert);
    m_caraBayar->setStyleSheet(info);
    m_rekening = new QComboBox(this);
    m_rekening->setObjectName(QStringLiteral("TxtRekening"));
    m_rekening->setEditable(true);
    m_rekening->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(m_rekening);
    // m_memo stays null in Bayar2, so the grid, BlankForm, LoadForm and Save each test it before
    // use.
    if (!bayar2) {
        m_memo = edit("TxtMemo", 100, false);
        m_memo->setStyleSheet(info);
    }
    m_penerima = edit("TxtNamaPenerima", 50, false);
    m_penerima->setStyleSheet(info);
    m_penerima->setEnabled(!bayar2);
    m_kodeCus = edit("TxtKodeCus", 20, true);
    m_namaCus = edit("TxtNamaCus", 100, false);
    m_namaCus->setFrame(false);
    m_noInvoice = edit("TxtNoInvoice", 30, true);
    m_jumlah = edit("TxtJumlah", 0, true);
    m_jumlah->setAlignment(Qt::AlignRight);
    m_dibayar = edit("txtDibayar", 100, false);
    m_dibayar->setAlignment(Qt::AlignRight);
    m_dibayar->setStyleSheet(QStringLiteral("color: #000080; background: white;"));
    m_saldo = edit("TxtSaldo", 0, true);
    m_saldo->setAlignment(Qt::AlignRight);
    // The rounded amount echoed in a large font; amountRefresh keeps it current.
    m_echo = new QLabel(QStringLiteral("0"), this);
    m_echo->setObjectName(QStringLiteral("Text1"));
    m_echo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big(QStringLiteral("Arial"), 36);
    big.setBold(true);
    m_echo->setFont(big);

    // The memo row is added only when the box exists, so in Bayar2 every row below it moves up by
    // one.
    int row = 0;
    grid->addWidget(lbl("LabelNoBukti"), row, 0);
    grid->addWidget(m_noBukti, row, 1);
    grid->addWidget(lbl("LblTgl"), row, 2);
    grid->addWidget(m_tgl, row, 3);
    ++row;
    grid->addWidget(lbl("lblJenisPenerimaan"), row, 0);
    grid->addWidget(m_caraBayar, row, 1);
    ++row;
    grid->addWidget(lbl("LblAkun"), row, 0);
    grid->addWidget(m_rekening, row, 1, 1, 3);
    if (m_memo) {
        ++row;
        grid->addWidget(lbl("LblKet"), row, 0);
        grid->addWidget(m_memo, row, 1, 1, 3);
    }
    ++row;
    grid->addWidget(lbl("LabelDiTerimaOleh"), row, 0);
    grid->addWidget(m_penerima, row, 1, 1, 3);
    ++row;
    grid->addWidget(lbl("LblDiBayarOleh"), row, 0);
    grid->addWidget(m_kodeCus, row, 1);
    grid->addWidget(m_namaCus, row, 2, 1, 2);
    ++row;
    grid->addWidget(lbl("LblInvoice"), row, 0);
    grid->addWidget(m_noInvoice, row, 1);
    grid->addWidget(lbl("LblJumInvoice"), row, 2);
    grid->addWidget(m_jumlah, row, 3);
    ++row;
    grid->addWidget(lbl("LblJumBayar"), row, 0);
    grid->addWidget(m_dibayar, row, 1);
    grid->addWidget(lbl("lblSaldo"), row, 2);
    grid->addWidget(m_saldo, row, 3);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    outer->addWidget(m_echo);
    resize(656, 362);

    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_save, &QToolButton::clicked, this, [this] { Save(); });
    connect(m_print, &QToolButton::clicked, this, [this] { Print(); });
    // textChanged also fires on setText, so the amount documentLookUp puts in the box updates the
    // balance and the echo too.
    connect(m_dibayar, &QLineEdit::textChanged, this, [this] { amountRefresh(); });
    connect(m_dibayar, &QLineEdit::editingFinished, this, [this] { amountFinished(); });
    connect(m_noInvoice, &QLineEdit::editingFinished, this, [this] { documentLookUp(); });
    connect(m_rekening->lineEdit(), &QLineEdit::editingFinished, this, [this] { accountCheck(); });

    setWindowTitle(AppState::instance().NamaAplikasi);
    // Every box keeps its text whole: a pasted NUL is refused, never cut at.
    TextLimit::keepAllWhole(this);
    // Called last, after every signal is wired, so the amount set during the load already drives
    // amountRefresh. A failed load leaves m_loaded false, and open() then never shows the dialog.
    m_loaded = LoadForm();
}

bool Bayar::open(Db &db, ReceiptStore::Kind kind, const QString &number, const QString &kodeCus,
                 const QString &namaCus, const Rights &rights, QWidget *parent)
{
    // On the heap, a child of its opener: should the opener go while the
    // dialog runs, the dialog goes with it and exec() returns.
    QPointer<Bayar> dialog = new Bayar(db, kind, number, kodeCus, namaCus, rights, parent);
    // When the load failed, the error was already shown by LoadForm, and open() returns false
    // without showing the dialog.
    if (dialog->loaded())
        dialog->exec();
    const bool saved = dialog && dialog->saved();
    delete dialog.data();
    return saved;
}

QLabel *Bayar::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

// Each name matches a label made by lbl in the constructor. The order loop relies on that and
// calls setText without a null check.
void Bayar::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    for (const Caption &c : kCaptions)
        if (QLabel *l = label(QLatin1String(c.name)))
            l->setText(QLatin1String(id ? c.id : c.en));
    if (m_kind == ReceiptStore::Kind::BayarDP)
        for (const Caption &c : kOrderCaptions)
            label(QLatin1String(c.name))->setText(QLatin1String(id ? c.id : c.en));
}

void Bayar::BlankForm()
{
    m_tgl->setDate(QDate::currentDate());
    m_caraBayar->setCurrentText(QString());
    m_rekening->setCurrentText(QString());
    if (m_memo)
        m_memo->clear();
    m_noBukti->clear();
    m_noInvoice->clear();
    m_jumlah->clear();
    m_kodeCus->clear();
    m_namaCus->clear();
    // The delivery's payee: the signed-in user's employee as a new sales
    // document's staff box finds it (none: empty).
    if (m_kind == ReceiptStore::Kind::Bayar2) {
        // No staff row for the session's employee code leaves the payee empty. The other kinds
        // show "-".
        const std::optional<StaffRow> mine = SalesLookups(m_db).staffMember(AppState::instance().SesiKodePegawai);
        m_penerima->setText(mine ? mine->nama : QString());
    } else {
        m_penerima->setText(QStringLiteral("-"));
    }
}

// Any DbError raised by these steps is shown with its number and text and makes the load fail. The
// method list skips entry 0 of DaftarCaraBayar, so a list of four entries gives three items, and
// entry 1 is made current.
bool Bayar::LoadForm()
{
    const AppState &a = AppState::instance();
    try {
        SetBahasa();
        BlankForm();
        m_caraBayar->clear();
        for (int i = 1; i < a.DaftarCaraBayar.size(); ++i)
            m_caraBayar->addItem(a.DaftarCaraBayar.at(i));
        m_caraBayar->setCurrentText(AppState::entry(a.DaftarCaraBayar, 1));
        m_noBukti->setText(m_store.proposeNumber(m_kind));
        // Only ordinary cash and bank accounts take a customer's money here.
        m_rekening->clear();
        QString defaultText;
        // defaultText stays empty when no account is flagged as the default kas, and the last
        // flagged account wins when several are.
        for (const auto &acc : m_store.accounts(false)) {
            const QString text = ReceiptStore::accountText(acc);
            m_rekening->addItem(text);
            if (acc.defaultKas)
                defaultText = text;
        }
        m_rekening->setCurrentText(defaultText);
        // E.g. number "INV-001", customer "Toko A" and code "C01" give "Receipt Invoice No.
        // INV-001 Customer-Toko A /C01".
        if (m_memo) {
            const QString head = m_kind == ReceiptStore::Kind::BayarDP ? QStringLiteral("Advance Payment Order No. ")
                                                                       : QStringLiteral("Receipt Invoice No. ");
            m_memo->setText(head + m_number + QStringLiteral(" Customer-") + m_namaCusOpener + QStringLiteral(" /") +
                            m_kodeCusOpener);
        }
        // setText does not emit editingFinished, so the lookup is called here explicitly.
        m_noInvoice->setText(m_number);
        documentLookUp();
        return true;
    } catch (const DbError &e) {
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, a.NamaAplikasi,
                            QStringLiteral("Err  ") + e.number() + QLatin1Char('\n') + e.text());
        return false;
    }
}

// An empty number or an unknown document leaves every box as it was. The total shows the balance
// as stored, while the amount is rounded half away to cents, e.g. 1250.005 becomes 1250.01. The
// customer is filled only while its box is empty, so a customer already shown stays.
void Bayar::documentLookUp()
{
    const QString number = m_noInvoice->text().trimmed();
    if (number.isEmpty())
        return;
    const auto doc = m_store.document(m_kind, number);
    if (!doc)
        return;
    m_jumlah->setText(Formats::amount(doc->saldo));
    m_dibayar->setText(Formats::amount(Formats::roundHalfAway(doc->saldo, 2)));
    if (m_kodeCus->text().trimmed().isEmpty()) {
        m_kodeCus->setText(doc->kodeCus);
        m_namaCus->setText(doc->namaCus);
    }
}

// Text that does not pass CheckTypedNumber leaves the balance and the echo as they were. The
// balance is the invoice total less the rounded amount, e.g. total 1,000.00 and typed 250.456 give
// 250.46 paid and 749.54 left.
void Bayar::amountRefresh()
{
    double typed = 0;
    if (CheckTypedNumber(m_dibayar->text(), &typed) != TypedNumberCheck::Ok)
        return;
    const double amount = Formats::roundHalfAway(typed, 2);
    m_saldo->setText(Formats::amount(TextToNumber(m_jumlah->text().trimmed()) - amount));
    m_echo->setText(Formats::amount(amount));
}

// The box is rewritten only when its formatted text differs. amountRefresh is still called
// directly, because an unchanged text fires no textChanged.
void Bayar::amountFinished()
{
    double typed = 0;
    if (CheckTypedNumber(m_dibayar->text(), &typed) != TypedNumberCheck::Ok)
        return;
    const QString shown = Formats::amount(Formats::roundHalfAway(typed, 2));
    if (shown != m_dibayar->text())
        m_dibayar->setText(shown);
    amountRefresh();
}

// An id that has no account, or whose account is prepaid, empties the combo; blank text is left
// alone.
void Bayar::accountCheck()
{
    const QString id = firstThree(m_rekening->currentText());
    if (id.isEmpty())
        return;
    const auto acc = m_store.account(id);
    if (!acc || acc->prepaid)
        m_rekening->setCurrentText(QString());
}

void Bayar::tellPlain(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

// Save hides its button while it checks, so each refusal shows the button again before the
// message. It always returns false.
bool Bayar::refuse(const QString &text)
{
    m_save->show();
    tellPlain(text);
    return false;
}

// One receipt per dialog: once m_saved is set, Save does nothing. The rights check comes before
// the button is hidden. The checks then run in this order: method, customer, document number,
// account and amount. Captions are read from the labels, so the messages follow the current
// language.
void Bayar::Save()
{
    const AppState &a = AppState::instance();
    if (m_saved)
        return;
    if (!m_rights.add) {
        tellPlain(QLatin1String(kNoPrivilege));
        return;
    }
    m_save->hide();
    auto caption = [this](const char *name) { return label(QLatin1String(name))->text(); };
    if (m_caraBayar->currentText().trimmed().isEmpty()) {
        refuse(a.PesanIsikan + caption("lblJenisPenerimaan"));
        return;
    }
    if (m_kodeCus->text().trimmed().isEmpty()) {
        refuse(a.PesanIsikan + caption("LblDiBayarOleh"));
        return;
    }
    if (m_noInvoice->text().trimmed().isEmpty()) {
        refuse(m_kind == ReceiptStore::Kind::BayarDP
                   ? QStringLiteral("The ") + caption("LblInvoice") + QStringLiteral(" should not be empty. Enter a value...")
                   : a.PesanIsikan + caption("LblInvoice"));
        return;
    }
    const QString accountMessage = a.PesanIsikan + caption("LblAkun");
    const QString rekId = firstThree(m_rekening->currentText());
    if (rekId.isEmpty()) {
        refuse(accountMessage);
        return;
    }
    try {
        const auto acc = m_store.account(rekId);
        if (!acc || acc->prepaid) {
            refuse(accountMessage);
            return;
        }
        // The amount as typed, a plain number or refused, to the cent: the
        // same figure moves every balance.
        double typed = 0;
        // On a failed read only the Save button comes back; no message is shown from here.
        if (!ReadNumberBox(m_dibayar, &typed)) {
            m_save->show();
            return;
        }
        const double amount = Formats::roundHalfAway(typed, 2);
        // Zero or a negative amount after rounding is refused, e.g. 0.004 rounds to 0.00.
        if (amount < 0.005) {
            refuse(a.PesanIsikan + caption("LblJumBayar"));
            return;
        }
        ReceiptStore::DialogReceipt r;
        r.kind = m_kind;
        r.tgl = m_tgl->date();
        r.caraBayar = m_caraBayar->currentText();
        r.rekId = rekId;
        r.memo = m_memo ? m_memo->text() : QString();
        r.penerima = m_penerima->text();
        r.namaCus = m_namaCus->text();
        r.noDokumen = m_noInvoice->text();
        r.amount = amount;
        // Made before saveDialog so that givenUp can report a conflict box raised during the save.
        const ConflictWatch conflict(m_db);
        const auto out = m_store.saveDialog(r);
        switch (out.result) {
        case ReceiptStore::Result::Saved:
            m_saved = true;
            m_savedNumber = out.number;
            m_noBukti->setText(out.number);
            return; // one dialog, one receipt: Save stays hidden
        case ReceiptStore::Result::NoDocument: refuse(a.PesanTidakAda); return;
        case ReceiptStore::Result::Cancelled: refuse(QLatin1String(kCanceled)); return;
        case ReceiptStore::Result::UnknownAccount: refuse(accountMessage); return;
        case ReceiptStore::Result::NotPositive: refuse(a.PesanIsikan + caption("LblJumBayar")); return;
        case ReceiptStore::Result::Aborted:
            // Cancel in the box of a conflict with another workstation:
            // nothing was kept, and the receipt stays as typed for Save again.
            if (conflict.givenUp()) {
                m_save->show();
                return;
            }
            // Abort in the error box: nothing was kept and the dialog closes.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        // Any other result is reported as a missing document.
        default: refuse(a.PesanTidakAda); return;
        }
    } catch (const DbError &e) {
        // A database error shows its number and text, and the Save button comes back.
        refuse(QStringLiteral("Err  ") + e.number() + QLatin1Char('\n') + e.text());
    }
}

// After a save, the stored number is used; before one, the number shown in the box.
ReportRequest Bayar::printRequest() const
{
    return ReceiptStore::printRequest(m_savedNumber.isEmpty() ? m_noBukti->text() : m_savedNumber,
                                      m_kind == ReceiptStore::Kind::BayarDP, m_rights.print);
}

void Bayar::Print()
{
    const AppState &a = AppState::instance();
    // Before the save the number shown is only a proposal: nothing to print yet.
    if (!m_saved || !m_store.exists(m_savedNumber)) {
        tellPlain(a.PesanTidakAda);
        return;
    }
    // Print stays hidden while the report is launched, so it cannot be pressed again until
    // launchOrTell returns.
    m_print->hide();
    lumerak::CetakLaporan::launchOrTell(m_db, printRequest(), this);
    m_print->show();
}

} // namespace lumerak
