/*
 * Builds and runs the form that the customer and vendor windows share. The constructor only
 * creates widgets. A side places them with addRow, strip, addContactRows and balanceRow, which
 * append rows to one grid in the order they are called. showDetails and readDetails move a
 * record's shared fields between the boxes and Details. The balances go through AmountBox and
 * m_figures, so a change can tell typed boxes from shown ones. showEvent and Exit link the window
 * to the document that opened it: New on the first show, and on exit in browse the stored partner
 * is handed back.
 */
#include "masterdata/PartnerScreen.h"
#include "core/TextLimit.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace lumerak {

PartnerScreen::PartnerScreen(const ScreenContext &context, const PartnerScreenSettings &settings, QWidget *parent)
    : MasterScreen(context, parent)
    , m_partner(settings)
{
    setSettings(settings.master);
    m_grid = new QGridLayout(dataArea());
    m_lblCode = label("LblCode");
    m_lblName = label("LblName");
    m_lblAdress = label("LblAdress");
    m_lblEmail = label("lblEmail");
    m_lblPhone = label("lblPhone");
    m_lblZip = label("lblZip");
    m_lblCP = label("lblCP");
    m_lblPekerjaan = label("lblPekerjaan");
    m_lblTerm = label("lblTerm");
    m_lblAcc = label("LblAcc");
    m_lblSaldo1 = label("lblSaldo1");
    m_lblSaldo2 = label("lblSaldo2");
    m_lblKet = label("lblKet");
    // These limits come from the side's settings, while the email and occupation boxes below use a
    // fixed 50.
    m_kode = line("txtKode", settings.codeLimit);
    m_kode->setMaximumWidth(settings.codeWidth);
    m_nama = line("txtNama", settings.nameLimit);
    m_alamat[0] = line("txtAlamat_1", settings.nameLimit);
    m_alamat[1] = line("txtAlamat_2", settings.nameLimit);
    m_alamat[2] = line("txtAlamat_3", settings.nameLimit);
    m_kota = line("txtKota", 50);
    m_telp = line("txtTelp", settings.phoneLimit);
    m_fax = line("txtFax", settings.phoneLimit);
    m_contax = line("txtContax", settings.contactLimit);
    m_jabatan = line("txtJabatan", 50);
    m_terms = new TermBoxes(dataArea());
    // A limit of 0 makes line() set no text limit; the AmountBox wrapping each box fits it to
    // numbers instead.
    m_saldoAwal = line("txtSaldoAwal", 0);
    m_saldoAkhir = line("txtSaldoAkhir", 0);
    m_awal = new AmountBox(m_saldoAwal, this);
    m_akhir = new AmountBox(m_saldoAkhir, this);
    m_account = new AccountBox(dataArea(), db(), m_lblAcc, settings.accountClass);
    m_kodeAcc = m_account->box();
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QLatin1String(settings.notesName));
    if (settings.notesScrollBar)
        m_ket->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ket->setMaximumHeight(settings.notesHeight);
    m_grid->setColumnStretch(1, 1);

    // The notes are capped at notesLimit by cutting the tail, so a 205-character paste with the
    // default 200 keeps the first 200 and moves the cursor to the end. setPlainText raises
    // textChanged again, but the text then fits, so it stops there.
    connect(m_ket, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ket->toPlainText();
        if (text.size() > m_partner.notesLimit) {
            m_ket->setPlainText(text.left(m_partner.notesLimit));
            m_ket->moveCursor(QTextCursor::End);
        }
    });
    if (QLineEdit *accEdit = m_kodeAcc->lineEdit())
        connect(accEdit, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
}

QLabel *PartnerScreen::label(const char *name)
{
    auto *l = new QLabel(dataArea());
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *PartnerScreen::line(const char *name, int limit)
{
    auto *e = new QLineEdit(dataArea());
    e->setObjectName(QLatin1String(name));
    if (limit > 0)
        TextLimit::fit(e, limit);
    return e;
}

QWidget *PartnerScreen::strip(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget(dataArea());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : widgets)
        h->addWidget(x, qobject_cast<QLabel *>(x) || qobject_cast<QCheckBox *>(x) ? 0 : 1);
    return w;
}

void PartnerScreen::addRow(QLabel *caption, QWidget *box)
{
    if (caption)
        m_grid->addWidget(caption, m_row, 0);
    // m_row only grows, so rows appear in call order. A null caption leaves column 0 empty, as for
    // the second and third address lines.
    m_grid->addWidget(box, m_row++, 1);
}

void PartnerScreen::addContactRows()
{
    addRow(m_lblName, m_nama);
    addRow(m_lblAdress, m_alamat[0]);
    addRow(nullptr, m_alamat[1]);
    addRow(nullptr, m_alamat[2]);
    addRow(m_lblEmail, m_kota);
    addRow(m_lblPhone, strip({m_telp, m_lblZip, m_fax}));
    addRow(m_lblCP, m_contax);
    addRow(m_lblPekerjaan, m_jabatan);
}

QWidget *PartnerScreen::balanceRow()
{
    return strip({m_saldoAwal, m_lblSaldo2, m_saldoAkhir});
}

