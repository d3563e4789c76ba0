// PartnerScreen: the one screen of the customer (F05 fCustomer) and vendor
// (F01 fSupplier) windows. It holds the boxes both keep — code, name, three
// address lines, email, phone and zip, contact person and occupation, the
// terms (TermBoxes: "discount / days", PesanNumerik on leaving a bad one), the
// beginning and current balance (AmountBox), the ledger account (shown while
// the general ledger is in use, offering the detail accounts of the side's
// class; a typed code becomes "code | name") and the notes — with their rules,
// and the window's work through the side's store (PartnerScreenOf<Store>):
// look-up, show, save, delete, print, and the hand-back of the stored partner
// shown to the document window that opened it (Exit in browse; opened while
// that document is keyed, it starts with New).
// Each side lays out its rows (addContactRows for the shared block), names its
// captions and adds its own boxes (the customer's flags, card, tax number,
// credit limit, category, account manager, Letter); the sizes, the notes box
// and the account class are its PartnerScreenSettings. What the two records
// share beyond BalanceRecord is masterdata/PartnerRecord. A change writes the
// beginning and the current balance each only when it was typed since the
// partner was shown: what a closing carried forward or a document posted
// meanwhile stays.
#pragma once

#include "core/AppState.h"
#include "core/MasterScreen.h"
#include "core/ShownFigures.h"
#include "core/Prompter.h"
#include "masterdata/AccountBox.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "masterdata/PartnerFields.h"
#include "report/ReportRequest.h"

#include <QLineEdit>

#include <initializer_list>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;

namespace lumerak {

struct PartnerScreenSettings {
    MasterSettings master;
    int codeLimit = 10;
    int codeWidth = 120;  // pixels
    int nameLimit = 50;   // the name and the address lines
    int phoneLimit = 20;  // phone and zip
    int contactLimit = 30;
    const char *notesName = "TxtKet";
    int notesLimit = 200;
    int notesHeight = 70;
    bool notesScrollBar = false; // always shown
    QChar accountClass;   // the class of the detail accounts the account box offers
};

class PartnerScreen : public MasterScreen {
public:
    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QLineEdit *txtAlamat(int i) const { return m_alamat[i]; }
    QLineEdit *txtKota() const { return m_kota; }
    QLineEdit *txtTelp() const { return m_telp; }
    QLineEdit *txtFax() const { return m_fax; }
    QLineEdit *txtContax() const { return m_contax; }
    QLineEdit *txtJabatan() const { return m_jabatan; }
    QLineEdit *txtnDis() const { return m_terms->nDis(); }
    QLineEdit *txtnwDis() const { return m_terms->nwDis(); }
    QLineEdit *txtnJTP() const { return m_terms->nJTP(); }
    QLineEdit *txtSaldoAwal() const { return m_saldoAwal; }
    QLineEdit *txtSaldoAkhir() const { return m_saldoAkhir; }
    QComboBox *TxtKodeAcc() const { return m_kodeAcc; }
    QLabel *LblAcc() const { return m_lblAcc; }

    // The list as Print launches it.
    virtual ReportRequest printRequest() const = 0;
    // The account box's look-up: a typed code becomes "code | name".
    void accountLookUp();
    // Exit: in browse, the stored partner shown goes back to the window that opened this one.
    void Exit() override;

protected:
    PartnerScreen(const ScreenContext &context, const PartnerScreenSettings &settings, QWidget *parent);

    QLabel *label(const char *name);
    QLineEdit *line(const char *name, int limit);
    QWidget *strip(std::initializer_list<QWidget *> widgets);
    // The next row of the form: a caption (or none) and its box.
    void addRow(QLabel *caption, QWidget *box);
    // Name, the address lines, email, phone and zip, contact person, occupation.
    void addContactRows();
    QWidget *balanceRow();
    // Tab visits the boxes in this order.
    void tabOrder(std::initializer_list<QWidget *> boxes);
    // The captions both sides give alike.
    void setSharedTexts();

    void BlankForm() override;
    void formHidup() override;
    void formMati() override;
    void CetakLaporan() override;
    void showEvent(QShowEvent *e) override;

