#include "masterdata/fJenisBiaya.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "report/CetakLaporan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F09", [](const ScreenContext &c) -> QWidget * { return new fJenisBiaya(c); })

namespace {
const char *const kNotFound = "Cost categories not found...";
} // namespace

fJenisBiaya::fJenisBiaya(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fJenisBiaya"));
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = 10;
    s.confirmOn = MasterSettings::ConfirmOnEnter | MasterSettings::ConfirmOnLeave;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    s.afterAdd = MasterSettings::AfterAdd::NextCode;
    s.tellExistingWhileAdding = false;
    s.notFoundText = QLatin1String(kNotFound);
    setSettings(s);

    auto *grid = new QGridLayout(dataArea());
    m_lblKode = new QLabel(dataArea());
    m_lblKode->setObjectName(QStringLiteral("LabelID"));
    m_lblNama = new QLabel(dataArea());
    m_lblNama->setObjectName(QStringLiteral("LblNama"));
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_kode->setMaximumWidth(120);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("txtNama"));
    TextLimit::fit(m_nama, 50);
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

void fJenisBiaya::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    m_lblKode->setText(id ? QStringLiteral("Kode Jenis") : QStringLiteral("ID"));
    m_lblNama->setText(id ? QStringLiteral("Jenis Biaya") : QStringLiteral("Cost Category"));
    setGridColumns({m_lblKode->text(), m_lblNama->text()});
}

bool fJenisBiaya::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fJenisBiaya::CetakData()
{
    const auto c = m_store.find(m_kode->text());
    if (!c)
        return false;
    m_kode->setText(c->kodeJenisBiaya);
    m_nama->setText(c->jenisBiaya);
    return true;
}

bool fJenisBiaya::validate()
{
    if (!m_kode->text().trimmed().isEmpty())
        return true;
    const AppState &s = AppState::instance();
    Prompter::get().tell(s.PesanIsikan + m_lblKode->text(), s.NamaAplikasi);
    m_kode->setFocus();
    return false;
}

bool fJenisBiaya::tell(JenisBiayaStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case JenisBiayaStore::SaveResult::Saved: return true;
    case JenisBiayaStore::SaveResult::NoCode: validate(); return false;
    case JenisBiayaStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case JenisBiayaStore::SaveResult::NotFound: Prompter::get().tell(QLatin1String(kNotFound), s.NamaAplikasi); return false;
    case JenisBiayaStore::SaveResult::Aborted: return false;
    }
    return false;
}

bool fJenisBiaya::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.RekamData({m_kode->text(), m_nama->text()}));
}

bool fJenisBiaya::RekamData2()
{
    if (!rights().edit)
        return false;
    return tell(m_store.RekamData2({editedCode(), m_nama->text()}));
}

bool fJenisBiaya::deleteRefused()
{
    if (m_store.deletable(m_kode->text()) != JenisBiayaStore::DeleteResult::InUse)
        return false;
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
    return true;
}

bool fJenisBiaya::HapusData()
{
    if (!rights().hapus)
        return false;
    const AppState &s = AppState::instance();
    switch (m_store.remove(m_kode->text())) {
    case JenisBiayaStore::DeleteResult::Deleted: return true;
    case JenisBiayaStore::DeleteResult::NotFound: Prompter::get().tell(QLatin1String(kNotFound), s.NamaAplikasi); return false;
    case JenisBiayaStore::DeleteResult::InUse: Prompter::get().tell(s.PesanTidakBisaHapus, s.NamaAplikasi); return false;
    case JenisBiayaStore::DeleteResult::Aborted: return false;
    }
    return false;
}

void fJenisBiaya::LoadGrid()
{
    QList<QStringList> rows;
    for (const JenisBiayaStore::Category &c : m_store.list())
        rows.append({c.kodeJenisBiaya, c.jenisBiaya});
    fillGridRows(rows);
}

QString fJenisBiaya::NomorKode()
{
    return m_store.NomorKode();
}

ReportRequest fJenisBiaya::printRequest() const
{
    return LedgerPrint::withHeaders(JenisBiayaStore::printRequest(), rights().print);
}

void fJenisBiaya::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
