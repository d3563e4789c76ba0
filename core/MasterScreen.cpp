/*
 * A window for keeping one kind of master record: a toolbar over the record's fields and a list
 * grid, run as a small state machine of Browse, Adding and Editing (setMode). Toolbar commands,
 * grid clicks, the search frame and keys in the code field all pass through guarded() into New,
 * EditRecord, Save, Cancel, Delete, Find, Print and Exit. These check the window's rights and
 * mode, then call the record's own steps at fixed points: codeExists, CetakData to show, RekamData
 * or RekamData2 to write, HapusData, LoadGrid, NomorKode and searchRows. MasterSettings, set
 * through setSettings, chooses how the list, Find, the after-add step and the save question
 * behave. The flags m_lookingUp, m_focusAfterLookUp, m_codeLeftByKey and m_confirming keep focus
 * changes from starting a second look-up or a second question.
 */
#include "core/MasterScreen.h"
#include "core/ColumnGroupBand.h"
#include "core/KeyedEntry.h"
#include "core/TextLimit.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Helpers.h"
#include "core/PickBox.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QScopeGuard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// The grid starts in the window's own layout under the data area; buildSearchFrame later moves it
// into the search frame when the settings ask for one.
MasterScreen::MasterScreen(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_toolbar = new ScreenToolbar(this);
    m_layout->addWidget(m_toolbar);
    m_dataArea = new QWidget(this);
    m_dataArea->setObjectName(QStringLiteral("dataArea"));
    lockedFieldsReadable(m_dataArea);
    m_layout->addWidget(m_dataArea);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdCari"));
    m_gridModel = new QStandardItemModel(this);
    m_grid->setModel(m_gridModel);
    // Rows are only picked, never edited in place; a pick reaches the record through gridRowTaken
    // or cmdTutup, which both take the code from column 0.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    FormatGrid(m_grid);
    m_layout->addWidget(m_grid, 1);
    // Height the form and the list leave (a window taller than its form) stays below them.
    m_layout->addStretch(0);
    // What the user keyed into the record: the toolbar, the list and the search are not the record.
    m_keyed = new KeyedEntry(this, [this] { return QList<QWidget *>{m_toolbar, m_grid, m_searchFrame}; });

    connect(m_toolbar, &ScreenToolbar::command, this, &MasterScreen::onCommand);
    // A name with no entry gives a default Extra whose handler is empty, so nothing runs. An extra
    // runs only in Browse, and only after a covering search frame has been hidden so the record is
    // in view.
    connect(m_toolbar, &ScreenToolbar::extraCommand, this, [this](const QString &name) {
        const Extra e = m_extras.value(name);
        // The window's own rights decide, not only the button's visibility.
        if (m_mode != Browse || !e.handler || (e.allowed && !e.allowed(rights())))
            return;
        closeCoveringSearch();
        guarded(e.handler);
    });
    // In search-frame list mode a double-click acts as Close, which hides the frame and loads the
    // picked row's code. Otherwise only the DoubleClick pick setting loads the row.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        if (m_searchFrame && m_settings.list == MasterSettings::List::SearchFrame) {
            // A picked row of the search frame acts as its Close, unless rows take no pick.
            if (m_settings.gridPick != MasterSettings::GridPick::None)
                guarded([this] { cmdTutup(); });
        } else if (m_settings.gridPick == MasterSettings::GridPick::DoubleClick)
            guarded([this, index] { gridRowTaken(index.row()); });
    });
    // A single click loads a row only when the whole table is listed and the pick setting is
    // Click.
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && m_settings.list == MasterSettings::List::WholeTable &&
            m_settings.gridPick == MasterSettings::GridPick::Click)
            guarded([this, index] { gridRowTaken(index.row()); });
    });
}

// Settings can be set again at any time; applySettings builds the search frame and its cover at
// most once.
void MasterScreen::setSettings(const MasterSettings &settings)
{
    m_settings = settings;
    applySettings();
}

