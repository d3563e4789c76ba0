/*
 * Builds and registers three product setup screens. The category screen is a code-and-name screen
 * over JenisProdukStore. The unit and special-price screens share SetupRecordScreen over
 * SatuanStore and SpecialPriceStore. Each screen lays out its boxes and radio options, hands them
 * to MasterScreen as fields, and fills its grid from the store's list. Loading a record looks up
 * the store by the trimmed code. Saves go through the store and are reported by tellSave, while
 * deletes are refused through deletable and carried out through remove. Radio groups use the
 * stored numbers as button ids, so checkedId() is the value that gets saved.
 */
#include "masterdata/ProductSetupScreens.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/SetupOutcome.h"
#include "report/CetakLaporan.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace lumerak {

// Each entry ties a screen code to a factory that builds that screen from the given ScreenContext.
LUMERAK_REGISTER_SCREEN("F02", [](const ScreenContext &c) -> QWidget * { return new fAccJenisProduk(c); })
LUMERAK_REGISTER_SCREEN("S06", [](const ScreenContext &c) -> QWidget * { return new frmSatuan(c); })
LUMERAK_REGISTER_SCREEN("S07", [](const ScreenContext &c) -> QWidget * { return new frmSpecialPrice(c); })

namespace {

// What the three screens tell of a save and of a delete.
bool tellSave(SetupSave r, QLineEdit *code)
{
    // Only Saved yields true. Every other outcome yields false, and all but Aborted show a message
    // titled with the application name; NoCode also puts the focus back in the code box so the
    // code can be typed at once.
    const AppState &s = AppState::instance();
    switch (r) {
    case SetupSave::Saved: return true;
    case SetupSave::NoCode: Prompter::get().tell(s.PesanIsikan, s.NamaAplikasi); code->setFocus(); return false;
    case SetupSave::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case SetupSave::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    // Aborted is silent, so the caller just sees false.
    case SetupSave::Aborted: return false;
    }
    // Reached only for a value outside the listed cases, which counts as not saved.
    return false;
}

// The not-found text, and an English refusal text that carries the store's failure message, both
// go to SetupOutcome::deleted, and its result decides whether the delete counts as done.
bool tellDelete(SetupDelete r, const QString &failure)
{
    // The same text in both languages.
    return SetupOutcome::deleted(r, AppState::instance().PesanTidakAda,
                                 QStringLiteral("This record can not to be deleted , Error :\n") + failure);
}

bool codeTyped(QLineEdit *code)
{
    // Spaces alone count as no code: "  " trims to empty, so the save stops with the fill-in
    // message and the focus goes to the box.
    if (!code->text().trimmed().isEmpty())
        return true;
    tellSave(SetupSave::NoCode, code);
    return false;
}

QLabel *labelFor(QWidget *parent, const char *name)
{
    // Parented to the data area, so Qt deletes the label with it; the object name is how the
    // widget can be looked up later.
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *boxFor(QWidget *parent, const char *name)
{
    // Same as labelFor: parented to the data area and named for lookup.
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

void clearGroup(QButtonGroup *g)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // every button is cleared and then restored; without this a blanked form would still show the
    // last choice.
    g->setExclusive(false);
    for (QAbstractButton *b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

MasterSettings wholeTable(int codeWidth, bool upper)
{
    // Settings shared by the unit and special-price screens: a grid row is taken on a click, and
    // the caller gives the code width and case, e.g. 10 mixed-case characters for units and 2 for
    // special prices.
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = codeWidth;
    s.codeUpperCase = upper;
    // After a new record (or a code found taken) the screen is ready for the next.
    s.afterAdd = MasterSettings::AfterAdd::AddAgain;
    // A code already taken is reported both while adding and again on save.
    s.tellExistingWhileAdding = true;
    s.tellDuplicateOnSave = true;
    return s;
}

} // namespace

// ---- the unit and special-price frame --------------------------------------

template <typename Store>
SetupRecordScreen<Store>::SetupRecordScreen(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
}

// True when the store finds a record under the code exactly as passed, with no trimming here.
template <typename Store> bool SetupRecordScreen<Store>::codeExists(const QString &code)
{
    return m_store.find(code).has_value();
}

// Only a non-blank code is required before a save; the other boxes may stay empty.
template <typename Store> bool SetupRecordScreen<Store>::validate() { return codeTyped(m_kode); }

template <typename Store> bool SetupRecordScreen<Store>::deleteRefused()
{
    // The trimmed code is checked by the store's usage queries, and SetupOutcome::refused turns
    // that outcome into the refusal flag.
    return SetupOutcome::refused(m_store.deletable(m_kode->text().trimmed()));
}

template <typename Store> bool SetupRecordScreen<Store>::HapusData()
{
    // Without the delete right nothing is removed and false is returned; otherwise the store's
    // outcome and its failure text go to tellDelete.
    return rights().hapus && tellDelete(m_store.remove(m_kode->text().trimmed()), m_store.failure());
}

template <typename Store> void SetupRecordScreen<Store>::CetakLaporan()
{
    // Printing needs the print right; the request comes from the subclass's printRequest.
    if (rights().print)
        lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

// The template's definitions live only in this file and the header declares them extern, so these
// two lines make the only instances; a screen over another store type needs its own line here.
template class SetupRecordScreen<SatuanStore>;
template class SetupRecordScreen<SpecialPriceStore>;

// ---- product categories ----------------------------------------------------

namespace {
MasterSettings categorySettings()
{
    // Starts from the keyed-by-choice settings, passing 5, the store's code width, and then turns
    // Find off.
    MasterSettings s = CodeNameScreen::keyedByChoice(5);
    s.find = MasterSettings::Find::None;
    return s;
}
} // namespace

// The unique_ptr hands the JenisProdukStore over to CodeNameScreen to own.
fAccJenisProduk::fAccJenisProduk(const ScreenContext &context, QWidget *parent)
    : CodeNameScreen(context, std::make_unique<JenisProdukStore>(*context.db),
                     {.objectName = QStringLiteral("fAccJenisProduk"),
                      .settings = categorySettings(),
                      .codeLabel = "LabelID",
                      .nameLabel = "LblNama",
                      .codeBoxWidth = 100,
                      .nameTable = QStringLiteral("JenisProduk"),
                      .nameColumn = QStringLiteral("JenisProduk")},
                     parent)
{
}

fAccJenisProduk::~fAccJenisProduk()
{
    // The program's category list follows what was changed here.
    try {
        // Exceptions from the reload are swallowed because one escaping a destructor would end the
        // program.
        ParameterLoader::LoadJenisProduk(db(), AppState::instance());
    } catch (...) {
    }
}

Rights fAccJenisProduk::toolbarCommands() const
{
    Rights r = Rights::all();
    r.view = false; // Find has no command here
    return r;
}

void fAccJenisProduk::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    setCaptions(id ? QStringLiteral("Kode") : QStringLiteral("ID"),
                id ? QStringLiteral("Jenis Produk") : QStringLiteral("Category Name"));
}

QString fAccJenisProduk::missingCodeText() const
{
    // A missing code is reported with the general fill-in text.
    return AppState::instance().PesanIsikan;
}

// ---- units -----------------------------------------------------------------

frmSatuan::frmSatuan(const ScreenContext &context, QWidget *parent)
    : SetupRecordScreen(context, parent)
{
    setObjectName(QStringLiteral("frmSatuan"));
    // Unit codes take up to 10 characters and are not forced to capitals.
    setSettings(wholeTable(10, false));
    auto *grid = new QGridLayout(dataArea());
    m_lblName = labelFor(dataArea(), "lblName");
    m_lblSimbol = labelFor(dataArea(), "lblSimbol");
    m_lblDemensi = labelFor(dataArea(), "lblDemensi");
    m_kode = boxFor(dataArea(), "txtKode");
    TextLimit::fitToColumn(m_kode, db(), QStringLiteral("TbSatuan"), QStringLiteral("Satuan"), 10);
    m_nama = boxFor(dataArea(), "txtNama");
    TextLimit::fitToColumn(m_nama, db(), QStringLiteral("TbSatuan"), QStringLiteral("Simbol"), 50);
    auto *options = new QWidget(dataArea());
    auto *og = new QGridLayout(options);
    og->setContentsMargins(0, 0, 0, 0);
    // Button ids 0 to 3 equal the stored dimension, so checkedId() needs no mapping; for example,
    // "2 Dimension" is id 2.
    m_group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(options);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        m_group->addButton(m_options[i], i);
        // Two options per row: i = 3 lands on row 1, column 1.
        og->addWidget(m_options[i], i / 2, i % 2);
    }
    grid->addWidget(m_lblName, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_lblSimbol, 1, 0);
    grid->addWidget(m_nama, 1, 1);
    grid->addWidget(m_lblDemensi, 2, 0);
    grid->addWidget(options, 2, 1);
    static const char *const names[] = {"txtLabel1", "txtLabel2", "txtLabel3"};
    static const char *const lnames[] = {"label1", "label2", "label3"};
    for (int i = 0; i < 3; ++i) {
        m_lblLabels[i] = labelFor(dataArea(), lnames[i]);
        m_labels[i] = boxFor(dataArea(), names[i]);
        // The label boxes are sized from Label1 to Label3 of TbSatuan, the first with 10 passed
        // and the others with 50.
        TextLimit::fitToColumn(m_labels[i], db(), QStringLiteral("TbSatuan"), QStringLiteral("Label%1").arg(i + 1),
                               i == 0 ? 10 : 50);
        // Label rows follow the three fixed rows, so label i sits on row 3 + i.
        grid->addWidget(m_lblLabels[i], 3 + i, 0);
        grid->addWidget(m_labels[i], 3 + i, 1);
    }
    grid->setColumnStretch(1, 1);
    // The code box is registered apart from the other fields, which are added in the order name,
    // four options, three labels.
    setCodeField(m_kode, false);
    addField(m_nama);
    for (QRadioButton *o : m_options)
        addField(o);
    for (QLineEdit *e : m_labels)
        addField(e);
}

void frmSatuan::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblName->setText(t("Unit Name", "Satuan"));
    m_lblSimbol->setText(t("Symbol", "Simbol"));
    m_lblDemensi->setText(t("Dimension", "Dimensi Satuan"));
    m_lblLabels[0]->setText(QStringLiteral("Label -1"));
    m_lblLabels[1]->setText(QStringLiteral("Label-2"));
    m_lblLabels[2]->setText(QStringLiteral("Label-3"));
    m_options[0]->setText(t("No Demension", "Tidak Berdimensi"));
    m_options[1]->setText(t("1  Demension", "1 Berdimensi"));
    m_options[2]->setText(t("2  Demension", "2 Berdimensi"));
    m_options[3]->setText(t("3  Demension", "3 Berdimensi"));
    // The six headings follow the column order of LoadGrid's rows, and the two heading groups
    // below span 2 and 4 of them, covering all six.
    setGridColumns({m_lblName->text(), m_lblSimbol->text(), QStringLiteral("Dimension"),
                    id ? m_lblLabels[0]->text() : QStringLiteral("Label-1"), m_lblLabels[1]->text(),
                    m_lblLabels[2]->text()});
    setGridColumnGroups({{t("Unit", "Satuan"), 2}, {t("Demension", "Dimensi Satuan"), 4}});
}

void frmSatuan::BlankForm()
{
    // Base blanking runs first, then the options are cleared so no dimension stays checked.
    MasterScreen::BlankForm();
    clearGroup(m_group);
}

int frmSatuan::dimensi() const
{
    const int id = m_group->checkedId();
    // With nothing checked checkedId() is -1, which reads as 0, the same as "No Dimension".
    return id < 0 ? 0 : id;
}

bool frmSatuan::CetakData()
{
    // The boxes are refilled from the stored row, so the code box shows the saved code; an unknown
    // code leaves the form as it is and returns false.
    const auto u = m_store.find(m_kode->text().trimmed());
    if (!u)
        return false;
    m_kode->setText(u->satuan);
    m_nama->setText(u->simbol);
    m_labels[0]->setText(u->label1);
    m_labels[1]->setText(u->label2);
    m_labels[2]->setText(u->label3);
    // A stored dimension outside 0 to 3 is ignored here.
    if (u->dimensi >= 0 && u->dimensi <= 3)
        m_options[u->dimensi]->setChecked(true);
    return true;
}

SatuanStore::Unit frmSatuan::typed() const
{
    // Only the code is trimmed; the symbol and labels go to the store as typed.
    return {m_kode->text().trimmed(), m_nama->text(), dimensi(), m_labels[0]->text(), m_labels[1]->text(),
            m_labels[2]->text()};
}

// Without the add right the store is never called, and false comes back with no message.
bool frmSatuan::RekamData() { return rights().add && tellSave(m_store.RekamData(typed()), m_kode); }

bool frmSatuan::RekamData2()
{
    SatuanStore::Unit u = typed();
    // The update is keyed by editedCode() rather than the box text, so the record being edited is
    // the one changed.
    u.satuan = editedCode();
    return rights().edit && tellSave(m_store.RekamData2(u), m_kode);
}

void frmSatuan::LoadGrid()
{
    QList<QStringList> rows;
    for (const auto &u : m_store.list())
        rows.append({u.satuan, u.simbol, QString::number(u.dimensi), u.label1, u.label2, u.label3});
    fillGridRows(rows);
}

ReportRequest frmSatuan::printRequest() const
{
    // The store's report request gets its headers through LedgerPrint, which is also given the
    // print right.
    return LedgerPrint::withHeaders(SatuanStore::printRequest(), rights().print);
}

// ---- special prices --------------------------------------------------------

frmSpecialPrice::frmSpecialPrice(const ScreenContext &context, QWidget *parent)
    : SetupRecordScreen(context, parent)
{
    setObjectName(QStringLiteral("frmSpecialPrice"));
    // Special-price codes take up to 2 characters and are not forced to capitals.
    setSettings(wholeTable(2, false));
    auto *grid = new QGridLayout(dataArea());
    m_lblName = labelFor(dataArea(), "lblname");
    m_lblSimbol = labelFor(dataArea(), "lblSimbol");
    m_lblDemensi = labelFor(dataArea(), "lblDemensi");
    m_label1 = labelFor(dataArea(), "label1");
    m_label2 = labelFor(dataArea(), "Label2");
    m_label3 = labelFor(dataArea(), "Label3");
    m_kode = boxFor(dataArea(), "txtKode");
    m_kode->setMaximumWidth(60);
    m_nama = boxFor(dataArea(), "txtNama");
    TextLimit::fitToColumn(m_nama, db(), QStringLiteral("SpecialPrice"), QStringLiteral("Description"), 50);
    m_value = boxFor(dataArea(), "txtValue");
    // The value box holds up to 50 characters and is right-aligned as a number.
    TextLimit::fit(m_value, 50);
    m_value->setMaximumWidth(100);
    m_value->setAlignment(Qt::AlignRight);
    auto *types = new QGroupBox(dataArea());
    auto *tg = new QGridLayout(types);
    m_typeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(types);
        m_types[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Type ids run 1 to 4 and range ids 1 to 2, the same numbers stored in Type and Range; for
        // example, "Free" is id 3.
        m_typeGroup->addButton(m_types[i], i + 1);
        tg->addWidget(m_types[i], i / 2, i % 2);
    }
    auto *ranges = new QGroupBox(dataArea());
    auto *rg = new QHBoxLayout(ranges);
    m_rangeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_ranges[i] = new QRadioButton(ranges);
        m_ranges[i]->setObjectName(i == 0 ? QStringLiteral("opItem1") : QStringLiteral("OpItem2"));
        m_rangeGroup->addButton(m_ranges[i], i + 1);
        rg->addWidget(m_ranges[i]);
    }
    // The value box and its percent caption share one grid cell, so typeChosen can hide and show
    // them together.
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_value);
    valueRow->addWidget(m_label3);
    valueRow->addStretch(1);
    grid->addWidget(m_lblName, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_lblSimbol, 1, 0);
    grid->addWidget(m_nama, 1, 1);
    grid->addWidget(m_lblDemensi, 2, 0);
    grid->addWidget(types, 2, 1);
    grid->addWidget(m_label1, 3, 0);
    grid->addWidget(ranges, 3, 1);
    grid->addWidget(m_label2, 4, 0);
    grid->addLayout(valueRow, 4, 1);
    grid->setColumnStretch(1, 1);
    setCodeField(m_kode, false);
    addField(m_nama);
    for (QRadioButton *o : m_types)
        addField(o);
    for (QRadioButton *o : m_ranges)
        addField(o);
    addField(m_value);
    // idToggled fires both for the button turned off and for the one turned on; only the one
    // turned on is passed on, so typeChosen runs once per change.
    connect(m_typeGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            typeChosen(id);
    });
}

