/*
 * Builds the global-parameter screen on MasterScreen: an ID box, a capitalised description box, an
 * editable value combo and a grid that lists every stored parameter. CetakData loads the parameter
 * whose ID is in the ID box. It fills the value combo according to the kind ParameterStore::kindOf
 * gives that ID: account descriptions for account parameters, the kind's fixed choices for the
 * others. Leaving the value box rewrites the typed text into the form its kind shows. RekamData2
 * saves through ParameterStore and reloads all global parameters into AppState. For the language
 * parameter it also resets the report folder and re-captions the main menu.
 */
#include "shell/fKonstanta.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "core/PickBox.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include "core/TextLimit.h"
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

// Registers the factory under "S01", so the screen registry can build this screen from a
// ScreenContext.
LUMERAK_REGISTER_SCREEN("S01", [](const ScreenContext &c) -> QWidget * { return new fKonstanta(c); })

fKonstanta::fKonstanta(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fKonstanta"));
    auto *grid = new QGridLayout(dataArea());
    // The three labels are created without text; SetBahasa gives them their captions.
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(dataArea());
        m_labels[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        grid->addWidget(m_labels[i], i, 0);
    }
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    TextLimit::fit(m_kode, 10);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("txtNama"));
    TextLimit::fit(m_nama, 50);
    m_value = new QComboBox(dataArea());
    m_value->setObjectName(QStringLiteral("TxtKodeAcc"));
    m_value->setEditable(true);
    // NoInsert keeps Enter from adding typed text as a list item, so the list holds only what
    // LoadAccount or CetakData puts in.
    m_value->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(m_value);
    // No box takes more than its column holds.
    TextLimit::fitToColumn(m_kode, *context.db, QStringLiteral("GlobalKons"), QStringLiteral("NoUrut"), m_kode->maxLength());
    TextLimit::fitToColumn(m_nama, *context.db, QStringLiteral("GlobalKons"), QStringLiteral("Keterangan"), m_nama->maxLength());
    TextLimit::fitToColumn(m_value->lineEdit(), *context.db, QStringLiteral("GlobalKons"), QStringLiteral("Kode"));
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_nama, 1, 1, 1, 2);
    grid->addWidget(m_value, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    setCodeField(m_kode);
    addField(m_nama);
    addField(m_value);
    // The description is keyed in capitals, like the ID.
    connect(m_nama, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Only text holding lowercase letters is rewritten. setText moves the cursor to the end,
        // so its place is saved and restored: typing "a" after "AB|C" gives "ABA|C". textEdited is
        // emitted for user edits, not for setText, so this does not call itself again.
        if (text != text.toUpper()) {
            const int pos = m_nama->cursorPosition();
            m_nama->setText(text.toUpper());
            m_nama->setCursorPosition(pos);
        }
    });
    // A failed account lookup is swallowed so that leaving the box never blocks the user.
    connect(m_value->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        try {
            normaliseValue();
        } catch (const DbError &) {
            // Looking an account up is a convenience; the typed text stays.
        }
    });
    setGridColumns({QStringLiteral("ID"), QStringLiteral("Names"), QStringLiteral("Values")});
    grdCari()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on a line shows its parameter.
    connect(grdCari(), &QTableView::clicked, this, [this](const QModelIndex &index) {
        // Clicks outside Browse mode are ignored, so a click in the list cannot replace an entry
        // being edited.
        if (!index.isValid() || ModeForm() != Browse)
            return;
        try {
            gridRowTaken(index.row());
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
        }
    });
}

void fKonstanta::SetBahasa()
{
    // The grid headers are reset only for Indonesian; the English ones come from the constructor.
    const bool id = AppState::instance().indonesian();
    m_labels[0]->setText(id ? QStringLiteral("Kode") : QStringLiteral("Parameter ID"));
    m_labels[1]->setText(id ? QStringLiteral("Nama") : QStringLiteral("Parameter Names"));
    m_labels[2]->setText(id ? QStringLiteral("Nilai") : QStringLiteral("Parameter Values"));
    if (id)
        setGridColumns({QStringLiteral("Kode"), QStringLiteral("N a m a "), QStringLiteral("Nilai")});
}

Rights fKonstanta::toolbarCommands() const
{
    // Parameters are only changed: no New, Delete, Find or Print.
    Rights r;
    r.edit = true;
    return r;
}

QWidget *fKonstanta::firstField() const
{
    return m_nama;
}