// The code width is fitted here only if the code field already exists; setCodeField fits it too,
// so either call order gives the same limit.
void MasterScreen::applySettings()
{
    if (m_codeField && m_settings.codeWidth > 0)
        TextLimit::fit(m_codeField, m_settings.codeWidth);
    const bool frame = m_settings.list == MasterSettings::List::SearchFrame ||
                       m_settings.find == MasterSettings::Find::SearchFrame;
    // A frame is built when either the list or Find uses one, so Find's SearchFrame case can rely
    // on m_searchFrame and m_value existing.
    if (frame && !m_searchFrame)
        buildSearchFrame();
    // A search frame opened by Find stands in the record's place while open.
    if (m_searchFrame && m_settings.list == MasterSettings::List::SearchFrame && !m_frameCovers) {
        m_searchFrame->hide();
        coverWhileOpen(m_searchFrame, m_toolbar,
                   {m_toolbar->button(ScreenToolbar::New), m_toolbar->button(ScreenToolbar::Exit)});
        m_frameCovers = true;
    }
}

// Builds one row of criterion, value, Find and Close, with the grid below spanning all six
// columns. The frame then takes the grid's stretch in the window's layout.
void MasterScreen::buildSearchFrame()
{
    // The criterion, the value, Find and Close above the grid, which moves into the frame.
    m_searchFrame = new QFrame(this);
    m_searchFrame->setObjectName(QStringLiteral("frmCari"));
    m_searchFrame->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(m_searchFrame);
    auto *lblCari1 = new QLabel(QStringLiteral("Search By"), m_searchFrame);
    lblCari1->setObjectName(QStringLiteral("lblCari1"));
    auto *lblCari2 = new QLabel(QStringLiteral("Values"), m_searchFrame);
    lblCari2->setObjectName(QStringLiteral("lblCari2"));
    m_criteria = new QComboBox(m_searchFrame);
    m_criteria->setObjectName(QStringLiteral("txtKreteria"));
    m_value = new QLineEdit(m_searchFrame);
    m_value->setObjectName(QStringLiteral("txtValue"));
    TextLimit::fit(m_value, 50);
    auto button = [this](const QString &name, const QString &caption, const QString &tip, const QString &icon) {
        auto *b = new QToolButton(m_searchFrame);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // A missing icon leaves the button without a picture; it never stops the screen.
        const QString path = AppPaths::iconsDir() + QLatin1Char('/') + icon;
        if (QFile::exists(path)) {
            b->setIcon(QIcon(path));
            b->setIconSize(QSize(32, 32));
        }
        return b;
    };
    QToolButton *execute = button(QStringLiteral("cmdExecute"), QStringLiteral("&Find"), QStringLiteral("Find"),
                                  QStringLiteral("find.bmp"));
    QToolButton *close = button(QStringLiteral("cmdTutup"), QStringLiteral("&Close"), QStringLiteral("Exit"),
                                QStringLiteral("signin.bmp"));
    grid->addWidget(lblCari1, 0, 0);
    grid->addWidget(m_criteria, 0, 1);
    grid->addWidget(lblCari2, 0, 2);
    grid->addWidget(m_value, 0, 3);
    grid->addWidget(execute, 0, 4);
    grid->addWidget(close, 0, 5);
    // Only the value box's column grows when the window widens.
    grid->setColumnStretch(3, 1);
    // The grid leaves the window's layout before it is reparented, so that layout no longer places
    // it.
    m_layout->removeWidget(m_grid);
    m_grid->setParent(m_searchFrame);
    grid->addWidget(m_grid, 1, 0, 1, 6);
    keepSearchRows(m_grid);
    m_layout->addWidget(m_searchFrame, 1);
    // The frame shows at once only when the whole table is listed; in search-frame list mode it
    // stays hidden until Find opens it.
    m_searchFrame->setVisible(m_settings.list == MasterSettings::List::WholeTable);
    connect(execute, &QToolButton::clicked, this, [this] { guarded([this] { cmdExecute(); }); });
    connect(close, &QToolButton::clicked, this, [this] { guarded([this] { cmdTutup(); }); });
    // Return in the value box searches, just as the Find button does.
    connect(m_value, &QLineEdit::returnPressed, this, [this] { guarded([this] { cmdExecute(); }); });
}

