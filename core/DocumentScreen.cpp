#include "core/DocumentScreen.h"
#include "core/KeyedEntry.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/PickBox.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

DocumentScreen::DocumentScreen(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_toolbar = new ScreenToolbar(this);
    layout->addWidget(m_toolbar);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("headerArea"));
    layout->addWidget(m_header);
    m_lines = new QTableWidget(this);
    m_lines->setObjectName(QStringLiteral("lineGrid"));
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lines, 1);
    m_totals = new QWidget(this);
    m_totals->setObjectName(QStringLiteral("totalsArea"));
    layout->addWidget(m_totals);

    // The search frame: criterion and value under their captions, the
    // commands, and the matching documents. Open, it stands in the place of
    // the lines and the totals, so its grid shows a good many rows and the
    // header above keeps its rows' height.
    m_searchFrame = new QFrame(this);
    m_searchFrame->setObjectName(QStringLiteral("frmCari"));
    m_searchFrame->setFrameShape(QFrame::Box);
    auto *sl = new QGridLayout(m_searchFrame);
    m_criteriaCaption = new QLabel(QStringLiteral("Search By"), m_searchFrame);
    m_criteriaCaption->setObjectName(QStringLiteral("lblCari1"));
    m_valueCaption = new QLabel(QStringLiteral("Values"), m_searchFrame);
    m_valueCaption->setObjectName(QStringLiteral("lblCari2"));
    m_criteria = new QComboBox(m_searchFrame);
    m_criteria->setObjectName(QStringLiteral("txtKreteria"));
    m_criteria->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_value = new QLineEdit(m_searchFrame);
    m_value->setObjectName(QStringLiteral("txtValue"));
    TextLimit::fit(m_value, 50);
    auto *exec = new QPushButton(QStringLiteral("&Find"), m_searchFrame);
    exec->setObjectName(QStringLiteral("cmdExecute"));
    auto *close = new QPushButton(QStringLiteral("&Close"), m_searchFrame);
    close->setObjectName(QStringLiteral("cmdTutup"));
    m_searchGrid = new QTableView(m_searchFrame);
    m_searchGrid->setObjectName(QStringLiteral("grdCari"));
    m_searchModel = new SearchRowsModel(this);
    m_searchGrid->setModel(m_searchModel);
    m_searchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_searchGrid->horizontalHeader()->setStretchLastSection(true);
    FormatGrid(m_searchGrid);
    keepSearchRows(m_searchGrid);
    sl->addWidget(m_criteriaCaption, 0, 0);
    sl->addWidget(m_valueCaption, 0, 1);
    sl->addWidget(m_criteria, 1, 0);
    sl->addWidget(m_value, 1, 1);
    sl->addWidget(exec, 1, 2);
    sl->addWidget(close, 1, 3);
    sl->addWidget(m_searchGrid, 2, 0, 1, -1);
    sl->setColumnStretch(1, 1);
    sl->setRowStretch(2, 1);
    layout->addWidget(m_searchFrame, 1);
    m_searchFrame->hide();
    coverWhileOpen(m_searchFrame, m_toolbar,
                   {m_toolbar->button(ScreenToolbar::New), m_toolbar->button(ScreenToolbar::Exit)});

    // What the user keyed into the document: the toolbar and the search are not the document.
    m_keyed = new KeyedEntry(this, [this] { return QList<QWidget *>{m_toolbar, m_searchFrame}; });

    connect(m_toolbar, &ScreenToolbar::command, this, &DocumentScreen::onCommand);
    connect(m_toolbar, &ScreenToolbar::extraCommand, this, [this](const QString &name) {
        const Extra e = m_extras.value(name);
        // The window's own rights decide, not only the button's visibility.
        if (m_mode != Browse || !e.handler || (e.allowed && !e.allowed(rights())))
            return;
        m_searchFrame->hide();
        guarded(e.handler);
    });
    connect(exec, &QPushButton::clicked, this, [this] { guarded([this] { cmdExecute(); }); });
    connect(close, &QPushButton::clicked, this, [this] { guarded([this] { cmdTutup(); }); });
    connect(m_searchGrid, &QTableView::doubleClicked, this, [this] { guarded([this] { cmdTutup(); }); });
}

