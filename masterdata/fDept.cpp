#include "masterdata/fDept.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "ledger/LedgerPrint.h"
#include "report/CetakLaporan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F07", [](const ScreenContext &c) -> QWidget * { return new fDept(c); })

fDept::fDept(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fDept"));
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = 10;
    s.confirmOn = MasterSettings::ConfirmOnEnter | MasterSettings::ConfirmOnLeave;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    s.afterAdd = MasterSettings::AfterAdd::NextCode;
    s.tellExistingWhileAdding = false;
    setSettings(s);

    auto *grid = new QGridLayout(dataArea());
    m_lblKode = new QLabel(dataArea());
    m_lblKode->setObjectName(QStringLiteral("Label1_0"));
    m_lblNama = new QLabel(dataArea());
    m_lblNama->setObjectName(QStringLiteral("Label1_1"));
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_kode->setMaximumWidth(120);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("txtNama"));
    TextLimit::fitToColumn(m_nama, *context.db, QStringLiteral("Departement"), QStringLiteral("NamaDept"), 50);
    grid->addWidget(m_lblKode, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_lblNama, 1, 0);
    grid->addWidget(m_nama, 1, 1);
    grid->setColumnStretch(1, 1);

    setCodeField(m_kode, true);
    addField(m_nama);
    setConfirmField(m_nama);
    // Names are kept in capitals.
    connect(m_nama, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_nama->cursorPosition();
            m_nama->setText(t.toUpper());
            m_nama->setCursorPosition(pos);
        }
    });
}

void fDept::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    m_lblKode->setText(id ? QStringLiteral("Kode") : QStringLiteral("Dept. ID"));
    m_lblNama->setText(id ? QStringLiteral("Departemen") : QStringLiteral("Department"));
    setGridColumns({m_lblKode->text(), m_lblNama->text()});
}

bool fDept::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fDept::CetakData()
{
    const auto d = m_store.find(m_kode->text());
    if (!d)
        return false;
    m_kode->setText(d->kodeDept);
    m_nama->setText(d->namaDept);
    return true;
}

bool fDept::validate()
{
    if (!m_kode->text().trimmed().isEmpty())
        return true;
    const AppState &s = AppState::instance();
    Prompter::get().tell(s.PesanIsikan + m_lblKode->text(), s.NamaAplikasi);
    m_kode->setFocus();
    return false;
}

bool fDept::tell(DepartementStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case DepartementStore::SaveResult::Saved: return true;
    case DepartementStore::SaveResult::NoCode: validate(); return false;
    case DepartementStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case DepartementStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case DepartementStore::SaveResult::Aborted: return false;
    }
    return false;
}

bool fDept::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.RekamData({m_kode->text(), m_nama->text()}));
}

bool fDept::RekamData2()
{
    if (!rights().edit)
        return false;
    return tell(m_store.RekamData2({editedCode(), m_nama->text()}));
}

bool fDept::deleteRefused()
{
    if (m_store.deletable(m_kode->text()) != DepartementStore::DeleteResult::InUse)
        return false;
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
    return true;
}

bool fDept::HapusData()
{
    if (!rights().hapus)
        return false;
    const AppState &s = AppState::instance();
    QString error;
    switch (m_store.remove(m_kode->text(), &error)) {
    case DepartementStore::DeleteResult::Deleted: return true;
    case DepartementStore::DeleteResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case DepartementStore::DeleteResult::InUse: Prompter::get().tell(s.PesanTidakBisaHapus, s.NamaAplikasi); return false;
    case DepartementStore::DeleteResult::Refused:
        Prompter::get().tell(s.PesanTidakBisaHapus + QStringLiteral(" Error :\n") + error, s.NamaAplikasi);
        return false;
    case DepartementStore::DeleteResult::Aborted: return false;
    }
    return false;
}

void fDept::LoadGrid()
{
    QList<QStringList> rows;
    for (const DepartementStore::Department &d : m_store.list())
        rows.append({d.kodeDept, d.namaDept});
    fillGridRows(rows);
}

QString fDept::NomorKode()
{
    return m_store.NomorKode();
}

ReportRequest fDept::printRequest() const
{
    return LedgerPrint::withHeaders(DepartementStore::printRequest(), rights().print);
}

void fDept::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