// Builds the frame first if needed, so m_criteria exists. The chosen criterion is kept when it
// still fits the new list: index 2 is kept with five captions, but with two it falls back to 0.
void MasterScreen::setSearchCriteria(const QStringList &captions)
{
    if (!m_searchFrame)
        buildSearchFrame();
    const int current = m_criteria->currentIndex();
    m_criteria->clear();
    m_criteria->addItems(captions);
    m_criteria->setCurrentIndex(current >= 0 && current < captions.size() ? current : 0);
}

// eventFilter then watches this field for Enter and for focus leaving it, according to
// MasterSettings::confirmOn.
void MasterScreen::setConfirmField(QWidget *field)
{
    m_confirmField = field;
    field->installEventFilter(this);
}

QToolButton *MasterScreen::addCommand(const QString &objectName, const QString &caption, const QString &iconFile,
                                      std::function<bool(const Rights &)> shownWhen, std::function<void()> handler)
{
    // The same shownWhen test both shows the button and gates the handler in the extraCommand
    // slot. A second call with the same name replaces the stored entry.
    m_extras.insert(objectName, {shownWhen, std::move(handler)});
    QToolButton *b = m_toolbar->addExtra(objectName, caption, iconFile, std::move(shownWhen));
    // In entry mode the toolbar shows entry buttons; the new button appears at the next return to
    // Browse.
    if (m_mode == Browse)
        ShowButtons();
    return b;
}

void MasterScreen::setMode(Mode m)
{
    m_mode = m;
    // While a record is being edited its code is fixed: Save updates the record Edit loaded.
    if (m_codeField)
        m_codeField->setReadOnly(m == Editing);
    // Leaving Editing forgets the code being edited, so a later Save in Adding mode cannot fall
    // back on it.
    if (m != Editing)
        m_editedCode.clear();
}

QString MasterScreen::notFoundText() const
{
    // The window's own text is used when it is set; otherwise the application-wide not-found
    // message is used.
    return m_settings.notFoundText.isEmpty() ? AppState::instance().PesanTidakAda : m_settings.notFoundText;
}

void MasterScreen::setCodeField(QLineEdit *field, bool upperCase)
{
    m_codeField = field;
    m_settings.codeUpperCase = upperCase;
    if (m_settings.codeWidth > 0)
        TextLimit::fit(field, m_settings.codeWidth);
    field->installEventFilter(this);
    // textEdited fires only for user typing, not for setText. Upper-casing restores the cursor so
    // that typing in the middle of a code does not jump to its end.
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_settings.codeUpperCase && text != text.toUpper()) {
            const int pos = m_codeField->cursorPosition();
            m_codeField->setText(text.toUpper());
            m_codeField->setCursorPosition(pos);
        }
    });
    // m_focusAfterLookUp is set from how the box was left (Tab or Backtab, recorded in
    // eventFilter), so a new code moves focus to the first field only when the user tabbed out. It
    // is reset to true so that look-ups started by Enter still move focus.
    connect(field, &QLineEdit::editingFinished, this, [this] {
        // Pressing a toolbar button also ends the editing; the command itself looks the code up.
        if (!m_lookingUp) {
            m_focusAfterLookUp = m_codeLeftByKey;
            guarded([this] { codeLookUp(); });
            m_focusAfterLookUp = true;
        }
    });
}

// Added fields are the ones BlankForm clears and formHidup and formMati enable or disable. Enter
// in an added line edit moves to the next field.
void MasterScreen::addField(QWidget *field)
{
    m_fields.append(field);
    field->installEventFilter(this);
}

// Spans become start columns by running sum: ("A",2),("B",3) gives A at column 0 spanning 2 and B
// at column 2 spanning 3. The band is installed on the grid only once.
void MasterScreen::setGridColumnGroups(const QList<QPair<QString, int>> &captionsAndSpans)
{
    if (!m_gridGroups)
        m_gridGroups = ColumnGroupBand::install(m_grid);
    QList<ColumnGroupBand::Group> groups;
    int first = 0;
    for (const auto &g : captionsAndSpans) {
        groups.append({g.first, first, g.second});
        first += g.second;
    }
    m_gridGroups->setGroups(groups);
}

void MasterScreen::setGridColumns(const QStringList &captions)
{
    m_gridModel->setColumnCount(captions.size());
    m_gridModel->setHorizontalHeaderLabels(captions);
}

