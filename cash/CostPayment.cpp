#include "cash/CostPayment.h"
#include "core/TextLimit.h"
#include "cash/CashBankPicker.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableWidget>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T09", [](const ScreenContext &c) -> QWidget * { return new CostPayment(c); })

namespace {

struct Caption {
    const char *name, *en, *id;
};
const Caption kCaptions[] = {
    {"lblVoucherNo", "Voucher Number", "No. Bukti"},
    {"lblDate", "Date", "Tanggal"},
    {"LblBank", "Cash/Bank Account", "Akun Kas/Bank"},
    {"lblPaidBy", "Payment Method", "Cara Bayar"},
    {"lblPaidTo", "Paid To", "Di Bayar Kepada"},
    {"lblPurposed", "Notes", "Keterangan"},
    {"LlblCekNo", "Cheque No.", "No. Cek/BG"},
    {"LlblCekBank", "Cheque Bank", "Bank"},
    {"lblJTP", "Cheque Date", "Tgl. Clearing"},
    {"lblCostAccount", "Cost Account", "Akun Biaya"},
    {"lblCostCategory", "Cost Type", "Type Biaya"},
    {"lblAmount", "Amount", "Jumlah"},
    {"lblCari1", "Search By", "Kretaria"},
    {"lblCar2", "Values", "Nilai"},
};
const char *const kLineEn[] = {"Code", "Category", "Cost Description", "Amount"};
const char *const kLineId[] = {"Kode", "Jenis Biaya", "Diskripsi Biaya", "Jumlah"};

const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";

QString dateText(const QVariant &v)
{
    const QDate d = Db::toDate(v);
    return d.isValid() ? AppState::instance().formatDate(d) : QString();
}

// Leaving a list box: the row it holds stays while its text is that row's;
// otherwise the code before " | " (or, with byName, the whole text as the
// row's name) picks the row; a text that names no row leaves none.
void matchRow(QComboBox *box, bool byName)
{
    const QString text = box->currentText().trimmed();
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText())
        return;
    const QString code = text.section(QStringLiteral(" | "), 0, 0).trimmed();
    int row = code.isEmpty() ? -1 : box->findData(code);
    if (row < 0 && byName && !text.isEmpty())
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).section(QStringLiteral(" | "), 1) == text)
                row = i;
    box->setCurrentIndex(row);
    if (row < 0)
        box->setEditText(text.isEmpty() ? QString() : box->currentText());
}

} // namespace