void PartnerScreen::tabOrder(std::initializer_list<QWidget *> boxes)
{
    QWidget *before = nullptr;
    for (QWidget *w : boxes) {
        // Each neighbouring pair is chained, so {a, b, c} sets a before b, then b before c.
        if (before)
            setTabOrder(before, w);
        before = w;
    }
}

void PartnerScreen::setSharedTexts()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblAdress->setText(t("Address", "Alamat"));
    m_lblEmail->setText(QStringLiteral("Email"));
    m_lblPhone->setText(t("Phone", "Telp."));
    m_lblCP->setText(t("Contact Person", "Kontak Person"));
    m_lblPekerjaan->setText(t("Occupation", "Jabatan"));
    m_lblSaldo2->setText(t("Current Balances", "Saldo Akhir"));
    // The search captions are looked up by name and set only when the screen has them.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(t("Search By", "Kreteria"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(t("Value", "Nilai"));
}

void PartnerScreen::BlankForm()
{
    MasterScreen::BlankForm();
    // m_shown is cleared so that Exit on a blank form hands nothing back.
    m_shown.clear();
    m_terms->blank();
    m_awal->blank();
    m_akhir->blank();
    m_account->showByLedger();
    m_account->refill();
}

void PartnerScreen::formHidup()
{
    MasterScreen::formHidup();
    m_account->showByLedger();
}

void PartnerScreen::formMati()
{
    MasterScreen::formMati();
    m_account->showByLedger();
}

void PartnerScreen::showDetails(const PartnerRecord::Details &d)
{
    m_alamat[0]->setText(d.alamat1);
    m_alamat[1]->setText(d.alamat2);
    m_alamat[2]->setText(d.alamat3);
    m_kota->setText(d.kota);
    m_telp->setText(d.telp);
    m_fax->setText(d.fax);
    m_contax->setText(d.contax);
    m_jabatan->setText(d.jabatan);
    m_terms->show(d.nDis, d.nwDis, d.nJTP);
    // Each balance is shown through m_figures so that handedBoxes can later tell whether the user
    // typed in it.
    m_awal->show(m_figures, d.saldoAwal);
    m_akhir->show(m_figures, d.saldoAkhir);
    m_ket->setPlainText(d.ket);
    m_account->show(d.kodeAcc);
}

BalanceRecord::Boxes PartnerScreen::handedBoxes() const
{
    return {m_awal->handed(m_figures), m_akhir->handed(m_figures)};
}

void PartnerScreen::followBalances(const PartnerRecord::Details &stored)
{
    m_awal->follow(m_figures, stored.saldoAwal);
    m_akhir->follow(m_figures, stored.saldoAkhir);
}

void PartnerScreen::readDetails(PartnerRecord::Details *d) const
{
    d->alamat1 = m_alamat[0]->text();
    d->alamat2 = m_alamat[1]->text();
    d->alamat3 = m_alamat[2]->text();
    d->kota = m_kota->text();
    d->telp = m_telp->text();
    d->fax = m_fax->text();
    d->contax = m_contax->text();
    d->jabatan = m_jabatan->text();
    // A term box that does not read gives 0 here, which is why amountsRead checks the terms first.
    d->nDis = m_terms->discount();
    d->nwDis = m_terms->discountDays();
    d->nJTP = m_terms->dueDays();
    d->saldoAwal = m_awal->value();
    d->saldoAkhir = m_akhir->value();
    d->ket = m_ket->toPlainText();
    d->kodeAcc = m_account->code();
}

bool PartnerScreen::missing(QLabel *caption, QWidget *box)
{
    const AppState &s = AppState::instance();
    // The message is PesanIsikan followed by the caption's text. The result is always false, so a
    // caller can return it directly.
    Prompter::get().tell(s.PesanIsikan + caption->text(), s.NamaAplikasi);
    box->setFocus();
    return false;
}

bool PartnerScreen::amountsRead(std::initializer_list<AmountBox *> more)
{
    // The terms are checked first, then the side's own amounts, then the two balances. Each stops
    // at its first failure, so only one message is told.
    if (!m_terms->check())
        return false;
    for (AmountBox *box : more)
        if (!box->check())
            return false;
    return m_awal->check() && m_akhir->check();
}

void PartnerScreen::accountLookUp()
{
    if (m_account->lookUp())
        accountShown();
}

void PartnerScreen::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

void PartnerScreen::showEvent(QShowEvent *e)
{
    MasterScreen::showEvent(e);
    // This runs once per screen and only after loading, so showing the window again does not start
    // another New.
    if (m_lookUpStarted || !isLoaded())
        return;
    m_lookUpStarted = true;
    // Opened for a document that is being keyed: ready for a new partner.
    if (openedForDocument())
        guarded([this] { New(); });
}

void PartnerScreen::Exit()
{
    // In browse, the stored partner the form shows goes back to the document
    // that opened this window; a blank form hands back nothing.
    if (ModeForm() == Browse && !m_shown.isEmpty() && m_shown == m_kode->text().trimmed()) {
        try {
            // The partner is reread from the store, so the opener gets the stored values rather
            // than the box texts. A partner deleted meanwhile gives nullopt, and nothing is sent.
            if (const auto p = storedShown(m_shown))
                handBack(*p);
        } catch (const DbError &e) {
            // A database error is told but does not stop the window from closing.
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi);
        }
    }
    MasterScreen::Exit();
}

} // namespace lumerak