void DocumentScreen::setNumberField(QLineEdit *field, bool showOnEnter)
{
    m_numberField = field;
    if (!showOnEnter)
        return;
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (m_mode == Browse)
            guarded([this] {
                const QString number = m_numberField->text().trimmed();
                BlankForm();
                CetakData(number);
            });
    });
}

QToolButton *DocumentScreen::addCommand(const QString &objectName, const QString &caption, const QString &iconFile,
                                        std::function<bool(const Rights &)> shownWhen, std::function<void()> handler,
                                        std::function<bool(const Rights &)> usableWhen)
{
    std::function<bool(const Rights &)> allowed = shownWhen;
    if (usableWhen)
        allowed = [shownWhen, usableWhen](const Rights &r) { return (!shownWhen || shownWhen(r)) && usableWhen(r); };
    m_extras.insert(objectName, {allowed, std::move(handler)});
    QToolButton *b = m_toolbar->addExtra(objectName, caption, iconFile, shownWhen, usableWhen);
    if (m_mode == Browse)
        ShowButtons();
    return b;
}

bool DocumentScreen::Load()
{
    if (m_loaded)
        return true;
    m_loaded = true;
    try {
        const bool id = AppState::instance().indonesian();
        m_criteriaCaption->setText(id ? QStringLiteral("Kreteria") : QStringLiteral("Search By"));
        m_valueCaption->setText(id ? QStringLiteral("Nilai") : QStringLiteral("Values"));
        SetBahasa();
        LoadLists();
        ShowButtons();
        BlankForm();
        const QStringList criteria = searchCriteria();
        m_criteria->clear();
        m_criteria->addItems(criteria);
        m_mode = Browse;
        return true;
    } catch (const DbError &e) {
        failedToLoad(e);
        return false;
    }
}

void DocumentScreen::showEvent(QShowEvent *e)
{
    ChildScreen::showEvent(e);
    if (!m_loaded)
        Load();
}

void DocumentScreen::ShowButtons()
{
    // A screen whose saved documents are never changed has no Edit.
    Rights commands = Rights::all();
    commands.edit = offersEdit();
    m_toolbar->ShowButtons(rights(), commands);
}
void DocumentScreen::Hidebuttons()
{
    m_toolbar->Hidebuttons();
    m_keyed->start();
}

void DocumentScreen::rightsChanged()
{
    if (m_mode == Browse)
        ShowButtons();
}

void DocumentScreen::onCommand(ScreenToolbar::Command c)
{
    // Every command but Find and Exit acts on the document: it comes back from under the search.
    if (c != ScreenToolbar::Find && c != ScreenToolbar::Exit)
        m_searchFrame->hide();
    switch (c) {
    case ScreenToolbar::New: guarded([this] { New(); }); break;
    case ScreenToolbar::Edit: guarded([this] { EditDocument(); }); break;
    case ScreenToolbar::Delete: guarded([this] { Delete(); }); break;
    case ScreenToolbar::Find: guarded([this] { Find(); }); break;
    case ScreenToolbar::Print: guarded([this] { Print(); }); break;
    case ScreenToolbar::Save: guarded([this] { Save(); }); break;
    case ScreenToolbar::Cancel: guarded([this] { Cancel(); }); break;
    case ScreenToolbar::Exit: guarded([this] { Exit(); }); break;
    }
}

void DocumentScreen::New()
{
    if (!rights().add || m_mode != Browse)
        return;
    m_searchFrame->hide();
    // The look-up lists again: what was keyed since the window opened (an
    // account, an employee, a cash/bank account) is offered and found.
    LoadLists();
    m_mode = NewDocument;
    Hidebuttons();
    BlankForm();
    if (m_numberField)
        m_numberField->setText(NomorDokumen());
}

void DocumentScreen::EditDocument()
{
    if (!rights().edit || m_mode != Browse || !canEdit())
        return;
    const QString number = m_numberField ? m_numberField->text().trimmed() : QString();
    if (number.isEmpty() || !CetakData(number)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        return;
    }
    if (!mayChange(number))
        return;
    m_mode = Editing;
    Hidebuttons();
}