CostPayment::CostPayment(const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("CostPayment"));
    auto label = [](QWidget *parent, const char *name) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [](QWidget *parent, const char *name, int maxLength) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    auto dateEdit = [](QWidget *parent, const char *name) {
        auto *d = new QDateEdit(parent);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        const QString pattern = AppState::instance().FormatTanggal;
        if (!pattern.isEmpty())
            d->setDisplayFormat(DatePattern::toQtFormat(pattern));
        return d;
    };
    auto combo = [](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };

    // ---- Header, with the cheque frame on the right.
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_noBukti = edit(ha, "txtNoBukti", 12);
    m_tgl = dateEdit(ha, "txtTglJurnal");
    m_rekening = new CashBankPicker(ha, CashBankPicker::All);
    m_rekening->setObjectName(QStringLiteral("TxtRekening"));
    m_caraBayar = combo(ha, "TxtCaraBayar");
    m_penerima = combo(ha, "TxtNamaPenerima");
    m_memo = edit(ha, "TxtMemo", 255);
    TextLimit::fitToColumn(m_caraBayar->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("CaraBayar"));
    TextLimit::fitToColumn(m_penerima->lineEdit(), db(), QStringLiteral("BKK"), QStringLiteral("Penerima"));
    auto *cheque = new QFrame(ha);
    cheque->setObjectName(QStringLiteral("FrameCek"));
    cheque->setFrameShape(QFrame::StyledPanel);
    auto *cl = new QGridLayout(cheque);
    m_noCek = edit(cheque, "TxtNoCek", 50);
    m_bankCek = edit(cheque, "TxtBankCek", 50);
    m_tglJtp = dateEdit(cheque, "TxtTglJTP");
    cl->addWidget(label(cheque, "LlblCekNo"), 0, 0);
    cl->addWidget(m_noCek, 0, 1);
    cl->addWidget(label(cheque, "LlblCekBank"), 1, 0);
    cl->addWidget(m_bankCek, 1, 1);
    cl->addWidget(label(cheque, "lblJTP"), 2, 0);
    cl->addWidget(m_tglJtp, 2, 1);
    h->addWidget(label(ha, "lblVoucherNo"), 0, 0);
    h->addWidget(m_noBukti, 0, 1);
    h->addWidget(label(ha, "lblDate"), 1, 0);
    h->addWidget(m_tgl, 1, 1);
    h->addWidget(label(ha, "LblBank"), 2, 0);
    h->addWidget(m_rekening, 2, 1);
    h->addWidget(label(ha, "lblPaidBy"), 3, 0);
    h->addWidget(m_caraBayar, 3, 1);
    h->addWidget(label(ha, "lblPaidTo"), 4, 0);
    h->addWidget(m_penerima, 4, 1);
    h->addWidget(label(ha, "lblPurposed"), 5, 0);
    h->addWidget(m_memo, 5, 1);
    h->addWidget(cheque, 0, 2, 4, 1);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(2, 1);
    setNumberField(m_noBukti, false);

    // ---- Lines: code, category, description, amount; the last row is the entry row.
    QTableWidget *g = lineGrid();
    g->setObjectName(QStringLiteral("OrderGrid"));
    g->setColumnCount(4);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int) { guarded([this] { openLineEditor(); }); });

    // ---- Line editor (hidden until opened from the grid) and the total.
    QWidget *ta = totalsArea();
    auto *tl = new QGridLayout(ta);
    tl->setContentsMargins(0, 0, 0, 0);
    m_editor = new QFrame(ta);
    m_editor->setObjectName(QStringLiteral("FrameIsiBarang"));
    m_editor->setFrameShape(QFrame::Box);
    auto *el = new QGridLayout(m_editor);
    m_biaya = combo(m_editor, "TxtBiaya");
    m_jenisBiaya = combo(m_editor, "TxtJenisBiaya");
    TextLimit::fitToPick(m_biaya->lineEdit(), db(), QStringLiteral("Biaya"), QStringLiteral("KodeBiaya"),
                         QStringLiteral("Diskripsi"));
    TextLimit::fitToPick(m_jenisBiaya->lineEdit(), db(), QStringLiteral("JenisBiaya"), QStringLiteral("KodeJenisBiaya"),
                         QStringLiteral("JenisBiaya"));
    m_jumlah = edit(m_editor, "TxtJumlah", 100);
    m_jumlah->setAlignment(Qt::AlignRight);
    // A plain number: digits, separators, no sign.
    m_jumlah->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_jumlah));
    m_addLine = new QPushButton(QLatin1String(kAdd), m_editor);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_batalLine = new QPushButton(QStringLiteral("&Cancel"), m_editor);
    m_batalLine->setObjectName(QStringLiteral("cmdBatalLine"));
    el->addWidget(label(m_editor, "lblCostAccount"), 0, 0);
    el->addWidget(m_biaya, 0, 1);
    el->addWidget(label(m_editor, "lblCostCategory"), 0, 2);
    el->addWidget(m_jenisBiaya, 0, 3);
    el->addWidget(label(m_editor, "lblAmount"), 0, 4);
    el->addWidget(m_jumlah, 0, 5);
    el->addWidget(m_addLine, 0, 6);
    el->addWidget(m_batalLine, 0, 7);
    el->setColumnStretch(1, 2);
    el->setColumnStretch(3, 1);
    m_total = label(ta, "lblJumBAYAR");
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_total->font();
    big.setBold(true);
    big.setItalic(true);
    big.setUnderline(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_total->setFont(big);
    auto *totalCaption = label(ta, "Label1");
    totalCaption->setText(QStringLiteral("TOTAL"));
    tl->addWidget(m_editor, 0, 0, 1, 3);
    tl->addWidget(totalCaption, 1, 1, Qt::AlignRight);
    tl->addWidget(m_total, 1, 2);
    tl->setColumnStretch(0, 1);
    m_editor->hide();

    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { AddLine(); }); });
    connect(m_batalLine, &QPushButton::clicked, this, [this] { closeLineEditor(); });
    connect(m_biaya->lineEdit(), &QLineEdit::editingFinished, this, [this] { guarded([this] { costItemLeft(); }); });
    connect(m_biaya, &QComboBox::activated, this, [this] { guarded([this] { costItemLeft(); }); });
    connect(m_jenisBiaya->lineEdit(), &QLineEdit::editingFinished, this, [this] { categoryLeft(); });
    connect(m_jumlah, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { paymentMethodLeft(); });
    connect(m_caraBayar, &QComboBox::activated, this, [this] { paymentMethodLeft(); });
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberLeft(); }); });
    connect(m_penerima->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_penerima->lineEdit()->cursorPosition();
            m_penerima->lineEdit()->setText(t.toUpper());
            m_penerima->lineEdit()->setCursorPosition(pos);
        }
    });
    // Enter in the memo goes on to the grid.
    connect(m_memo, &QLineEdit::returnPressed, this, [this] {
        if (lineGrid()->isVisible())
            lineGrid()->setFocus();
    });
}