void MasterScreen::fillGrid(QSqlQuery &rows)
{
    // Old rows go first, so the grid shows only this query's rows; the query must be positioned
    // before its first row, and it is read to its end.
    m_gridModel->removeRows(0, m_gridModel->rowCount());
    while (rows.next()) {
        QList<QStandardItem *> line;
        const int n = rows.record().count();
        for (int i = 0; i < n; ++i)
            line.append(new QStandardItem(Db::toText(rows.value(i))));
        m_gridModel->appendRow(line);
    }
    FormatGrid(m_grid);
}

void MasterScreen::fillGridRows(const QList<QStringList> &rows)
{
    m_gridModel->removeRows(0, m_gridModel->rowCount());
    for (const QStringList &row : rows) {
        QList<QStandardItem *> line;
        for (const QString &text : row)
            line.append(new QStandardItem(text));
        m_gridModel->appendRow(line);
    }
    FormatGrid(m_grid);
}

// m_loaded is set before the work, so a load that fails with DbError is reported once and not
// retried when the window is shown again.
bool MasterScreen::Load()
{
    if (m_loaded)
        return true;
    m_loaded = true;
    try {
        SetBahasa();
        // Fields start disabled and empty in Browse; only the code field stays enabled for looking
        // records up.
        formMati();
        BlankForm();
        // A search-frame list stays empty until the first search.
        if (m_settings.list == MasterSettings::List::WholeTable)
            LoadGrid();
        ShowButtons();
        setMode(Browse);
        return true;
    } catch (const DbError &e) {
        failedToLoad(e, m_settings.loadFailureText);
        return false;
    }
}

void MasterScreen::showEvent(QShowEvent *e)
{
    ChildScreen::showEvent(e);
    // A window that was not loaded explicitly loads on its first show.
    if (!m_loaded)
        Load();
}

void MasterScreen::ShowButtons()
{
    m_toolbar->ShowButtons(rights(), toolbarCommands());
}

void MasterScreen::Hidebuttons()
{
    m_toolbar->Hidebuttons();
    // Entering entry mode hides the browse buttons and starts m_keyed, which records what the user
    // keys into the record.
    m_keyed->start();
}

void MasterScreen::rightsChanged()
{
    // In entry mode the toolbar keeps its Save and Cancel state; the new rights show at the next
    // return to Browse.
    if (m_mode == Browse)
        ShowButtons();
}

// Only the widgets given to addField are reset; the code field keeps its text unless it was also
// added. Combos go to no selection, checkable buttons are unchecked, and dates are set to today.
void MasterScreen::BlankForm()
{
    for (QWidget *w : std::as_const(m_fields)) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->clearEditText();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable())
                b->setChecked(false);
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            t->clear();
        else if (auto *d = qobject_cast<QDateEdit *>(w))
            d->setDate(QDate::currentDate());
    }
}

void MasterScreen::formHidup()
{
    for (QWidget *w : std::as_const(m_fields))
        w->setEnabled(true);
    if (m_codeField)
        m_codeField->setEnabled(true);
}

void MasterScreen::formMati()
{
    for (QWidget *w : std::as_const(m_fields))
        w->setEnabled(false);
    if (m_codeField)
        m_codeField->setEnabled(true); // the code stays open: it is how a record is looked up
}

// An existing code is shown. In Adding, the new record is given up through Cancel, which in
// CodeRecord mode shows the record again. A new code blanks the form in Browse, and in Adding
// moves on to the first field.
void MasterScreen::codeLookUp()
{
    // The code of a record being edited is fixed: a look-up would show
    // another record and drop what was typed.
    if (!m_codeField || m_mode == Editing)
        return;
    const QString code = m_codeField->text().trimmed();
    if (code.isEmpty())
        return;
    if (codeExists(code)) {
        CetakData();
        // Example: while adding, a user types an existing code "A01"; CetakData shows it, then
        // Cancel returns to Browse and the optional already-exists message follows.
        if (m_mode == Adding) {
            Cancel();
            if (m_settings.tellExistingWhileAdding)
                Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        }
    } else if (m_mode == Browse) {
        BlankForm();
    } else if (QWidget *w = firstField(); w && m_focusAfterLookUp) {
        w->setFocus(); // a new code: on to the record's first field
    }
}