void frmSpecialPrice::typeChosen(int type)
{
    // A free or custom price takes no percentage.
    const bool percent = type == 1 || type == 2;
    if (!percent)
        m_value->setText(QStringLiteral("0"));
    // For type 1 or 2 the box shows again with whatever text it holds.
    m_value->setVisible(percent);
    m_label3->setVisible(percent);
}

void frmSpecialPrice::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblName->setText(t("Code", "Kode"));
    m_lblSimbol->setText(t("Description", "Dikripsi"));
    m_lblDemensi->setText(t("Type", "Tipe"));
    m_label1->setText(t("Apply To", "Gunakan Pada"));
    m_label2->setText(t("Value", "Nilai"));
    m_label3->setText(t("% From Basic Price", "% Dari Harga Dasar"));
    m_types[0]->setText(t("Increment Sales Price", "Tambah Harga Jual"));
    m_types[1]->setText(t("Decrement Sales Price", "Kurangi Harga Jual"));
    m_types[2]->setText(QStringLiteral("Free"));
    m_types[3]->setText(t("Custom Sales Price", "Entri Harga"));
    m_ranges[0]->setText(t("Per Item at Order", "Per Item Order"));
    m_ranges[1]->setText(t("All Item at Order", "Semua Item Order"));
    // Indonesian headings reuse the captions, while English ones are fixed texts. The five columns
    // follow LoadGrid's row order, and the groups below span 2 and 3 of them.
    if (id)
        setGridColumns({m_lblName->text(), m_lblSimbol->text(), m_lblDemensi->text(), m_label1->text(), m_label2->text()});
    else
        setGridColumns({QStringLiteral("Code"), QStringLiteral("Decription"), QStringLiteral("Type"),
                        QStringLiteral("Apply To"), QStringLiteral("Value (%)")});
    setGridColumnGroups({{t("Sales Price ID", "Kode Harga Jual"), 2}, {t("Sales Price Value", "Ketentuan Harga Jual"), 3}});
}