QLabel *CostPayment::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }

QString CostPayment::caption(const QString &labelName) const
{
    const QLabel *l = label(labelName);
    return l ? l->text() : QString();
}

void CostPayment::tellPlain(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

void CostPayment::tellOutcome(const CostPaymentStore::Outcome &out)
{
    const AppState &a = AppState::instance();
    using R = CostPaymentStore::Result;
    switch (out.result) {
    case R::Saved:
    case R::Aborted: return;
    case R::NoLines:
    case R::NotPositive: tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("...")); return;
    case R::UnknownAccount: tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("...")); return;
    case R::UnknownCost:
    case R::NotFound: tellPlain(a.PesanTidakAda); return;
    case R::NumberTaken: tellPlain(a.PesanSudahAda); return;
    case R::ClosedJournal: tellPlain(a.PesanTidakBisaHapus); return;
    }
}

QString CostPayment::rowCode(const QComboBox *box)
{
    return box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText()
        ? box->currentData().toString()
        : QString();
}

void CostPayment::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    for (const Caption &c : kCaptions)
        for (QLabel *l : findChildren<QLabel *>(QLatin1String(c.name)))
            l->setText(QLatin1String(id ? c.id : c.en));
    QStringList line;
    for (const char *t : id ? kLineId : kLineEn)
        line << QLatin1String(t);
    lineGrid()->setHorizontalHeaderLabels(line);
    searchModel()->setHorizontalHeaderLabels(
        {caption(QStringLiteral("lblVoucherNo")), caption(QStringLiteral("lblDate")), id ? QStringLiteral("Akun") : QStringLiteral("Account"),
         QString(), id ? QStringLiteral("Biaya") : QStringLiteral("Cost Account"), QString(),
         id ? QStringLiteral("Jenis Biaya") : QStringLiteral("Cost Types"), id ? QStringLiteral("Jumlah") : QStringLiteral("Amount"),
         id ? QStringLiteral("Dibayar Kepada") : QStringLiteral("Paid To"), id ? QStringLiteral("Keterangan") : QStringLiteral("Notes")});
}