void MasterScreen::FindRecord()
{
    codeLookUp();
}

void MasterScreen::gridRowTaken(int row)
{
    if (!m_codeField || m_mode == Editing)
        return;
    // Column 0 of the grid is taken as the record's code.
    m_codeField->setText(m_gridModel->index(row, 0).data().toString());
    codeLookUp();
}

void MasterScreen::closeCoveringSearch()
{
    // Only a frame that covers the record is hidden; a frame that always shows the whole table
    // stays.
    if (m_frameCovers && m_searchFrame)
        m_searchFrame->hide();
}

void MasterScreen::onCommand(ScreenToolbar::Command c)
{
    // Every command but Find and Exit acts on the record: it comes back from under the search.
    if (c != ScreenToolbar::Find && c != ScreenToolbar::Exit)
        closeCoveringSearch();
    // A command may move focus and so end the code field's editing; the flag keeps that from
    // starting a second look-up inside the command.
    m_lookingUp = true; // the code field's editing-finished belongs to this command
    switch (c) {
    case ScreenToolbar::New: guarded([this] { New(); }); break;
    case ScreenToolbar::Edit: guarded([this] { EditRecord(); }); break;
    case ScreenToolbar::Delete: guarded([this] { Delete(); }); break;
    case ScreenToolbar::Find: guarded([this] { Find(); }); break;
    case ScreenToolbar::Print: guarded([this] { Print(); }); break;
    case ScreenToolbar::Save: guarded([this] { Save(); }); break;
    case ScreenToolbar::Cancel: guarded([this] { Cancel(); }); break;
    case ScreenToolbar::Exit: guarded([this] { Exit(); }); break;
    }
    m_lookingUp = false;
}

void MasterScreen::New()
{
    if (!rights().add || m_mode != Browse)
        return;
    Hidebuttons();
    BlankForm();
    formHidup();
    // The proposed code is taken before Adding is set and put into the code field, with focus
    // there for the user to keep or change it.
    const QString code = NomorKode();
    setMode(Adding);
    if (m_codeField) {
        m_codeField->setText(code);
        m_codeField->setFocus();
    }
}

void MasterScreen::EditRecord()
{
    if (!rights().edit || m_mode != Browse)
        return;
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    const bool found = !code.isEmpty() && codeExists(code);
    // If editNeedsRecord is off, a missing or empty code still enters Editing, with m_editedCode
    // empty; Save then falls back on the code box's text.
    if (!found && m_settings.editNeedsRecord) {
        Prompter::get().tell(code.isEmpty() ? emptyCodeText() : notFoundText(), AppState::instance().NamaAplikasi);
        BlankForm();
        formMati();
        return;
    }
    if (found)
        CetakData();
    setMode(Editing);
    m_editedCode = code;
    Hidebuttons();
    formHidup();
    if (QWidget *w = firstField())
        w->setFocus();
}

// A save runs only in an entry mode whose right the user still has. Open list boxes are settled
// and validate() must pass before anything is written.
void MasterScreen::Save()
{
    if (m_mode == Browse)
        return;
    // The window's own rights, not only the button: a save needs the right of its mode.
    if ((m_mode == Adding && !rights().add) || (m_mode == Editing && !rights().edit))
        return;
    // A code typed into a list box the focus is still in is looked up as
    // leaving the box does; codes matching only in case open its list and
    // nothing is saved until one is picked.
    if (!PickBox::settleAll(this))
        return;
    if (!validate())
        return;
    const AppState &a = AppState::instance();
    // Lost at its commit and the server could not say (the user was told it
    // may have been saved): the window shows the record as it is stored now.
    const quint64 uncertain = hasDb() ? db().uncertainCommits() : 0;
    auto showStored = [this](const QString &code) {
        if (m_settings.list == MasterSettings::List::WholeTable)
            LoadGrid();
        ShowButtons();
        setMode(Browse);
        if (m_codeField)
            m_codeField->setText(code);
        BlankForm();
        CetakData();
        formMati();
    };
    if (m_mode == Adding) {
        const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
        // A code that already exists writes nothing but still leaves entry through finishAdd, as a
        // successful add does.
        if (codeExists(code)) {
            if (m_settings.tellDuplicateOnSave)
                Prompter::get().tell(a.PesanSudahAda, a.NamaAplikasi);
        } else if (!RekamData()) {
            if (hasDb() && db().uncertainCommits() != uncertain)
                showStored(code);
            // A failed add with a known outcome stays in Adding.
            return; // nothing written: stay in entry so what was typed is not lost
        }
        if (m_settings.list == MasterSettings::List::WholeTable)
            LoadGrid();
        finishAdd();
        return;
    }
    // Editing: the record Edit loaded, whatever the code box shows.
    const QString code = m_editedCode.isEmpty() && m_codeField ? m_codeField->text().trimmed() : m_editedCode;
    if (!codeExists(code)) {
        Prompter::get().tell(notFoundText(), a.NamaAplikasi);
    } else if (!RekamData2()) {
        if (hasDb() && db().uncertainCommits() != uncertain)
            showStored(code);
        return;
    }
    // A code no longer found and a successful edit both end here: back to Browse with the record
    // as stored, which is blank when it is gone.
    showStored(code);
}

