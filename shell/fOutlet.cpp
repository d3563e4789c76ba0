/*
 * Branch master screen on MasterScreen with nine line edits, each limited to its Cabang column.
 * Every store call passes the branch code together with the session's company code from AppState,
 * so branches of other companies are never read or written here. shown() gathers the boxes into a
 * Branch for insert and update. CetakData fills the boxes back from a lookup, and LoadGrid fills
 * the list from BranchStore::list. Print builds a ReportRequest from the session's header fields
 * and hands it to CetakLaporan::launchOrTell.
 */
#include "shell/fOutlet.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "report/CetakLaporan.h"
#include "shell/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include "core/TextLimit.h"
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

// Registers the factory under "mnuUtilBranch" for the screen registry.
LUMERAK_REGISTER_SCREEN("mnuUtilBranch", [](const ScreenContext &c) -> QWidget * { return new fOutlet(c); })

fOutlet::fOutlet(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fOutlet"));
    auto *grid = new QGridLayout(dataArea());
    // Makes a line edit in the data area with its object name and a TextLimit::fit length.
    auto line = [this](const QString &name, int maxLength) {
        auto *e = new QLineEdit(dataArea());
        e->setObjectName(name);
        TextLimit::fit(e, maxLength);
        return e;
    };
    auto label = [this](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, dataArea());
        l->setObjectName(name);
        return l;
    };
    m_kode = line(QStringLiteral("txtKode"), 10);
    m_nama = line(QStringLiteral("txtNama"), 50);
    m_alamat1 = line(QStringLiteral("txtALamat1"), 50);
    m_alamat2 = line(QStringLiteral("txtALamat2"), 50);
    m_kota = line(QStringLiteral("txtKota"), 50);
    m_telp = line(QStringLiteral("txtTelp"), 50);
    m_fax = line(QStringLiteral("txtFax"), 50);
    m_kodePos = line(QStringLiteral("txtKodePos"), 10); // the column holds ten
    m_email = line(QStringLiteral("txtEmail"), 20);
    // No box takes more than its column holds.
    {
        Db &books = *context.db;
        const QString t = QStringLiteral("Cabang");
        // Pairs each box with its Cabang column for fitToColumn, which also gets the box's
        // maxLength. A new box needs a row here to be limited by its column.
        const struct { QLineEdit *box; const char *column; } columns[] = {
            {m_kode, "KodeCabang"},     {m_nama, "NamaCabang"},  {m_alamat1, "AlamatCabang1"},
            {m_alamat2, "AlamatCabang2"}, {m_kota, "KotaCabang"}, {m_telp, "NoTelpCabang"},
            {m_fax, "FaxCabang"},       {m_kodePos, "KodePosCabang"}, {m_email, "EmailCabang"},
        };
        for (const auto &c : columns)
            TextLimit::fitToColumn(c.box, books, t, QLatin1String(c.column), c.box->maxLength());
    }

    // Phone and Fax share row 5, and ZIP Code and Email share row 6; column 3 takes the spare
    // width.
    grid->addWidget(label(QStringLiteral("Label1_0"), QStringLiteral("Code")), 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(label(QStringLiteral("Label1_1"), QStringLiteral("Outlet Name")), 1, 0);
    grid->addWidget(m_nama, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Label1_2"), QStringLiteral("Address")), 2, 0);
    grid->addWidget(m_alamat1, 2, 1, 1, 3);
    grid->addWidget(m_alamat2, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("lblKota"), QStringLiteral("City")), 4, 0);
    grid->addWidget(m_kota, 4, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Label1_3"), QStringLiteral("Phone")), 5, 0);
    grid->addWidget(m_telp, 5, 1);
    grid->addWidget(label(QStringLiteral("Label1_4"), QStringLiteral("Fax")), 5, 2);
    grid->addWidget(m_fax, 5, 3);
    grid->addWidget(label(QStringLiteral("Label2"), QStringLiteral("ZIP Code")), 6, 0);
    grid->addWidget(m_kodePos, 6, 1);
    grid->addWidget(label(QStringLiteral("lblEmail"), QStringLiteral("Email")), 6, 2);
    grid->addWidget(m_email, 6, 3);
    grid->setColumnStretch(3, 1);

    setCodeField(m_kode);
    // Every box except the code is registered with addField, in the order listed.
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_kota, m_telp, m_fax, m_kodePos, m_email})
        addField(e);
    setGridColumns({QStringLiteral("Code"), QStringLiteral("Outlet Name"), QStringLiteral("Address"),
                    QStringLiteral("Phone"), QStringLiteral("Fax"), QStringLiteral("Email")});
    // A click on a line of the list shows that branch.
    connect(grdCari(), &QTableView::clicked, this, [this](const QModelIndex &index) {
        // Unlike the parameter screen, a click is taken whatever mode the form is in.
        if (!index.isValid())
            return;
        try {
            gridRowTaken(index.row());
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
        }
    });
}

