/*
 * Employee screen over EmployeeStore, laid out on three tab pages: details, salary and
 * qualifications. Labels and line edits made by label() and line() are kept in maps by object
 * name, so SetBahasa, CetakData and typed() reach them by name. CetakData fills the form from the
 * stored employee, while typed() gathers the form for RekamData and RekamData2 once validate has
 * passed. The event filter moves focus on Enter across fields and pages, limits what may be typed
 * into the pay boxes and rewrites their amounts when they are left. It also warns on an empty
 * name, and all pay data depends on the view right.
 */
#include "masterdata/fEmployer.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/NumberBoxCheck.h"
#include "core/PickBox.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/DepartementStore.h"
#include "masterdata/SetupOutcome.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace lumerak {

// Registers the factory under "F10" for the dispatcher.
LUMERAK_REGISTER_SCREEN("F10", [](const ScreenContext &c) -> QWidget * { return new fEmployer(c); })

namespace {

// Captions: the label's name, English, Indonesian (null: the English one).
struct Caption {
    const char *name, *en, *id;
};
// SetBahasa applies each entry to the label registered under its name; an entry whose label was
// never created is skipped.
const Caption kCaptions[] = {
    {"label1_30", "Employee Detail", "Data Pegawai"},
    {"lblKode", "Badge No", nullptr},
    {"LblNama", "Name", "Nama"},
    {"LblAlamat1", "Present Address", "Alamat Tinggal"},
    {"label1_3", "Telp.", nullptr},
    {"label1_4", "Permanent Address", "Alamat Rumah"},
    {"label1_5", "Telp.", nullptr},
    {"label1_6", "Date of Birth", "Tgl. Lahir"},
    {"label1_7", "Place of Birth", "Tempat Lahir"},
    {"label1_19", "Date of Joint", "Tgl. Bergabung"},
    {"label1_36", "Maritial Status", "Status"},
    {"label1_37", "Sex", "Jenis Kelamin"},
    {"lblDept", "Department", "Departmen"},
    {"LblJabatan", "Designation", "Jabatan"},
    {"LblArea", "Area Of Work", "Area Kerja"},
    {"label1_21", "Work Of Position", "Jabatan"},
    {"label1_31", "Supervisor", nullptr},
    {"label1_33", "Date Of Agreement", "Tgl. Kontrak"},
    {"label1_35", "Point Hire", "Di."},
    {"label1_38", "Name Of First Party", "Atasan Pertama"},
    {"label1_39", "Position Of First Party", "Jabatan Pertama"},
    {"label1_29", "Salary", "Gaji"},
    {"label1_15", "Basic Salary : ", "Gaji Pokok"},
    {"label1_20", "Overtime/Hours : ", "Overtime/Jam"},
    {"label1_11", "Insurance : ", "Asuransi"},
    {"label1_12", "Food Money : ", "Uang Makan"},
    {"label1_14", "Advance : ", "Uang Muka"},
    {"label1_32", "Site Allowance : ", "Tunjangan"},
    {"label1_23", "Qualification ", "Kualifikasi"},
    {"label1_16", "Academic : ", "Pendidikan"},
    {"label1_13", "Professional : ", "Profesional"},
    {"label1_22", "Technical : ", nullptr},
    {"label1_24", "Experiance", "Pengalaman"},
    {"label1_26", "1.", nullptr},
    {"label1_25", "2.", nullptr},
    {"label1_28", "3.", nullptr},
    {"label1_27", "4.", nullptr},
};

// The keys the basic salary, insurance, food money and advance take.
bool amountKey(const QString &text)
{
    // Exactly one character, a digit, '.' or ','; for example "5" passes, while "a" and "-" are
    // refused.
    return text.size() == 1 && QStringLiteral("0123456789.,").contains(text.at(0));
}

// A pay amount as shown: a whole number without separators ("#0"); one with
// cents keeps them, so that saving a shown employee again changes no amount.
QString shownAmount(double value)
{
    // Values within half a cent of a whole number count as whole: 1500 is shown as "1500", while
    // 1500.25 keeps its cents.
    if (qAbs(value - double(Formats::roundHalfEven(value))) < 0.005)
        return Formats::plain(value);
    return Formats::amount(value);
}

bool isEnter(QKeyEvent *key)
{
    // Both the main Return key and the keypad Enter count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

fEmployer::fEmployer(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fEmployer"));
    MasterSettings s;
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.gridPick = MasterSettings::GridPick::DoubleClick;
    s.codeUpperCase = false;
    // Confirmation happens on leaving; setConfirmField further down names the fourth experience
    // box for it.
    s.confirmOn = MasterSettings::ConfirmOnLeave;
    s.afterAdd = MasterSettings::AfterAdd::ShowRecord;
    // Codes are typed as they are, not put in capitals, and no existing-code message is shown
    // while adding.
    s.tellExistingWhileAdding = false;
    setSettings(s);

    auto *outer = new QVBoxLayout(dataArea());
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(dataArea());
    m_pages->setObjectName(QStringLiteral("FrmEmp"));
    outer->addWidget(m_pages);
    auto *detail = new QWidget;
    auto *salary = new QWidget;
    auto *quali = new QWidget;
    m_pages->addTab(detail, QStringLiteral("Emp Detail"));
    m_pages->addTab(salary, QStringLiteral("Salary"));
    m_pages->addTab(quali, QStringLiteral("Qualification"));

    // Page "Emp Detail".
    auto *g = new QGridLayout(detail);
    // A bold heading spanning all four grid columns of row 0.
    auto heading = [this](QGridLayout *grid, const char *name) {
        QLabel *l = label(name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        grid->addWidget(l, 0, 0, 1, 4);
    };
    heading(g, "label1_30");
    // The code box is not made through line(): it is not in m_boxes, is registered by setCodeField
    // and gets its column limit further down.
    m_kode = new QLineEdit;
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_resign = new QCheckBox(QStringLiteral("Resign"));
    m_resign->setObjectName(QStringLiteral("chkResign"));
    g->addWidget(label("lblKode"), 1, 0);
    g->addWidget(m_kode, 1, 1);
    g->addWidget(m_resign, 1, 2);
    g->addWidget(label("LblNama"), 2, 0);
    g->addWidget(line("txtNama", "Nama"), 2, 1, 1, 3);
    g->addWidget(label("LblAlamat1"), 3, 0);
    g->addWidget(line("txtAlamat_A1", "Alamat_A1"), 3, 1, 1, 3);
    g->addWidget(line("txtAlamat_A2", "Alamat_A2"), 4, 1);
    g->addWidget(label("label1_3"), 4, 2);
    g->addWidget(line("txtTelp_A", "Telp_A"), 4, 3);
    g->addWidget(label("label1_4"), 5, 0);
    g->addWidget(line("txtAlamat_B1", "Alamat_B1"), 5, 1, 1, 3);
    g->addWidget(line("txtAlamat_B2", "Alamat_B2"), 6, 1);
    g->addWidget(label("label1_5"), 6, 2);
    g->addWidget(line("txtTelp_B", "Telp_B"), 6, 3);
    auto picker = [](const char *name) {
        auto *d = new QDateEdit;
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        return d;
    };
    m_tglLahir = picker("txtTglLAhir");
    m_doj = picker("txtDOJ");
    m_doa = picker("txtDOA");
    g->addWidget(label("label1_6"), 7, 0);
    g->addWidget(m_tglLahir, 7, 1);
    g->addWidget(label("label1_7"), 7, 2);
    g->addWidget(line("txtTmpLahir", "TmpLAhir"), 7, 3);
    // Marital status may be typed or picked; NoInsert keeps typed text out of the list, and its
    // length follows the StatKawin column.
    m_statKawin = new QComboBox;
    m_statKawin->setObjectName(QStringLiteral("txtStatkawin"));
    m_statKawin->setEditable(true);
    m_statKawin->setInsertPolicy(QComboBox::NoInsert);
    TextLimit::fitToColumn(m_statKawin->lineEdit(), db(), QStringLiteral("Karyawan"), QStringLiteral("StatKawin"));
    g->addWidget(label("label1_19"), 8, 0);
    g->addWidget(m_doj, 8, 1);
    g->addWidget(label("label1_36"), 8, 2);
    g->addWidget(m_statKawin, 8, 3);
    m_male = new QRadioButton(QStringLiteral("&Male"));
    m_male->setObjectName(QStringLiteral("OpMale"));
    m_female = new QRadioButton(QStringLiteral("&Fimale"));
    m_female->setObjectName(QStringLiteral("opFimale"));
    auto *sex = new QWidget;
    auto *sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    sexRow->addWidget(m_male);
    sexRow->addWidget(m_female);
    sexRow->addStretch(1);
    g->addWidget(label("label1_37"), 9, 0);
    g->addWidget(sex, 9, 1);
    m_dept = new QComboBox;
    m_dept->setObjectName(QStringLiteral("TxtDept"));
    m_dept->setEditable(true);
    m_dept->setInsertPolicy(QComboBox::NoInsert);
    PickBox::takesTypedCodes(m_dept); // a typed code takes its department's entry
    TextLimit::fitToPick(m_dept->lineEdit(), db(), QStringLiteral("Departement"), QStringLiteral("KodeDept"),
                         QStringLiteral("NamaDept"));
    g->addWidget(label("lblDept"), 10, 0);
    g->addWidget(m_dept, 10, 1, 1, 3);
    g->addWidget(label("LblJabatan"), 11, 0);
    g->addWidget(line("Txtjabatan", "Jabatan"), 11, 1);
    g->addWidget(label("LblArea"), 11, 2);
    g->addWidget(line("txtAreaKerja", "AreaKerja"), 11, 3);
    g->addWidget(label("label1_21"), 12, 0);
    g->addWidget(line("TxtPosisi", "WorkPosition"), 12, 1);
    g->addWidget(label("label1_31"), 12, 2);
    g->addWidget(line("TxtSpv", "Supervisor"), 12, 3);
    g->addWidget(label("label1_33"), 13, 0);
    g->addWidget(m_doa, 13, 1);
    g->addWidget(label("label1_35"), 13, 2);
    g->addWidget(line("txtTempatPemerimaan", "TempatPemerimaan"), 13, 3);
    g->addWidget(label("label1_38"), 14, 0);
    g->addWidget(line("TxtNamaPihak1", "NamaPihak1"), 14, 1, 1, 3);
    g->addWidget(label("label1_39"), 15, 0);
    g->addWidget(line("txtJabPihak1", "JabatanPihak1"), 15, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(16, 1);

    // Page "Salary": the six pay boxes and how much each takes.
    auto *gs = new QGridLayout(salary);
    heading(gs, "label1_29");
    // Each limit is how many characters the filter lets be typed into that box, for example 10 for
    // the basic salary and 20 for the advance.
    const struct { const char *name, *caption; int limit; } pay[] = {
        {"TxtBasic", "label1_15", 10},    {"txtOT", "label1_20", 50},   {"txtJamsostek", "label1_11", 50},
        {"TxtFoodMoney", "label1_12", 50}, {"txtAdvance", "label1_14", 20}, {"TxtSite", "label1_32", 20},
    };
    int row = 1;
    for (const auto &p : pay) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(p.name));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(200);
        // m_boxes finds a box by name; m_payLimits marks the pay boxes, so the filter tells them
        // apart by contains().
        m_boxes.insert(e->objectName(), e);
        m_payLimits.insert(e, p.limit);
        TextLimit::fitNumber(e); // what is pasted too; typing stops at the box's own count (eventFilter)
        addField(e);
        gs->addWidget(label(p.caption), row, 0);
        gs->addWidget(e, row, 1);
        ++row;
    }
    gs->setColumnStretch(2, 1);
    gs->setRowStretch(row, 1);
    // The members are read from the map after the loop, once every pay box has been inserted under
    // its name.
    m_basic = box(QStringLiteral("TxtBasic"));
    m_ot = box(QStringLiteral("txtOT"));
    m_jamsostek = box(QStringLiteral("txtJamsostek"));
    m_food = box(QStringLiteral("TxtFoodMoney"));
    m_advance = box(QStringLiteral("txtAdvance"));
    m_site = box(QStringLiteral("TxtSite"));
    // The tooltips state the defaults that derive() proposes.
    m_ot->setToolTip(QStringLiteral("Default : Basic Salary / 173 Hours"));
    m_jamsostek->setToolTip(QStringLiteral("Default 2% From  Basic Salary"));

    // Page "Qualification".
    auto *gq = new QGridLayout(quali);
    heading(gq, "label1_23");
    gq->addWidget(label("label1_16"), 1, 0);
    gq->addWidget(line("txtQAkademik", "QAkademik"), 1, 1, 1, 2);
    gq->addWidget(label("label1_13"), 2, 0);
    gq->addWidget(line("TxtQProfesional", "QProfesional"), 2, 1, 1, 2);
    gq->addWidget(label("label1_22"), 3, 0);
    gq->addWidget(line("txtQTeknikal", "QTeknikal"), 3, 1, 1, 2);
    gq->addWidget(label("label1_24"), 4, 0);
    const struct { const char *number, *name, *column; } exp[] = {
        {"label1_26", "txtExp1", "Exp1"}, {"label1_25", "txtExp2", "Exp2"},
        {"label1_28", "txtExp3", "Exp3"}, {"label1_27", "txtExp4", "Exp4"}};
    row = 5;
    for (const auto &x : exp) {
        gq->addWidget(label(x.number), row, 0, Qt::AlignRight);
        gq->addWidget(line(x.name, x.column), row, 1, 1, 2);
        ++row;
    }
    gq->setColumnStretch(1, 1);
    gq->setRowStretch(row, 1);

    // The code first, then the 36 other data controls in their page order.
    setCodeField(m_kode, false);
    TextLimit::fitToColumn(m_kode, *context.db, QStringLiteral("Karyawan"), QStringLiteral("Kode"));
    // Boxes made by line() and the pay boxes were already registered as they were built; these are
    // the remaining controls.
    const QList<QWidget *> fieldsInOrder = {m_resign, m_tglLahir, m_doj, m_statKawin, m_male, m_female,
                                            m_dept, m_doa};
    for (QWidget *w : fieldsInOrder)
        addField(w);
    // The date edits get the filter so that Enter moves on from them.
    for (QDateEdit *d : {m_tglLahir, m_doj, m_doa})
        d->installEventFilter(this);
    setConfirmField(box(QStringLiteral("txtExp4")));
    // The name box is watched so that leaving it empty is warned about.
    box(QStringLiteral("txtNama"))->installEventFilter(this);
    connect(m_basic, &QLineEdit::textChanged, this, [this] { derive(); });
    // Each pay box is checked as it is left, before its amount rewrite (installed last: it runs first).
    for (QLineEdit *e : {m_basic, m_ot, m_jamsostek, m_food, m_advance, m_site})
        NumberBoxCheck::watch(e, NumberBoxCheck::Sign::Any, true);
}

QLabel *fEmployer::label(const char *name)
{
    // Created without a parent; the layout it is added to reparents it, and registration by name
    // lets SetBahasa find it.
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    m_labels.insert(l->objectName(), l);
    return l;
}

QLineEdit *fEmployer::line(const char *name, const char *column)
{
    // Each box takes its length from its Karyawan column and is registered as a field in page
    // order.
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    TextLimit::fitToColumn(e, db(), QStringLiteral("Karyawan"), QLatin1String(column));
    m_boxes.insert(e->objectName(), e);
    addField(e);
    return e;
}

QLineEdit *fEmployer::box(const QString &name) const
{
    // Returns null for a name not registered by the constructor.
    return m_boxes.value(name);
}

int fEmployer::page() const
{
    return m_pages->currentIndex();
}

void fEmployer::BttnEmp(int index)
{
    // An index outside the pages is ignored; enterMove uses 1 for salary and 2 for qualifications.
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void fEmployer::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    for (const Caption &c : kCaptions) {
        if (QLabel *l = m_labels.value(QLatin1String(c.name)))
            l->setText(QString::fromUtf8(id && c.id ? c.id : c.en));
    }
    // The search frame's labels are found among the children by name; a missing one is skipped.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(id ? QStringLiteral("Kreteria") : QStringLiteral("Search By"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(id ? QStringLiteral("Nilai") : QStringLiteral("Value"));
    // Six columns, matching the six values searchRows gives each row.
    setGridColumns({QStringLiteral("Badge No"), id ? QStringLiteral("Nama") : QStringLiteral("Name"),
                    id ? QStringLiteral("Departemen") : QStringLiteral("Department"),
                    id ? QStringLiteral("Jabatan") : QStringLiteral("Designation"),
                    id ? QStringLiteral("Area Kerja") : QStringLiteral("Area Of Work"),
                    id ? QStringLiteral("Tgl. Bergabung") : QStringLiteral("Date Of Join")});
    // The criteria are the same in both languages; one may also be typed.
    setSearchCriteria(EmployeeStore::searchCriteria());
    // The criterion may be typed, up to 50 characters; NoInsert keeps typed criteria out of the
    // list.
    txtKreteria()->setEditable(true);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    txtKreteria()->setInsertPolicy(QComboBox::NoInsert);
    m_pages->setCurrentIndex(0);
    loadLists();
}

void fEmployer::loadLists()
{
    if (m_listsLoaded)
        return;
    // The flag is set before loading, so a failed load is not retried by a later SetBahasa.
    m_listsLoaded = true;
    m_statKawin->clear();
    m_statKawin->addItems(EmployeeStore::maritalStatuses());
    try {
        m_dept->clear();
        m_dept->addItems(DepartementStore(db()).entries());
    } catch (const DbError &e) {
        Prompter::get().tell(QStringLiteral("Database connectiOn Error...\r\n") + e.text(),
                             QStringLiteral("Database Connection"), Prompter::Critical);
        // The close is queued for the next event-loop turn, so the screen is not closed in the
        // middle of SetBahasa.
        QTimer::singleShot(0, this, [this] { CloseChildForm(this); });
    }
}

void fEmployer::BlankForm()
{
    MasterScreen::BlankForm();
    // Neither sex is chosen on a blank form.
    for (QRadioButton *r : {m_male, m_female}) {
        // An auto-exclusive button cannot be unchecked directly, so exclusivity is turned off for
        // the uncheck and restored afterwards.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    const QDate today = QDate::currentDate();
    // All three dates start at today.
    for (QDateEdit *d : {m_tglLahir, m_doj, m_doa})
        d->setDate(today);
    // The basic salary first: its derivation runs, then the two boxes are 0 as well.
    for (QLineEdit *e : {m_basic, m_ot, m_jamsostek, m_food, m_advance, m_site})
        e->setText(QStringLiteral("0"));
    // The first party's position starts as "Manager".
    box(QStringLiteral("txtJabPihak1"))->setText(QStringLiteral("Manager"));
}

void fEmployer::derive()
{
    // The overtime rate of a 173-hour month and 2 % insurance, proposed from the
    // basic salary whenever it changes; both stay open to be typed over.
    double basic = 0;
    // Unreadable basic-salary text leaves the overtime and insurance boxes as they are.
    if (CheckTypedNumber(m_basic->text(), &basic) != TypedNumberCheck::Ok)
        return;
    // Rounded half-even to a whole amount first: 1,730,000 gives 1730000 / 173 = 10000 for
    // overtime and 2 % = 34600 for insurance.
    const qint64 b = Formats::roundHalfEven(basic);
    m_ot->setText(Formats::format(double(b) / 173.0, QStringLiteral("#,##0.#0")));
    m_jamsostek->setText(Formats::format(double(b) * 2.0 / 100.0, QStringLiteral("#0")));
}

int fEmployer::JmAnak() const
{
    // The number is derived by the store from the marital status text as shown.
    return EmployeeStore::jmAnak(m_statKawin->currentText());
}

QString fEmployer::NomorKode()
{
    // The badge number is typed; New starts on the first page.
    m_pages->setCurrentIndex(0);
    return QString();
}

QWidget *fEmployer::firstField() const
{
    // The name is the first field only while the first page is showing; on the other pages no
    // widget is given.
    return m_pages->currentIndex() == 0 ? box(QStringLiteral("txtNama")) : nullptr;
}

bool fEmployer::codeExists(const QString &code)
{
    // Pay data: without the view right no employee is looked up or shown.
    return rights().view && m_store.exists(code);
}

bool fEmployer::CetakData()
{
    if (!rights().view)
        return false;
    // No stored employee under the shown code means nothing is filled and false is returned.
    const auto e = m_store.find(m_kode->text());
    if (!e)
        return false;
    auto set = [this](const char *name, const QString &text) { box(QLatin1String(name))->setText(text); };
    m_kode->setText(e->kode);
    // Only "Y" checks Resign; jenKel "L" checks Male, and any other value checks Female.
    m_resign->setChecked(e->resign == QLatin1String("Y"));
    set("txtNama", e->nama);
    set("txtAlamat_A1", e->alamatA1);
    set("txtAlamat_A2", e->alamatA2);
    set("txtTelp_A", e->telpA);
    set("txtAlamat_B1", e->alamatB1);
    set("txtAlamat_B2", e->alamatB2);
    set("txtTelp_B", e->telpB);
    set("txtTmpLahir", e->tmpLahir);
    // An invalid stored date leaves the date edit as it was.
    if (e->tglLahir.isValid())
        m_tglLahir->setDate(e->tglLahir);
    if (e->tglDOJ.isValid())
        m_doj->setDate(e->tglDOJ);
    if (e->tglAgreement.isValid())
        m_doa->setDate(e->tglAgreement);
    m_statKawin->setCurrentIndex(-1);
    m_statKawin->setEditText(e->statKawin);
    (e->jenKel == QLatin1String("L") ? m_male : m_female)->setChecked(true);
    // A known department code is shown as its full entry text; an unknown one is shown as the bare
    // code.
    QString dept = e->dept;
    if (!dept.isEmpty()) {
        if (const auto d = DepartementStore(db()).find(dept))
            dept = DepartementStore::entryText(d->kodeDept, d->namaDept);
    }
    m_dept->setCurrentIndex(-1);
    m_dept->setEditText(dept);
    set("Txtjabatan", e->jabatan);
    set("txtAreaKerja", e->areaKerja);
    set("TxtPosisi", e->workPosition);
    set("TxtSpv", e->supervisor);
    set("txtTempatPemerimaan", e->tempatPemerimaan);
    set("TxtNamaPihak1", e->namaPihak1);
    set("txtJabPihak1", e->jabatanPihak1);
    // The basic salary before the two amounts it proposes: the stored ones stay.
    m_basic->setText(shownAmount(e->gajiBasic));
    // Overtime always keeps its decimal places, unlike the other pay boxes.
    m_ot->setText(Formats::amount(e->gajiOT));
    m_jamsostek->setText(shownAmount(e->gajiJamsostek));
    m_food->setText(shownAmount(e->gajiFoodMoney));
    m_advance->setText(shownAmount(e->gajiAdvance));
    m_site->setText(shownAmount(e->gajiUangHadir));
    set("txtQAkademik", e->qAkademik);
    set("TxtQProfesional", e->qProfesional);
    set("txtQTeknikal", e->qTeknikal);
    set("txtExp1", e->exp1);
    set("txtExp2", e->exp2);
    set("txtExp3", e->exp3);
    set("txtExp4", e->exp4);
    return true;
}

EmployeeStore::Employee fEmployer::typed() const
{
    auto text = [this](const char *name) { return box(QLatin1String(name))->text(); };
    EmployeeStore::Employee e;
    e.kode = m_kode->text().trimmed();
    e.nama = text("txtNama");
    e.alamatA1 = text("txtAlamat_A1");
    e.alamatA2 = text("txtAlamat_A2");
    e.telpA = text("txtTelp_A");
    e.alamatB1 = text("txtAlamat_B1");
    e.alamatB2 = text("txtAlamat_B2");
    e.telpB = text("txtTelp_B");
    e.tmpLahir = text("txtTmpLahir");
    e.tglLahir = m_tglLahir->date();
    e.tglDOJ = m_doj->date();
    e.tglAgreement = m_doa->date();
    // The department is the box's whole text; validate takes the code from it with
    // EmployeeStore::deptCode.
    e.dept = m_dept->currentText();
    e.jabatan = text("Txtjabatan");
    e.areaKerja = text("txtAreaKerja");
    e.workPosition = text("TxtPosisi");
    e.supervisor = text("TxtSpv");
    // setPay turns the six pay texts into the employee's amounts.
    EmployeeStore::setPay(e, {m_basic->text(), m_ot->text(), m_jamsostek->text(), m_food->text(), m_advance->text(),
                              m_site->text()});
    e.qAkademik = text("txtQAkademik");
    e.qProfesional = text("TxtQProfesional");
    e.qTeknikal = text("txtQTeknikal");
    e.exp1 = text("txtExp1");
    e.exp2 = text("txtExp2");
    e.exp3 = text("txtExp3");
    e.exp4 = text("txtExp4");
    // With neither radio button checked the sex is saved as "P".
    e.jenKel = m_male->isChecked() ? QStringLiteral("L") : QStringLiteral("P");
    e.resign = m_resign->isChecked() ? QStringLiteral("Y") : QStringLiteral("T");
    e.statKawin = m_statKawin->currentText();
    e.tempatPemerimaan = text("txtTempatPemerimaan");
    e.namaPihak1 = text("TxtNamaPihak1");
    e.jabatanPihak1 = text("txtJabPihak1");
    return e;
}

bool fEmployer::validate()
{
    const AppState &s = AppState::instance();
    QLineEdit *nama = box(QStringLiteral("txtNama"));
    // The checks run in the order name, badge number, department, pay; each failure shows the page
    // holding the field and focuses it.
    if (nama->text().trimmed().isEmpty()) {
        Prompter::get().tell(nameMissingOnSave(), s.NamaAplikasi, Prompter::NoIcon);
        m_pages->setCurrentIndex(0);
        nama->setFocus();
        return false;
    }
    if (m_kode->text().trimmed().isEmpty()) {
        Prompter::get().tell(s.PesanIsikan + QStringLiteral("Badge No"), s.NamaAplikasi);
        m_pages->setCurrentIndex(0);
        m_kode->setFocus();
        return false;
    }
    const QString dept = EmployeeStore::deptCode(m_dept->currentText());
    // An empty department passes; a code the department table does not have is refused.
    if (!dept.isEmpty() && !DepartementStore(db()).exists(dept)) {
        Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi);
        m_pages->setCurrentIndex(0);
        m_dept->setFocus();
        return false;
    }
    // The pay boxes hold plain numbers (or nothing, 0); a refused one is shown on its page.
    for (QLineEdit *e : {m_basic, m_ot, m_jamsostek, m_food, m_advance, m_site})
        if (!NumberBoxCheck::taken(e)) {
            // A pay box's parent is its page widget, so this shows the salary page before
            // NumberBoxCheck reports the box.
            m_pages->setCurrentWidget(e->parentWidget());
            NumberBoxCheck::checkBox(e);
            return false;
        }
    return true;
}

bool fEmployer::tell(EmployeeStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case EmployeeStore::SaveResult::Saved: return true;
    case EmployeeStore::SaveResult::NoCode:
    case EmployeeStore::SaveResult::NoName:
    // These results rerun validate, which shows the matching message and focuses the field.
    case EmployeeStore::SaveResult::UnknownDept: validate(); return false;
    case EmployeeStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case EmployeeStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case EmployeeStore::SaveResult::Aborted: return false;
    }
    return false;
}

bool fEmployer::RekamData()
{
    if (!rights().add)
        return false;
    return tell(m_store.add(typed()));
}

bool fEmployer::RekamData2()
{
    if (!rights().edit)
        return false;
    // editedCode() names the record being updated, while typed() carries the values from the form,
    // badge number included.
    return tell(m_store.update(editedCode(), typed()));
}

bool fEmployer::deleteRefused()
{
    return SetupOutcome::refused(m_store.deletable(m_kode->text()));
}

bool fEmployer::HapusData()
{
    if (!rights().hapus)
        return false;
    return SetupOutcome::deleted(m_store.remove(m_kode->text()), AppState::instance().PesanTidakAda);
}

QList<QStringList> fEmployer::searchRows(int, const QString &value)
{
    QList<QStringList> rows;
    // The criterion index is ignored: the text is read from the combo because a criterion may be
    // typed.
    for (const EmployeeStore::Found &f : m_store.search(txtKreteria()->currentText(), value))
        rows.append({f.kode, f.nama, f.dept, f.jabatan, f.areaKerja,
                     f.tglDOJ.isValid() ? QLocale().toString(f.tglDOJ, QLocale::ShortFormat) : QString()});
    return rows;
}

ReportRequest fEmployer::printRequest() const
{
    // The report follows the current language, and the print right is passed on with the headers.
    return LedgerPrint::withHeaders(EmployeeStore::printRequest(AppState::instance().indonesian()), rights().print);
}

void fEmployer::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

void fEmployer::nameLeft()
{
    // Only while adding or editing; in browse leaving an empty name says nothing.
    if (ModeForm() == Browse)
        return;
    QLineEdit *nama = box(QStringLiteral("txtNama"));
    if (!nama->text().trimmed().isEmpty())
        return;
    Prompter::get().tell(nameMissingOnLeave(), AppState::instance().NamaAplikasi, Prompter::NoIcon);
    m_pages->setCurrentIndex(0);
    nama->setFocus();
}

void fEmployer::amountLeft(QLineEdit *e)
{
    // The typed text is rewritten as a formatted amount when the box is left.
    e->setText(Formats::amount(TextToNumber(e->text())));
}

bool fEmployer::enterMove(QObject *watched)
{
    // Focus moves only to an enabled, visible widget, but Enter counts as handled either way.
    auto to = [](QWidget *w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
        return true;
    };
    // Enter on the basic salary proposes the derived amounts, then skips overtime and insurance to
    // go to food money.
    if (watched == m_basic) {
        derive();
        return to(m_food);
    }
    if (watched == m_food)
        return to(m_advance);
    if (watched == m_advance)
        return to(m_site);
    // Enter on the last pay box goes to the qualifications page, and on the first party's position
    // to the salary page.
    if (watched == m_site) {
        BttnEmp(2);
        return true;
    }
    if (watched == box(QStringLiteral("txtJabPihak1"))) {
        BttnEmp(1);
        return true;
    }
    if (watched == m_tglLahir)
        return to(box(QStringLiteral("txtTmpLahir")));
    if (watched == m_doj)
        return to(m_statKawin);
    if (watched == m_doa)
        return to(box(QStringLiteral("TxtNamaPihak1")));
    // false leaves Enter to the base class.
    return false;
}

bool fEmployer::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            bool moved = false;
            guarded([&] { moved = enterMove(watched); });
            // A handled Enter is swallowed; otherwise the key goes on to the base filter.
            if (moved)
                return true;
        } else if (edit && m_payLimits.contains(edit) && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Only digits and separators in four of the pay boxes; each box takes so many characters.
            const bool digitsOnly = edit != m_ot && edit != m_site;
            if (digitsOnly && !amountKey(key->text()))
                return true;
            // The selection would be replaced, so it does not count: with a limit of 10, ten
            // characters of which three are selected leave room for the key.
            if (edit->text().size() - edit->selectedText().size() >= m_payLimits.value(edit))
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && edit) {
        // Losing focus to another window does nothing, so switching applications neither rewrites
        // an amount nor warns about the name.
        if (!leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason())) {
            if (m_payLimits.contains(edit))
                guarded([this, edit] { amountLeft(edit); });
            else if (edit == box(QStringLiteral("txtNama")))
                QTimer::singleShot(0, this, [this] { guarded([this] { nameLeft(); }); });
        }
    }
    // Every event, handled or not, still reaches the base class filter unless it was swallowed
    // above.
    return MasterScreen::eventFilter(watched, event);
}

} // namespace lumerak