// After an add, ShowRecord shows the new record and NextCode shows the next proposed code with
// empty fields. AddAgain enters Adding again: New needs Browse, which setMode has just set.
void MasterScreen::finishAdd()
{
    ShowButtons();
    setMode(Browse);
    BlankForm();
    switch (m_settings.afterAdd) {
    case MasterSettings::AfterAdd::ShowRecord:
        CetakData();
        formMati();
        break;
    case MasterSettings::AfterAdd::NextCode:
        // Browse state with the next proposed code and empty fields.
        formMati();
        if (m_codeField)
            m_codeField->setText(NomorKode());
        break;
    case MasterSettings::AfterAdd::AddAgain:
        formMati();
        New();
        break;
    }
}

void MasterScreen::Cancel()
{
    ShowButtons();
    setMode(Browse);
    BlankForm();
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    // The typed code's record is shown again only in CodeRecord mode; otherwise the form stays
    // blank.
    if (!code.isEmpty() && m_settings.cancelShows == MasterSettings::CancelShows::CodeRecord)
        CetakData();
    formMati();
}

bool MasterScreen::confirmDelete(const QString &)
{
    // The code is not used; the answer is the app-wide delete question.
    return Prompter::get().confirm(AppState::instance().PesanHapus, AppState::instance().NamaAplikasi);
}

bool MasterScreen::confirmAsked() const
{
    // A question is asked only while both the window and its toolbar are in entry.
    if (m_mode == Browse || !m_toolbar->inEntryState())
        return false;
    return m_mode == Adding ? m_settings.confirmWhenAdding : m_settings.confirmWhenEditing;
}

void MasterScreen::confirmAndSave()
{
    // m_confirming stops a second question, such as one from a focus-out queued while the dialog
    // opens. The scope guard clears it even when Save leaves by an exception.
    if (m_confirming || !confirmAsked())
        return;
    m_confirming = true;
    const auto done = qScopeGuard([this] { m_confirming = false; });
    const AppState &a = AppState::instance();
    const bool adding = m_mode == Adding;
    const Prompter::Answer answer = Prompter::get().ask(m_settings.confirmButtons, Prompter::Question, a.NamaAplikasi,
                                                        adding ? a.PesanRekam : a.PesanEdit);
    // Any answer other than Ok or Yes leaves the record in entry, unsaved.
    if (answer != Prompter::AnswerOk && answer != Prompter::AnswerYes)
        return; // nothing saved, the state stays
    Save();
    // The after-add step runs only when an add ended in Browse; a failed save that stayed in entry
    // skips it.
    if (!adding || m_mode != Browse)
        return;
    switch (m_settings.afterConfirmedAdd) {
    case MasterSettings::AfterConfirmedAdd::Nothing: break;
    case MasterSettings::AfterConfirmedAdd::New: New(); break;
    case MasterSettings::AfterConfirmedAdd::Cancel: Cancel(); break;
    }
}

