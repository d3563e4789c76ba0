/*
 * Wraps an editable account combo and its caption for master screens. refill lists detail
 * accounts, show and lookUp turn a code into its display form, code reads the code back, and fits
 * checks it against the allowed classes. Each ledger-dependent step checks ledgerInUse first, so
 * without the general ledger the list stays empty and show writes nothing. In that case fits
 * accepts any account.
 */
#include "masterdata/AccountBox.h"
#include "core/AppState.h"
#include "core/PickBox.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"
#include "ledger/Akuntansi.h"
#include "masterdata/LedgerAccount.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

AccountBox::AccountBox(QWidget *parent, Db &db, QLabel *caption, QChar accountClass)
    : QObject(parent)
    , m_db(db)
    , m_box(new QComboBox(parent))
    , m_caption(caption)
    , m_class(accountClass)
{
    m_box->setObjectName(QStringLiteral("TxtKodeAcc"));
    m_box->setEditable(true);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(m_box);
    TextLimit::fitToPick(m_box->lineEdit(), db, QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"),
                         QStringLiteral("NamaAcc"));
}

void AccountBox::showByLedger()
{
    const bool ledger = AppState::instance().ledgerInUse();
    m_box->setVisible(ledger);
    m_caption->setVisible(ledger);
}

void AccountBox::refill()
{
    m_box->clear();
    // A null class keeps every detail account; otherwise only items whose text starts with that
    // character are kept.
    if (AppState::instance().ledgerInUse())
        for (const QString &item : Akuntansi::LoadAkunDetail(m_db))
            if (m_class.isNull() || item.startsWith(m_class))
                m_box->addItem(item);
    m_box->setCurrentIndex(-1);
    m_box->clearEditText();
}

void AccountBox::show(const QString &kodeAcc)
{
    if (AppState::instance().ledgerInUse())
        m_box->setEditText(LedgerAccount::displayOf(m_db, kodeAcc));
}

bool AccountBox::lookUp()
{
    const QString text = m_box->currentText().trimmed();
    // Text already holding '|' is taken as resolved and left alone. The method returns true only
    // when displayOf gave back something different from the trimmed text that was typed.
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return false;
    const QString shown = LedgerAccount::displayOf(m_db, text);
    m_box->setEditText(shown);
    return shown != text;
}

QString AccountBox::code() const
{
    return LedgerAccount::codeOf(m_box->currentText());
}

bool AccountBox::fits(const QList<int> &classes)
{
    const AppState &s = AppState::instance();
    if (!s.ledgerInUse() || LedgerAccount::check(m_db, code(), classes) == LedgerAccount::Check::Fits)
        return true;
    Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
    m_box->setFocus();
    return false;
}

} // namespace lumerak