void fKonstanta::LoadAccount()
{
    const QStringList accounts = m_store.accountChoices();
    const QString typed = m_value->currentText();
    // clear() would drop the typed text, so it is kept and put back. With no ledger in use the
    // list stays empty. Index -1 leaves no item selected, so the edit text is not replaced by the
    // first account.
    m_value->clear();
    if (AppState::instance().ledgerInUse())
        m_value->addItems(accounts);
    m_value->setCurrentIndex(-1);
    m_value->setEditText(typed);
}

void fKonstanta::BlankForm()
{
    MasterScreen::BlankForm();
    LoadAccount();
    // LoadAccount keeps whatever was typed, so the value box is cleared after it.
    m_value->clearEditText();
}

bool fKonstanta::codeExists(const QString &code)
{
    return m_store.find(code).has_value();
}

bool fKonstanta::CetakData()
{
    WaitCursor busy;
    const QString id = m_kode->text();
    const auto row = m_store.find(id);
    const ParameterStore::Kind kind = ParameterStore::kindOf(id);
    const QString stored = row ? row->kode : QString();
    // An unknown ID keeps what was keyed in the ID box and empties only the description.
    if (row) {
        m_kode->setText(row->noUrut);
        m_nama->setText(row->keterangan);
    } else {
        m_nama->clear();
    }
    if (kind == ParameterStore::Account) {
        // The edit text is emptied first so that LoadAccount does not carry the previous
        // parameter's value over.
        m_value->setEditText(QString());
        LoadAccount();
        m_value->setEditText(row ? m_store.describeAccount(stored) : QString());
    } else {
        m_value->clear();
        m_value->addItems(ParameterStore::choices(kind));
        m_value->setCurrentIndex(-1);
        m_value->setEditText(row ? ParameterStore::shownValue(kind, stored) : QString());
    }
    // The grid line is looked up even when no row was found; selectGridLine then changes nothing.
    selectGridLine(id);
    return row.has_value();
}

void fKonstanta::normaliseValue()
{
    const ParameterStore::Kind kind = ParameterStore::kindOf(m_kode->text());
    const QString typed = m_value->currentText();
    // Example: for a non-account kind, typed text that normalise returns unchanged is left alone,
    // because setEditText runs only when the text differs.
    const QString shown = kind == ParameterStore::Account ? m_store.describeAccount(typed)
                                                          : ParameterStore::normalise(kind, typed);
    if (shown != typed)
        m_value->setEditText(shown);
}

bool fKonstanta::RekamData2()
{
    // The window's own right, whatever the button showed.
    if (!rights().edit)
        return false;
    const QString id = m_kode->text().trimmed();
    QString message;
    bool saved = false;
    {
        // The busy cursor ends with this block, before any warning is shown.
        WaitCursor busy;
        saved = m_store.save(id, m_nama->text(), m_value->currentText(), &message);
    }
    if (!saved) {
        // A failed save with no message returns false without telling the user anything.
        if (!message.isEmpty())
            Prompter::get().tell(message, AppState::instance().NamaAplikasi, Prompter::Warning);
        return false;
    }
    // The change takes effect at once in the whole program.
    ParameterLoader::LoadGlobalKons(db(), AppState::instance());
    if (ParameterStore::kindOf(id) == ParameterStore::Language)
        languageSaved();
    return true;
}

void fKonstanta::languageSaved()
{
    AppState &st = AppState::instance();
    st.FolderReport = ParameterLoader::folderReport(st.Bahasa);
    // The window holding this screen is tried first; otherwise the first MainWindow among the
    // top-level widgets is used. If there is none, only the report folder changes.
    MainWindow *main = qobject_cast<MainWindow *>(window());
    if (!main) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<MainWindow *>(w)))
                break;
    }
    if (!main)
        return;
    try {
        main->mainMenu()->NamaMenu(db(), st.Bahasa);
    } catch (const DbError &e) {
        Prompter::get().tell(e.text(), st.NamaAplikasi, Prompter::Critical);
    }
}

void fKonstanta::LoadGrid()
{
    WaitCursor busy;
    QStandardItemModel *model = gridModel();
    model->removeRows(0, model->rowCount());
    for (const ParameterStore::Row &r : m_store.all())
        model->appendRow({new QStandardItem(r.noUrut), new QStandardItem(r.keterangan), new QStandardItem(r.kode)});
}

void fKonstanta::selectGridLine(const QString &noUrut)
{
    QStandardItemModel *model = gridModel();
    // Linear scan of column 0 for an exact match; the first match is selected.
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->item(i, 0)->text() == noUrut) {
            grdCari()->setCurrentIndex(model->index(i, 0));
            return;
        }
    }
}

} // namespace lumerak