void CostPayment::LoadLists()
{
    const AppState &a = AppState::instance();
    m_caraBayar->clear();
    for (int i = 1; i < a.DaftarCaraBayar.size(); ++i)
        m_caraBayar->addItem(a.DaftarCaraBayar.at(i));
    m_rekening->reload(db());
    m_jenisBiaya->clear();
    auto j = db().query(QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM QryDaftarJenisBiaya ORDER BY KodeJenisBiaya"));
    while (j.next())
        m_jenisBiaya->addItem(Db::toText(j.value(0)) + QStringLiteral(" | ") + Db::toText(j.value(1)), Db::toText(j.value(0)));
    j.finish();
    m_biaya->clear();
    auto b = db().query(QStringLiteral("SELECT KodeBiaya, Diskripsi FROM Biaya ORDER BY KodeBiaya"));
    while (b.next())
        m_biaya->addItem(Db::toText(b.value(0)) + QStringLiteral(" | ") + Db::toText(b.value(1)), Db::toText(b.value(0)));
    b.finish();
    m_penerima->clear();
    m_penerima->addItem(QString());
    auto k = db().query(QStringLiteral("SELECT Kode, Nama FROM Karyawan ORDER BY Nama, Kode"));
    while (k.next())
        m_penerima->addItem(Db::toText(k.value(0)) + QStringLiteral(" | ") + Db::toText(k.value(1)));
}

void CostPayment::BlankGrid()
{
    QTableWidget *g = lineGrid();
    g->setRowCount(0);
    g->setRowCount(1); // the entry row
}

void CostPayment::BlankForm()
{
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentText(QString());
    // A cleared screen has no account: none is charged by a later save.
    m_rekening->clearAccount();
    m_penerima->setCurrentIndex(-1);
    m_penerima->setCurrentText(QString());
    for (QLineEdit *e : {m_noCek, m_memo, m_noBukti, m_bankCek})
        e->clear();
    m_biaya->setCurrentIndex(-1);
    m_jumlah->setText(QStringLiteral("0"));
    m_jumBayar = 0;
    m_total->clear();
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_editor->hide();
    BlankGrid();
}

int CostPayment::lineCount() const { return qMax(0, lineGrid()->rowCount() - 1); }

void CostPayment::recomputeTotal()
{
    double total = 0;
    for (int r = 0; r < lineCount(); ++r)
        if (auto *it = lineGrid()->item(r, 3))
            total += TextToNumber(it->text());
    m_jumBayar = VoucherCommon::cents(total);
    m_total->setText(Formats::amount(m_jumBayar));
}

bool CostPayment::CetakData(const QString &number)
{
    BlankForm();
    const auto v = m_store.load(number);
    if (!v)
        return false;
    m_noBukti->setText(v->noBkk);
    m_tgl->setDate(v->tgl);
    m_caraBayar->setCurrentText(v->caraBayar);
    m_memo->setText(v->memo);
    m_penerima->setCurrentText(v->penerima);
    m_noCek->setText(v->noCek);
    m_bankCek->setText(v->bankCek);
    if (v->tglJtp.isValid())
        m_tglJtp->setDate(v->tglJtp);
    m_rekening->showAccount(v->rekId);
    QTableWidget *g = lineGrid();
    for (const auto &l : v->lines) {
        const int row = lineCount();
        const QStringList cells{l.kodeBiaya, l.kodeJenisBiaya, l.diskripsi, Formats::amount(l.amount)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(row, c, item);
        }
        g->insertRow(row + 1);
    }
    m_total->setText(Formats::amount(v->jumlah));
    return true;
}

QString CostPayment::NomorDokumen()
{
    m_proposal = m_store.proposeNumber();
    return m_proposal;
}

// ---------------------------------------------------------------------------
// Line editor

void CostPayment::openLineEditor()
{
    if (mode() != NewDocument)
        return;
    QTableWidget *g = lineGrid();
    const int row = g->currentRow() < 0 ? lineCount() : g->currentRow();
    const QString code = g->item(row, 0) ? g->item(row, 0)->text().trimmed() : QString();
    m_editRow = code.isEmpty() ? -1 : row;
    m_addLine->setText(QLatin1String(code.isEmpty() ? kAdd : kEdit));
    m_editor->show();
    m_addLine->setEnabled(true);
    // The row's cost item (the first of the list for the entry row), with its own category.
    const int item = code.isEmpty() ? (m_biaya->count() > 0 ? 0 : -1) : m_biaya->findData(code);
    m_biaya->setCurrentIndex(item);
    costItemLeft();
    m_jumlah->setText(Formats::amount(g->item(row, 3) ? TextToNumber(g->item(row, 3)->text()) : 0.0));
    if (m_biaya->isVisible())
        m_biaya->setFocus();
}

void CostPayment::showCategoryOf(const QString &kodeBiaya)
{
    const QVariant kode =
        db().scalar(QStringLiteral("SELECT KodeJenisBiaya FROM QryDaftarBiaya WHERE KodeBiaya = ?"), {kodeBiaya});
    if (!kode.isValid())
        return;
    m_jenisBiaya->setCurrentIndex(m_jenisBiaya->findData(Db::toText(kode)));
}

void CostPayment::costItemLeft()
{
    matchRow(m_biaya, true);
    const QString code = rowCode(m_biaya);
    if (!code.isEmpty())
        showCategoryOf(code);
}

void CostPayment::categoryLeft() { matchRow(m_jenisBiaya, false); }

void CostPayment::amountLeft()
{
    m_jumlah->setText(Formats::amount(VoucherCommon::cents(TextToNumber(m_jumlah->text()))));
}

void CostPayment::AddLine()
{
    if (mode() != NewDocument)
        return;
    const AppState &a = AppState::instance();
    if (!IsNumeric(m_jumlah->text()))
        return;
    costItemLeft();
    categoryLeft();
    const QString kodeBiaya = rowCode(m_biaya);
    if (kodeBiaya.isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblCostAccount")) + QStringLiteral("..."));
        return;
    }
    const QString kodeJenis = rowCode(m_jenisBiaya);
    if (kodeJenis.isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblCostCategory")) + QStringLiteral("..."));
        return;
    }
    const double amount = VoucherCommon::cents(TextToNumber(m_jumlah->text()));
    if (amount < VoucherCommon::halfCent) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("..."));
        return;
    }
    if (m_memo->text().trimmed().isEmpty())
        m_memo->clear();
    // The budget warns; it never blocks.
    const QString kodeAcc = Akuntansi::GetKodeAccBiaya(db(), kodeBiaya);
    if (!kodeAcc.isEmpty() && !Akuntansi::CekAnggaran(db(), a.PeriodeAktif, kodeAcc, amount)) {
        const auto answer = Prompter::get().ask(
            Prompter::OkCancel, Prompter::Warning, QStringLiteral("Warning"),
            QStringLiteral("Your budget insufficient ....  !") + QLatin1Char('\n') + QStringLiteral("Do you want to continue "));
        if (answer != Prompter::AnswerOk) {
            closeLineEditor();
            return;
        }
    }
    QTableWidget *g = lineGrid();
    int row = m_editRow;
    if (row < 0) {
        // The same item and category already in the list: asked once per line holding it.
        for (int r = 0; r < lineCount(); ++r) {
            const QString key = (g->item(r, 0) ? g->item(r, 0)->text().trimmed().toUpper() : QString()) +
                                (g->item(r, 1) ? g->item(r, 1)->text().trimmed().toUpper() : QString());
            if (key == kodeBiaya.toUpper() + kodeJenis.toUpper() &&
                !Prompter::get().confirm(QStringLiteral("This item already in list,") + QLatin1Char('\n') +
                                             QStringLiteral("Add more ?"),
                                         QStringLiteral("Double")))
                return;
        }
        row = lineCount();
        g->insertRow(row + 1);
    }
    const QStringList cells{kodeBiaya, kodeJenis, m_biaya->currentText().section(QStringLiteral(" | "), 1),
                            Formats::amount(amount)};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(row, c, item);
    }
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    recomputeTotal();
    closeLineEditor();
}

