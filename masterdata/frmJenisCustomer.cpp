#include "masterdata/frmJenisCustomer.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "report/CetakLaporan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F04", [](const ScreenContext &c) -> QWidget * { return new frmJenisCustomer(c); })

frmJenisCustomer::frmJenisCustomer(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("frmJenisCustomer"));
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = JenisCustomerStore::codeWidth;
    s.confirmOn = MasterSettings::ConfirmOnEnter;
    s.confirmButtons = Prompter::OkCancel;
    s.afterAdd = MasterSettings::AfterAdd::AddAgain;
    s.tellExistingWhileAdding = false;
    setSettings(s);

    auto *grid = new QGridLayout(dataArea());
    m_lblKode = new QLabel(dataArea());
    m_lblKode->setObjectName(QStringLiteral("LabelID"));
    m_lblNama = new QLabel(dataArea());
    m_lblNama->setObjectName(QStringLiteral("LblNama"));
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_kode->setMaximumWidth(80);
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
}

frmJenisCustomer::~frmJenisCustomer()
{
    // However the screen closes, the customer screen's category list follows it.
    try {
        if (hasDb())
            ParameterLoader::LoadJenisCustomer(db(), AppState::instance());
    } catch (...) {
    }
}

void frmJenisCustomer::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    m_lblKode->setText(id ? QStringLiteral("Kode Jenis") : QStringLiteral("ID"));
    m_lblNama->setText(id ? QStringLiteral("Jenis Pelanggan") : QStringLiteral("Customer Category"));
    setGridColumns({id ? QStringLiteral("Kode") : QStringLiteral("ID"), m_lblNama->text()});
}

QString frmJenisCustomer::emptyCodeText() const
{
    return AppState::instance().PesanIsikan + m_lblKode->text();
}

bool frmJenisCustomer::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool frmJenisCustomer::CetakData()
{
    const auto c = m_store.find(m_kode->text());
    if (!c)
        return false;
    m_kode->setText(c->kodeJenisCus);
    m_nama->setText(c->jenisCus);
    return true;
}

bool frmJenisCustomer::validate()
{
    if (!m_kode->text().trimmed().isEmpty())
        return true;
    Prompter::get().tell(emptyCodeText(), AppState::instance().NamaAplikasi);
    m_kode->setFocus();
    return false;
}

bool frmJenisCustomer::tell(JenisCustomerStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case JenisCustomerStore::SaveResult::Saved: return true;
    case JenisCustomerStore::SaveResult::NoCode: validate(); return false;
    case JenisCustomerStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case JenisCustomerStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case JenisCustomerStore::SaveResult::Aborted: return false;
    }
    return false;
}

bool frmJenisCustomer::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.RekamData({m_kode->text(), m_nama->text()}));
}

bool frmJenisCustomer::RekamData2()
{
    if (!rights().edit)
        return false;
    return tell(m_store.RekamData2({editedCode(), m_nama->text()}));
}

bool frmJenisCustomer::deleteRefused()
{
    if (m_store.deletable(m_kode->text()) != JenisCustomerStore::DeleteResult::InUse)
        return false;
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
    return true;
}

bool frmJenisCustomer::HapusData()
{
    if (!rights().hapus)
        return false;
    const AppState &s = AppState::instance();
    switch (m_store.remove(m_kode->text())) {
    case JenisCustomerStore::DeleteResult::Deleted: return true;
    case JenisCustomerStore::DeleteResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case JenisCustomerStore::DeleteResult::InUse: Prompter::get().tell(s.PesanTidakBisaHapus, s.NamaAplikasi); return false;
    case JenisCustomerStore::DeleteResult::Aborted: return false;
    }
    return false;
}

void frmJenisCustomer::LoadGrid()
{
    QList<QStringList> rows;
    for (const JenisCustomerStore::Category &c : m_store.list())
        rows.append({c.kodeJenisCus, c.jenisCus});
    fillGridRows(rows);
}

ReportRequest frmJenisCustomer::printRequest() const
{
    return LedgerPrint::withHeaders(JenisCustomerStore::printRequest(), rights().print);
}

void frmJenisCustomer::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
