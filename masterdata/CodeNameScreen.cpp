/*
 * A MasterScreen built from a CodeNameStore and a Form. The constructor lays out a code box and a
 * name box with their labels, then registers them with the base, with the name box as the field
 * that confirms. Each overridden hook (show, add, rename, delete, grid, proposal, print) forwards
 * to the owned store and turns the store's SetupSave or SetupDelete answer into a message and a
 * bool. Add, edit, delete and print are gated by rights() before the store is called. The labels
 * and grid columns stay without text until setCaptions gives it.
 */
#include "masterdata/CodeNameScreen.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/SetupOutcome.h"
#include "report/CetakLaporan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

// Both Enter and leaving the name ask to confirm. A confirmed add starts a new record under the
// next proposed code, ten characters wide.
MasterSettings CodeNameScreen::keyedInSeries()
{
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = 10;
    s.confirmOn = MasterSettings::ConfirmOnEnter | MasterSettings::ConfirmOnLeave;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    s.afterAdd = MasterSettings::AfterAdd::NextCode;
    s.tellExistingWhileAdding = false;
    return s;
}

// Only Enter asks, with OK and Cancel. A taken code is told on save rather than while the code is
// typed.
MasterSettings CodeNameScreen::keyedByChoice(int codeWidth)
{
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = codeWidth;
    s.confirmOn = MasterSettings::ConfirmOnEnter;
    s.confirmButtons = Prompter::OkCancel;
    s.afterAdd = MasterSettings::AfterAdd::AddAgain;
    s.tellExistingWhileAdding = false;
    s.tellDuplicateOnSave = true;
    return s;
}

CodeNameScreen::CodeNameScreen(const ScreenContext &context, std::unique_ptr<CodeNameStore> store, const Form &form,
                               QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(std::move(store))
{
    setObjectName(form.objectName);
    setSettings(form.settings);

    auto *grid = new QGridLayout(dataArea());
    m_lblKode = new QLabel(dataArea());
    m_lblKode->setObjectName(QLatin1String(form.codeLabel));
    m_lblNama = new QLabel(dataArea());
    m_lblNama->setObjectName(QLatin1String(form.nameLabel));
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_kode->setMaximumWidth(form.codeBoxWidth);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("txtNama"));
    if (form.nameTable.isEmpty())
        TextLimit::fit(m_nama, 50);
    else
        TextLimit::fitToColumn(m_nama, *context.db, form.nameTable, form.nameColumn, 50);
    grid->addWidget(m_lblKode, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_lblNama, 1, 0);
    grid->addWidget(m_nama, 1, 1);
    grid->setColumnStretch(1, 1);

    setCodeField(m_kode, true);
    addField(m_nama);
    // Because the name box is the confirm field, the settings' confirmOn rules act on it.
    setConfirmField(m_nama);
    if (form.namesInCapitals) {
        // textEdited fires only on the user's edits, so the setText below does not run this again.
        // The cursor is put back because setText moves it to the end.
        connect(m_nama, &QLineEdit::textEdited, this, [this](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = m_nama->cursorPosition();
                m_nama->setText(t.toUpper());
                m_nama->setCursorPosition(pos);
            }
        });
    }
}

void CodeNameScreen::setCaptions(const QString &code, const QString &name, const QString &gridCode)
{
    m_lblKode->setText(code);
    m_lblNama->setText(name);
    // The grid's code column takes the code label's caption unless gridCode is given.
    setGridColumns({gridCode.isEmpty() ? code : gridCode, name});
}

QString CodeNameScreen::missingCodeText() const
{
    return AppState::instance().PesanIsikan + m_lblKode->text();
}

QString CodeNameScreen::notFound() const
{
    // A non-empty notFoundText from the settings wins over PesanTidakAda.
    return settings().notFoundText.isEmpty() ? AppState::instance().PesanTidakAda : settings().notFoundText;
}

bool CodeNameScreen::codeExists(const QString &code)
{
    return m_store->exists(code);
}

bool CodeNameScreen::CetakData()
{
    // On a match the boxes take the stored code and name, so the code box shows the code in its
    // stored form.
    const auto r = m_store->lookUp(m_kode->text());
    if (!r)
        return false;
    m_kode->setText(r->code);
    m_nama->setText(r->name);
    return true;
}

bool CodeNameScreen::validate()
{
    // Only the code must be non-blank; an empty name passes.
    if (!m_kode->text().trimmed().isEmpty())
        return true;
    Prompter::get().tell(missingCodeText(), AppState::instance().NamaAplikasi);
    m_kode->setFocus();
    return false;
}

bool CodeNameScreen::tell(SetupSave r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case SetupSave::Saved: return true;
    // validate shows the missing-code message and focuses the code box.
    case SetupSave::NoCode: validate(); return false;
    case SetupSave::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case SetupSave::NotFound: Prompter::get().tell(notFound(), s.NamaAplikasi); return false;
    // Nothing is told for Aborted: the unit of work has already asked Retry or Cancel.
    case SetupSave::Aborted: return false;
    }
    return false;
}

bool CodeNameScreen::RekamData()
{
    // Without the add right the store is not called and nothing is told.
    return rights().add && tell(m_store->add({m_kode->text(), m_nama->text()}));
}

bool CodeNameScreen::RekamData2()
{
    // The record is renamed under editedCode(), not under whatever the code box holds now.
    return rights().edit && tell(m_store->rename({editedCode(), m_nama->text()}));
}

bool CodeNameScreen::deleteRefused()
{
    return SetupOutcome::refused(m_store->deletable(m_kode->text()));
}

bool CodeNameScreen::HapusData()
{
    if (!rights().hapus)
        return false;
    // failure() has text only when the store's Table sets refusalsTold; otherwise an empty text is
    // appended.
    const SetupDelete r = m_store->remove(m_kode->text());
    // A refusal of the books is told with their text.
    return SetupOutcome::deleted(
        r, notFound(), AppState::instance().PesanTidakBisaHapus + QStringLiteral(" Error :\n") + m_store->failure());
}

void CodeNameScreen::LoadGrid()
{
    QList<QStringList> rows;
    for (const CodeName &r : m_store->rows())
        rows.append({r.code, r.name});
    fillGridRows(rows);
}

QString CodeNameScreen::NomorKode()
{
    return m_store->NomorKode();
}

ReportRequest CodeNameScreen::printRequest() const
{
    // The print right is passed on to LedgerPrint::withHeaders together with the store's list
    // report.
    return LedgerPrint::withHeaders(m_store->listReport(), rights().print);
}

void CodeNameScreen::CetakLaporan()
{
    if (rights().print)
        lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