void CostPayment::closeLineEditor()
{
    m_editor->hide();
    m_biaya->setCurrentIndex(-1);
    m_biaya->setCurrentText(QString());
    m_jenisBiaya->setCurrentIndex(-1);
    m_jenisBiaya->setCurrentText(QString());
    m_jumlah->setText(QStringLiteral("0"));
    lineGrid()->setFocus();
}

bool CostPayment::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineGrid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { openLineEditor(); });
            return true;
        }
    }
    return DocumentScreen::eventFilter(watched, event);
}

void CostPayment::paymentMethodLeft()
{
    if (mode() != NewDocument)
        return;
    const AppState &a = AppState::instance();
    if (m_caraBayar->currentText().trimmed().toUpper() == AppState::entry(a.DaftarCaraBayar, 1).trimmed().toUpper())
        m_tglJtp->setDate(m_tgl->date());
}

void CostPayment::voucherNumberLeft()
{
    const QString number = m_noBukti->text().trimmed();
    if (number.isEmpty() || (mode() == NewDocument && number == m_proposal))
        return;
    if (!m_store.exists(number))
        return;
    if (mode() == Browse) {
        // Showing a saved voucher by its number takes the view right.
        if (rights().view)
            CetakData(number);
        return;
    }
    if (mode() == NewDocument) {
        Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        Cancel();
    }
}

// ---------------------------------------------------------------------------
// Save, delete

