#include "core/MasterScreen.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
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

MasterScreen::MasterScreen(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_toolbar = new ScreenToolbar(this);
    m_layout->addWidget(m_toolbar);
    m_dataArea = new QWidget(this);
    m_dataArea->setObjectName(QStringLiteral("dataArea"));
    m_layout->addWidget(m_dataArea);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdCari"));
    m_gridModel = new QStandardItemModel(this);
    m_grid->setModel(m_gridModel);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    FormatGrid(m_grid);
    m_layout->addWidget(m_grid, 1);

    connect(m_toolbar, &ScreenToolbar::command, this, &MasterScreen::onCommand);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            guarded([this, index] { gridRowTaken(index.row()); });
    });
}

void MasterScreen::setCodeField(QLineEdit *field, bool upperCase)
{
    m_codeField = field;
    m_codeUpper = upperCase;
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_codeUpper && text != text.toUpper()) {
            const int pos = m_codeField->cursorPosition();
            m_codeField->setText(text.toUpper());
            m_codeField->setCursorPosition(pos);
        }
    });
    connect(field, &QLineEdit::editingFinished, this, [this] {
        // Pressing a toolbar button also ends the editing; the command itself looks the code up.
        if (!m_lookingUp)
            guarded([this] { codeLookUp(); });
    });
}

void MasterScreen::addField(QWidget *field)
{
    m_fields.append(field);
    field->installEventFilter(this);
}

void MasterScreen::setGridColumns(const QStringList &captions)
{
    m_gridModel->setColumnCount(captions.size());
    m_gridModel->setHorizontalHeaderLabels(captions);
}

void MasterScreen::fillGrid(QSqlQuery &rows)
{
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

bool MasterScreen::Load()
{
    if (m_loaded)
        return true;
    m_loaded = true;
    try {
        SetBahasa();
        formMati();
        BlankForm();
        LoadGrid();
        ShowButtons();
        m_mode = Browse;
        return true;
    } catch (const DbError &e) {
        failedToLoad(e.text());
        return false;
    }
}

void MasterScreen::showEvent(QShowEvent *e)
{
    ChildScreen::showEvent(e);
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
}

void MasterScreen::rightsChanged()
{
    if (m_mode == Browse)
        ShowButtons();
}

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

void MasterScreen::codeLookUp()
{
    if (!m_codeField)
        return;
    const QString code = m_codeField->text().trimmed();
    if (code.isEmpty())
        return;
    if (codeExists(code)) {
        CetakData();
        if (m_mode == Adding) {
            Cancel();
            Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        }
    } else if (m_mode == Browse) {
        BlankForm();
    }
}

void MasterScreen::FindRecord()
{
    codeLookUp();
}

void MasterScreen::gridRowTaken(int row)
{
    if (!m_codeField || m_mode != Browse)
        return;
    m_codeField->setText(m_gridModel->index(row, 0).data().toString());
    codeLookUp();
}

void MasterScreen::onCommand(ScreenToolbar::Command c)
{
    m_lookingUp = true; // the code field's editing-finished belongs to this command
    switch (c) {
    case ScreenToolbar::New: guarded([this] { New(); }); break;
    case ScreenToolbar::Edit: guarded([this] { EditRecord(); }); break;
    case ScreenToolbar::Delete: guarded([this] { Delete(); }); break;
    case ScreenToolbar::Find: guarded([this] { Find(); }); break;
    case ScreenToolbar::Print: guarded([this] { Print(); }); break;
    case ScreenToolbar::Save: guarded([this] { Save(); }); break;
    case ScreenToolbar::Cancel: guarded([this] { Cancel(); }); break;
    case ScreenToolbar::Exit: Exit(); break;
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
    const QString code = NomorKode();
    m_mode = Adding;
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
    if (code.isEmpty() || !codeExists(code)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        BlankForm();
        formMati();
        return;
    }
    CetakData();
    m_mode = Editing;
    Hidebuttons();
    formHidup();
    if (QWidget *w = firstField())
        w->setFocus();
}

void MasterScreen::Save()
{
    if (m_mode == Browse)
        return;
    // The window's own rights, not only the button: a save needs the right of its mode.
    if ((m_mode == Adding && !rights().add) || (m_mode == Editing && !rights().edit))
        return;
    if (!validate())
        return;
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    if (m_mode == Adding) {
        if (codeExists(code)) {
            Prompter::get().tell(AppState::instance().PesanSudahAda, AppState::instance().NamaAplikasi);
        } else if (!RekamData()) {
            return; // nothing written: stay in entry so what was typed is not lost
        }
    } else {
        if (!codeExists(code)) {
            Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        } else if (!RekamData2()) {
            return;
        }
    }
    LoadGrid();
    ShowButtons();
    m_mode = Browse;
    BlankForm();
    CetakData();
    formMati();
}

void MasterScreen::Cancel()
{
    ShowButtons();
    m_mode = Browse;
    BlankForm();
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    if (!code.isEmpty())
        CetakData();
    formMati();
}

bool MasterScreen::confirmDelete(const QString &)
{
    return Prompter::get().confirm(AppState::instance().PesanHapus, AppState::instance().NamaAplikasi);
}

void MasterScreen::Delete()
{
    if (!rights().hapus || m_mode != Browse)
        return;
    const QString code = m_codeField ? m_codeField->text().trimmed() : QString();
    if (code.isEmpty() || !codeExists(code)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
    } else {
        CetakData();
        if (confirmDelete(code))
            HapusData();
    }
    BlankForm();
    if (!code.isEmpty() && codeExists(code))
        CetakData();
    formMati();
    LoadGrid();
    m_mode = Browse;
    ShowButtons();
}

void MasterScreen::Find()
{
    if (!rights().view || m_mode != Browse)
        return;
    FindRecord();
}

void MasterScreen::Print()
{
    if (!rights().print || m_mode != Browse)
        return;
    QWidget *b = m_toolbar->button(ScreenToolbar::Print);
    b->setVisible(false);
    CetakLaporan();
    b->setVisible(toolbarCommands().print);
}

void MasterScreen::Exit()
{
    CloseChildForm(this);
}

bool MasterScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_codeField) {
            if (enter) {
                m_lookingUp = true;
                guarded([this] { codeLookUp(); });
                m_lookingUp = false;
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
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