void frmSpecialPrice::BlankForm()
{
    MasterScreen::BlankForm();
    // Both groups are cleared; the value box keeps the visibility of the last chosen type.
    clearGroup(m_typeGroup);
    clearGroup(m_rangeGroup);
}

bool frmSpecialPrice::CetakData()
{
    const auto o = m_store.find(m_kode->text().trimmed());
    if (!o)
        return false;
    m_kode->setText(o->kode);
    m_nama->setText(o->description);
    // typeChosen is called directly because setChecked on a button that is already checked sends
    // no toggle signal, and the box's visibility must still follow the loaded type.
    if (o->type >= 1 && o->type <= 4) {
        m_types[o->type - 1]->setChecked(true);
        typeChosen(o->type);
    }
    // A stored range other than 1 or 2 checks no option.
    if (o->range == 1 || o->range == 2)
        m_ranges[o->range - 1]->setChecked(true);
    // The stored value is written after typeChosen, so it replaces the 0 that type 3 or 4 put in
    // the hidden box.
    m_value->setText(Formats::plain(o->nilai));
    return true;
}

SpecialPriceStore::Option frmSpecialPrice::typed() const
{
    SpecialPriceStore::Option o;
    o.kode = m_kode->text().trimmed();
    o.description = m_nama->text();
    // An unchecked group gives -1, which is stored as 0.
    o.type = qMax(0, m_typeGroup->checkedId());
    o.range = qMax(0, m_rangeGroup->checkedId());
    // Types 3 and 4 always save 0 whatever the box holds; type 1 with "15" typed saves 15.
    o.nilai = (o.type == 3 || o.type == 4) ? 0.0 : TextToNumber(m_value->text());
    return o;
}