Branch fOutlet::shown() const
{
    Branch b;
    // Only the code is trimmed (" 05 " becomes "05"); the other fields are passed as typed.
    b.kodeCabang = m_kode->text().trimmed();
    b.namaCabang = m_nama->text();
    b.alamat1 = m_alamat1->text();
    b.alamat2 = m_alamat2->text();
    b.kota = m_kota->text();
    b.telp = m_telp->text();
    b.fax = m_fax->text();
    b.kodePos = m_kodePos->text();
    b.email = m_email->text();
    b.kodePerusahaan = AppState::instance().SesiKodePerusahaan;
    return b;
}

bool fOutlet::codeExists(const QString &code)
{
    return m_store.find(code, AppState::instance().SesiKodePerusahaan).has_value();
}

bool fOutlet::CetakData()
{
    WaitCursor busy;
    // The code is read before BlankForm runs, so the lookup uses what was keyed whatever BlankForm
    // does to the boxes. When no branch is found, false is returned.
    const QString code = m_kode->text().trimmed();
    BlankForm();
    const auto b = m_store.find(code, AppState::instance().SesiKodePerusahaan);
    if (!b)
        return false;
    m_kode->setText(b->kodeCabang);
    m_nama->setText(b->namaCabang);
    m_alamat1->setText(b->alamat1);
    m_alamat2->setText(b->alamat2);
    m_kota->setText(b->kota);
    m_telp->setText(b->telp);
    m_fax->setText(b->fax);
    m_kodePos->setText(b->kodePos);
    m_email->setText(b->email);
    return true;
}

QString fOutlet::NomorKode()
{
    // The proposal is made only among the session company's branches.
    return m_store.proposeCode(AppState::instance().SesiKodePerusahaan);
}

bool fOutlet::RekamData()
{
    if (!rights().add)
        return false;
    const Branch b = shown();
    // An empty or all-blank code is refused with PesanIsikan followed by "Code".
    if (b.kodeCabang.isEmpty()) {
        Prompter::get().tell(AppState::instance().PesanIsikan + QStringLiteral("Code"),
                             AppState::instance().NamaAplikasi);
        return false;
    }
    WaitCursor busy;
    return m_store.insert(b);
}

bool fOutlet::RekamData2()
{
    if (!rights().edit)
        return false;
    WaitCursor busy;
    // No empty-code check is made here; the result of update is returned as it is.
    return m_store.update(shown());
}

bool fOutlet::HapusData()
{
    if (!rights().hapus)
        return false;
    QString error;
    if (m_store.remove(m_kode->text().trimmed(), AppState::instance().SesiKodePerusahaan, &error))
        return true;
    // The store's error text follows PesanTidakBisaHapus on a new line.
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus + u'\n' + error, AppState::instance().NamaAplikasi);
    return false;
}

void fOutlet::LoadGrid()
{
    WaitCursor busy;
    QStandardItemModel *model = gridModel();
    model->removeRows(0, model->rowCount());
    // Each row from list() becomes one grid line, one cell per string, in the order given.
    for (const QStringList &r : m_store.list()) {
        QList<QStandardItem *> items;
        for (const QString &v : r)
            items << new QStandardItem(v);
        model->appendRow(items);
    }
}

void fOutlet::FindRecord()
{
    // Find shows a branch only when there is one; otherwise the boxes stay as they are.
    const QString code = m_kode->text().trimmed();
    // The code is first checked with codeExists, so an unknown code leaves the boxes as keyed
    // instead of blanking them through CetakData.
    if (!code.isEmpty() && codeExists(code))
        CetakData();
}

ReportRequest fOutlet::reportRequest() const
{
    const AppState &st = AppState::instance();
    ReportRequest r;
    r.reportName = QStringLiteral("Cabang");
    r.sql = BranchStore::reportSql();
    r.windowTitle = QStringLiteral("Company Branch");
    r.judul = ReportRequest::headerLines(st.HeaderNamaPerusahaan, st.HeaderAlamat1, st.HeaderAlamat2, st.HeaderKota,
                                         st.HeaderZip, st.HeaderPhone, st.HeaderFax);
    // Whether printing is allowed follows the window's print right.
    r.printRight = rights().print;
    // Any language other than Indonesian gives "EN".
    r.language = st.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    r.reportFolder = st.FolderReport;
    return r;
}

void fOutlet::CetakLaporan()
{
    WaitCursor busy;
    // The busy cursor stays for the whole of launchOrTell.
    lumerak::CetakLaporan::launchOrTell(db(), reportRequest(), this);
}

} // namespace lumerak