void DocumentScreen::Save()
{
    if (m_mode == Browse)
        return;
    if ((m_mode == NewDocument && !rights().add) || (m_mode == Editing && !rights().edit))
        return;
    // A code typed into a list box the focus is still in is looked up as
    // leaving the box does; codes matching only in case open its list and
    // nothing is saved until one is picked.
    if (!PickBox::settleAll(this))
        return;
    if (!validate())
        return;
    const quint64 uncertain = hasDb() ? db().uncertainCommits() : 0;
    if (!RekamData()) {
        // Lost at its commit and the server could not say (the user was told
        // it may have been saved): the window shows what is stored now, as
        // Cancel does, so Save is not pressed again on a stored document.
        if (hasDb() && db().uncertainCommits() != uncertain) {
            Cancel();
            return;
        }
        return; // nothing written: the entry stays on screen
    }
    m_mode = Browse;
    ShowButtons();
    const QString number = m_numberField ? m_numberField->text().trimmed() : QString();
    BlankForm();
    if (!number.isEmpty())
        CetakData(number);
}

void DocumentScreen::Cancel()
{
    m_mode = Browse;
    const QString number = m_numberField ? m_numberField->text().trimmed() : QString();
    BlankForm();
    if (!number.isEmpty())
        showAgain(number);
    ShowButtons();
}

void DocumentScreen::Delete()
{
    if (!rights().hapus || m_mode != Browse)
        return;
    const QString number = m_numberField ? m_numberField->text().trimmed() : QString();
    if (number.isEmpty() || !CetakData(number)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        return;
    }
    if (!mayChange(number))
        return;
    const AppState &app = AppState::instance();
    const bool yes = m_deleteOkCancel
                         ? Prompter::get().ask(Prompter::OkCancel, Prompter::Question, app.NamaAplikasi, app.PesanHapus) ==
                               Prompter::AnswerOk
                         : Prompter::get().confirm(app.PesanHapus, app.NamaAplikasi);
    if (!yes)
        return;
    if (HapusData(number)) {
        BlankForm();
        if (m_numberField && !m_numberKeptAfterDelete)
            m_numberField->clear();
        return;
    }
    // Refused (told by the screen): the refusal may come from what another
    // workstation stored meanwhile (a receipt, a journal), so the window shows
    // the document as it is stored now.
    BlankForm();
    showAgain(number);
}

void DocumentScreen::Find()
{
    if (!rights().view || m_mode != Browse)
        return;
    if (m_searchModel->columnCount() == 0)
        searchHeadings();
    openCovering(m_searchFrame);
    m_searchFrame->raise();
    m_value->setFocus();
}

void DocumentScreen::cmdExecute()
{
    if (!rights().view)
        return;
    const int criterion = criterionIndex();
    if (!searchValueOk(criterion, m_value->text()))
        return;
    m_searchModel->dropFeed();
    m_searchModel->removeRows(0, m_searchModel->rowCount());
    // The search itself tells a failure (a value the books refuse) and leaves the frame open, by whatever way it ran.
    guarded([this, criterion] { CariData(criterion, m_value->text()); });
    FormatGrid(m_searchGrid);
}

void DocumentScreen::setCriterionTyped(bool typed)
{
    m_criteria->setEditable(typed);
    if (typed) {
        m_criteria->setInsertPolicy(QComboBox::NoInsert);
        TextLimit::fit(m_criteria->lineEdit(), 50);
    }
}

int DocumentScreen::criterionIndex() const
{
    if (!m_criteria->isEditable())
        return m_criteria->currentIndex();
    const QString typed = m_criteria->currentText().trimmed();
    for (int i = 0; i < m_criteria->count(); ++i)
        if (m_criteria->itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DocumentScreen::cmdTutup()
{
    m_searchFrame->hide();
    const QModelIndex current = m_searchGrid->currentIndex();
    if (current.isValid() && takeSearchRow(current.row()))
        return;
    if (!current.isValid() || !m_numberField)
        return;
    const QString number = m_searchModel->index(current.row(), searchNumberColumn()).data().toString();
    if (number.isEmpty())
        return;
    m_numberField->setText(number);
    BlankForm();
    CetakData(number);
}

void DocumentScreen::Print()
{
    if (!rights().print || m_mode != Browse)
        return;
    CetakLaporan();
}

void DocumentScreen::Exit()
{
    CloseChildForm(this);
}

} // namespace lumerak