    // The partner's fields in the boxes, and back.
    void showDetails(const PartnerRecord::Details &d);
    void readDetails(PartnerRecord::Details *d) const;
    // The balance boxes as a change hands them: each typed, or as shown.
    BalanceRecord::Boxes handedBoxes() const;
    // After a save refused by a closing made meanwhile: the balances stored
    // now (the open month's), in the boxes the user did not type in.
    void followBalances(const PartnerRecord::Details &stored);
    // The code field is filled; otherwise PesanIsikan and the focus on it.
    bool missing(QLabel *caption, QWidget *box);
    // The terms and amounts read (also `more`), and the account fits the
    // classes while the ledger is in use; otherwise told.
    bool amountsRead(std::initializer_list<AmountBox *> more = {});
    bool accountFits(const QList<int> &classes) { return m_account->fits(classes); }
    // A save's result told: Saved is true; a refusal the form's checks name
    // is told by validate(); a taken code PesanSudahAda, a gone one PesanTidakAda.
    template <typename Result> bool tellSaved(Result r)
    {
        const AppState &s = AppState::instance();
        switch (r) {
        case Result::Saved: return true;
        case Result::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
        case Result::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
        case Result::Aborted: return false; // cancelled: the typed partner stays on screen
        default: validate(); return false;
        }
    }

    // The side's document link: whether the opener keys a document now, and
    // the stored partner shown handed back to it.
    virtual bool openedForDocument() const = 0;
    virtual void handBack(const LookedUpPartner &partner) = 0;
    virtual std::optional<LookedUpPartner> storedShown(const QString &code) = 0;
    // After a typed account was shown as "code | name".
    virtual void accountShown() {}

    PartnerScreenSettings m_partner;
    QGridLayout *m_grid;
    int m_row = 0;
    QString m_shown; // the code of the stored partner the form shows, empty when blank
    QLineEdit *m_kode, *m_nama, *m_alamat[3], *m_kota, *m_telp, *m_fax, *m_contax, *m_jabatan, *m_saldoAwal,
        *m_saldoAkhir;
    TermBoxes *m_terms;
    AmountBox *m_awal, *m_akhir;
    ShownFigures m_figures; // the two balances as shown
    AccountBox *m_account;
    QComboBox *m_kodeAcc;
    QPlainTextEdit *m_ket;
    QLabel *m_lblCode, *m_lblName, *m_lblAdress, *m_lblEmail, *m_lblPhone, *m_lblZip, *m_lblCP, *m_lblPekerjaan,
        *m_lblTerm, *m_lblAcc, *m_lblSaldo1, *m_lblSaldo2, *m_lblKet;

private:
    bool m_lookUpStarted = false;
};

// The side's store behind the screen: a RecordStore whose Record derives
// from PartnerRecord::Details. The side gives the record's code and name
// members, reads the rest of its own boxes into a record (typed) and shows
// the rest of a stored one (showOwn).
template <typename Store, typename Record> class PartnerScreenOf : public PartnerScreen {
protected:
    PartnerScreenOf(const ScreenContext &context, const PartnerScreenSettings &settings, QString Record::*code,
                    QString Record::*name, QWidget *parent)
        : PartnerScreen(context, settings, parent)
        , m_store(*context.db)
        , m_code(code)
        , m_name(name)
    {
    }

    virtual void readOwn(Record *r) const = 0;
    virtual void showOwn(const Record &r) = 0;

    Record typed() const
    {
        Record r;
        readDetails(&r);
        r.*m_code = m_kode->text().trimmed();
        r.*m_name = m_nama->text();
        readOwn(&r);
        return r;
    }

    bool codeExists(const QString &code) override { return m_store.exists(code); }
    QString NomorKode() override { return m_store.NomorKode(); }
    bool CetakData() override
    {
        const auto r = m_store.find(m_kode->text());
        if (!r)
            return false;
        m_kode->setText(*r.*m_code);
        m_nama->setText(*r.*m_name);
        showDetails(*r);
        showOwn(*r);
        m_shown = *r.*m_code;
        return true;
    }
    bool RekamData() override
    {
        return rights().add && tellSaved(m_store.RekamData(typed(), PartnerRecord::Settings::now()));
    }
    bool RekamData2() override
    {
        if (!rights().edit)
            return false;
        Record r = typed();
        r.*m_code = editedCode();
        const QString periode = AppState::instance().PeriodeAktif;
        if (tellSaved(m_store.RekamData2(r, PartnerRecord::Settings::now(), handedBoxes())))
            return true;
        ShownFigures::followAfterRefusal(periode, [this, &r] {
            if (const auto stored = m_store.find(r.*m_code))
                followBalances(*stored);
        });
        return false;
    }
    bool deleteRefused() override { return tellInUse(m_store.deletable(m_kode->text())); }
    bool HapusData() override { return rights().hapus && tellRemoval(m_store.remove(m_kode->text())); }
    std::optional<LookedUpPartner> storedShown(const QString &code) override
    {
        const auto r = m_store.find(code);
        if (!r)
            return std::nullopt;
        return LookedUpPartner{r->telp, *r.*m_name, *r.*m_code, r->alamat1, r->alamat2, r->alamat3, r->kota};
    }

    Store m_store;

private:
    QString Record::*m_code;
    QString Record::*m_name;
};

} // namespace lumerak