void MasterScreen::Delete()
{
    if (!rights().hapus || m_mode != Browse)
        return;
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    if (code.isEmpty() || !codeExists(code)) {
        Prompter::get().tell(notFoundText(), AppState::instance().NamaAplikasi);
    } else {
        // The record is shown before the question, so the user sees what would be deleted;
        // deleteRefused can stop it before the question is asked.
        CetakData();
        if (!deleteRefused() && confirmDelete(code))
            HapusData();
    }
    BlankForm();
    // Existence is checked again: a refused, declined or failed delete shows the record, and a
    // deleted one leaves the form blank.
    if (!code.isEmpty() && codeExists(code))
        CetakData();
    formMati();
    if (m_settings.list == MasterSettings::List::WholeTable)
        LoadGrid();
    setMode(Browse);
    ShowButtons();
}

void MasterScreen::Find()
{
    if (!rights().view || m_mode != Browse)
        return;
    switch (m_settings.find) {
    case MasterSettings::Find::LookUpCode:
        FindRecord();
        break;
    case MasterSettings::Find::SearchFrame:
        // The frame was built by applySettings, because Find set to SearchFrame makes one; it is
        // raised over the record and the value box gets focus.
        openCovering(m_searchFrame);
        m_searchFrame->raise();
        m_value->setFocus();
        break;
    case MasterSettings::Find::None:
        break;
    }
}

void MasterScreen::cmdExecute()
{
    // The search returns rows that replace the grid's; the criterion is passed as its index in the
    // list setSearchCriteria gave.
    if (!rights().view || !m_searchFrame)
        return;
    // The search itself tells a failure (a value the books refuse) and leaves the rows shown, by whatever way it ran.
    guarded([this] { fillGridRows(searchRows(m_criteria->currentIndex(), m_value->text())); });
}

void MasterScreen::cmdTutup()
{
    if (!m_searchFrame)
        return;
    // The frame hides only in search-frame list mode; then the current row, if any, is loaded
    // unless a record is being edited.
    if (m_settings.list == MasterSettings::List::SearchFrame)
        m_searchFrame->hide();
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_codeField || m_mode == Editing)
        return;
    m_codeField->setText(m_gridModel->index(current.row(), 0).data().toString());
    codeLookUp();
}

void MasterScreen::Print()
{
    if (!rights().print || m_mode != Browse)
        return;
    // The Print button is hidden while the report runs, then shown according to
    // toolbarCommands().print, not according to its earlier state.
    QWidget *b = m_toolbar->button(ScreenToolbar::Print);
    b->setVisible(false);
    CetakLaporan();
    b->setVisible(toolbarCommands().print);
}

void MasterScreen::Exit()
{
    CloseChildForm(this);
}

// Checks run in this order: the confirm field's Enter or focus-out, then recording how the code
// field was left, then Enter and Escape on watched boxes.
bool MasterScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_confirmField && m_confirmField) {
        if (event->type() == QEvent::KeyPress && (m_settings.confirmOn & MasterSettings::ConfirmOnEnter)) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter asks; it never reaches the field (no line break in a notes box).
                guarded([this] { confirmAndSave(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && (m_settings.confirmOn & MasterSettings::ConfirmOnLeave)) {
            // Leaving the field for another of the window, not for a box or another window.
            if (!leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()) && !m_confirming)
                QTimer::singleShot(0, this, [this] { guarded([this] { confirmAndSave(); }); });
        }
    }
    if (watched == m_codeField && m_codeField && event->type() == QEvent::FocusOut) {
        // Seen before the box ends its editing: how the user left it.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab and Backtab count; a mouse click away from the box does not move focus to the
        // first field after the look-up.
        m_codeLeftByKey = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_codeField) {
            if (enter) {
                // codeLookUp may move focus to the first field, which ends the code field's
                // editing. The flag keeps that from a second look-up, and the Return never reaches
                // the box.
                m_lookingUp = true;
                guarded([this] { codeLookUp(); });
                m_lookingUp = false;
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Escape in the code field works as the Cancel command.
                m_lookingUp = true;
                guarded([this] { Cancel(); });
                m_lookingUp = false;
                return true;
            }
        } else if (enter && qobject_cast<QLineEdit *>(watched)) {
            // Enter moves on to the next field, as bookkeepers key a record.
            focusNextChild();
            return true;
        }
    }
    return ChildScreen::eventFilter(watched, event);
}

} // namespace lumerak