bool frmSpecialPrice::RekamData()
{
    const AppState &a = AppState::instance();
    // The session's company and branch codes go in with a new option only; an edit leaves them
    // unchanged.
    return rights().add && tellSave(m_store.RekamData(typed(), a.SesiKodePerusahaan, a.SesiKodeCabang), m_kode);
}

bool frmSpecialPrice::RekamData2()
{
    SpecialPriceStore::Option o = typed();
    // As with units, the update is keyed by editedCode() rather than the box text.
    o.kode = editedCode();
    return rights().edit && tellSave(m_store.RekamData2(o), m_kode);
}

void frmSpecialPrice::LoadGrid()
{
    const AppState &a = AppState::instance();
    QList<QStringList> rows;
    // The type is shown by its caption from NamaOpsiHarga. Range 1 reads "Per Item" and any other
    // value reads "Per Nota", as in the printed list.
    for (const auto &o : m_store.list())
        rows.append({o.kode, o.description, AppState::entry(a.NamaOpsiHarga, o.type),
                     o.range == 1 ? QStringLiteral("Per Item") : QStringLiteral("Per Nota"), Formats::plain(o.nilai)});
    fillGridRows(rows);
}

ReportRequest frmSpecialPrice::printRequest() const
{
    // The type captions are passed along so the report can name each type.
    return LedgerPrint::withHeaders(SpecialPriceStore::printRequest(AppState::instance().NamaOpsiHarga),
                                    rights().print);
}

} // namespace lumerak