bool CostPayment::validate()
{
    const AppState &a = AppState::instance();
    if (m_jumBayar < VoucherCommon::halfCent) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblAmount")) + QStringLiteral("..."));
        return false;
    }
    const QString method = m_caraBayar->currentText().trimmed();
    if (method.isEmpty()) {
        tellPlain(a.PesanIsikan + caption(QStringLiteral("lblPaidBy")) + QStringLiteral("..."));
        return false;
    }
    // Every method is charged to the account chosen in the picker: the box
    // being left is completed first, so the account checked is the one charged.
    if (m_rekening->currentText().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("..."));
        return false;
    }
    if (!m_rekening->complete())
        return false;
    if (m_rekening->rekId().isEmpty()) {
        tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LblBank")) + QStringLiteral("..."));
        return false;
    }
    if (method.toUpper() != AppState::entry(a.DaftarCaraBayar, 1).trimmed().toUpper()) {
        if (m_noCek->text().trimmed().isEmpty()) {
            tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("LlblCekNo")) + QStringLiteral("..."));
            return false;
        }
        if (!m_tglJtp->date().isValid()) {
            tellPlain(QStringLiteral("Enter your ") + caption(QStringLiteral("lblJTP")) + QStringLiteral("..."));
            return false;
        }
    }
    return true;
}

bool CostPayment::RekamData()
{
    CostPaymentStore::Voucher v;
    v.noBkk = m_noBukti->text().trimmed();
    v.numberProposed = !m_proposal.isEmpty() && v.noBkk == m_proposal;
    v.tgl = m_tgl->date();
    v.caraBayar = m_caraBayar->currentText();
    v.rekId = m_rekening->rekId();
    v.memo = m_memo->text();
    v.penerima = m_penerima->currentText();
    v.noCek = m_noCek->text();
    v.bankCek = m_bankCek->text();
    v.tglJtp = m_tglJtp->date();
    QTableWidget *g = lineGrid();
    for (int r = 0; r < lineCount(); ++r)
        if (g->item(r, 0))
            v.lines << CostPaymentStore::Line{g->item(r, 0)->text(), g->item(r, 1) ? g->item(r, 1)->text() : QString(), {},
                                              g->item(r, 3) ? TextToNumber(g->item(r, 3)->text()) : 0.0};
    const auto out = m_store.save(v);
    if (!out.ok()) {
        tellOutcome(out);
        return false; // the entry stays as it is
    }
    m_noBukti->setText(out.noBkk);
    return true;
}

bool CostPayment::mayChange(const QString &number)
{
    if (m_store.load(number))
        return true;
    tellPlain(AppState::instance().PesanTidakAda);
    return false;
}

bool CostPayment::HapusData(const QString &number)
{
    const auto out = m_store.remove(number);
    tellOutcome(out);
    return out.ok();
}

// ---------------------------------------------------------------------------
// Search and print

QStringList CostPayment::searchCriteria() const
{
    return {QStringLiteral("Voucher Number"), QStringLiteral("Payment Date "), QStringLiteral("Cash/Bank Accounts"),
            QStringLiteral("Cost Categories"), QStringLiteral("Cost Description")};
}

namespace {
CostPaymentStore::Criterion criterion(int index)
{
    using C = CostPaymentStore::Criterion;
    static const C list[] = {C::VoucherNumber, C::PaymentDate, C::CashBankAccount, C::CostCategory, C::CostDescription};
    return index >= 0 && index < 5 ? list[index] : C::None;
}
} // namespace

bool CostPayment::searchValueOk(int index, const QString &value)
{
    if (CostPaymentStore::search(criterion(index), value))
        return true;
    Prompter::get().tell(VoucherCommon::badDateText(), AppState::instance().NamaAplikasi, Prompter::Critical);
    return false;
}

void CostPayment::CariData(int index, const QString &value)
{
    const auto q = CostPaymentStore::search(criterion(index), value);
    if (!q)
        return;
    QStandardItemModel *m = searchModel();
    SetBahasa();
    auto rows = db().query(q->sql, q->values);
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 10; ++c) {
            const QVariant v = rows.value(c);
            auto *item = new QStandardItem(c == 1 ? dateText(v) : c == 7 ? Formats::amount(Db::toDouble(v)) : Db::toText(v));
            if (c == 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        m->appendRow(items);
    }
}

ReportRequest CostPayment::printRequest() const
{
    ReportRequest r = CostPaymentStore::printRequest(m_noBukti->text(), rights().print);
    r.windowTitle = title().isEmpty() ? r.windowTitle : title();
    return r;
}

void CostPayment::CetakLaporan()
{
    if (!m_store.load(m_noBukti->text())) {
        tellPlain(AppState::instance().PesanTidakAda);
        return;
    }
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
