/*
 * The user master screen, registered as "S02". On top of MasterScreen, its data area holds the
 * sign-in name, user code, password, employee and branch pickers and two sales-rights ticks. Below
 * them is a grid of menu commands with per-command rights. All reads and writes go through a
 * UserStore built on the context's database. LoadGrid fills the grid and both pickers once; after
 * that, CetakData redraws the grid for whichever user the sign-in name finds. saveUser writes the
 * fields and grid back and turns each UserStore outcome into a message and a focused field.
 */
#include "shell/fuser.h"
#include "core/SignInText.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include "core/TextLimit.h"
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("S02", [](const ScreenContext &c) -> QWidget * { return new fuser(c); })

fuser::fuser(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fuser"));
    auto *grid = new QGridLayout(dataArea());
    // Labels are stored by index, not by grid row: label 5 (user code) sits on row 1 and label 3
    // (sales access) on row 5. SetBahasa and saveUser's messages address them by the same indices.
    auto label = [this](int i) {
        m_labels[i] = new QLabel(dataArea());
        m_labels[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        return m_labels[i];
    };
    // The length given here is the starting limit, which the fitToColumn calls below receive
    // together with the T_User column each box maps to.
    auto line = [this](const QString &name, int maxLength) {
        auto *e = new QLineEdit(dataArea());
        e->setObjectName(name);
        TextLimit::fit(e, maxLength);
        return e;
    };
    m_userId = line(QStringLiteral("txtUserId"), 15);
    m_noUser = line(QStringLiteral("TxtNoUser"), 2);
    m_pass = line(QStringLiteral("txtPass"), 15);
    m_pass->setEchoMode(QLineEdit::Password);
    m_hari = line(QStringLiteral("txtHari"), 5);
    TextLimit::fitToColumn(m_userId, *context.db, QStringLiteral("T_User"), QStringLiteral("UserID"), m_userId->maxLength());
    TextLimit::fitToColumn(m_noUser, *context.db, QStringLiteral("T_User"), QStringLiteral("NoUser"), m_noUser->maxLength());
    TextLimit::keepWhole(m_pass);
    m_employee = new QComboBox(dataArea());
    m_employee->setObjectName(QStringLiteral("txtKodePeng"));
    m_branch = new QComboBox(dataArea());
    m_branch->setObjectName(QStringLiteral("txtCabang"));
    m_ubahHarga = new QCheckBox(QStringLiteral("Change The Price of Sales"), dataArea());
    m_ubahHarga->setObjectName(QStringLiteral("UbahHarga"));
    m_ubahDiscount = new QCheckBox(QStringLiteral("Change Discount Of Sales"), dataArea());
    m_ubahDiscount->setObjectName(QStringLiteral("UbahDiscount"));
    m_cs = new QCheckBox(QStringLiteral("Customer Support"), dataArea());
    m_cs->setObjectName(QStringLiteral("ChkCS"));

    grid->addWidget(label(0), 0, 0);
    grid->addWidget(m_userId, 0, 1);
    grid->addWidget(label(5), 1, 0);
    grid->addWidget(m_noUser, 1, 1);
    grid->addWidget(label(1), 2, 0);
    grid->addWidget(m_pass, 2, 1);
    grid->addWidget(label(2), 3, 0);
    grid->addWidget(m_employee, 3, 1, 1, 2);
    grid->addWidget(label(4), 4, 0);
    grid->addWidget(m_branch, 4, 1, 1, 2);
    grid->addWidget(label(3), 5, 0);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_ubahHarga);
    boxes->addWidget(m_ubahDiscount);
    boxes->addStretch(1);
    grid->addLayout(boxes, 5, 1, 1, 2);
    grid->addWidget(label(6), 6, 0);
    grid->addWidget(m_hari, 6, 1);
    grid->addWidget(m_cs, 6, 2);
    grid->setColumnStretch(2, 1);
    // The report day limit and the customer-support flag are kept but not offered.
    m_labels[6]->hide();
    m_hari->hide();
    m_cs->hide();

    // The sign-in name is the code field the base class looks up by. Every other box is registered
    // as a field, including the three kept hidden.
    setCodeField(m_userId, false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_noUser, m_pass, m_employee, m_branch, m_hari, m_cs,
                                                       m_ubahHarga, m_ubahDiscount})
        addField(w);

    // In browse state the user is shown at every keystroke of the sign-in name.
    connect(m_userId, &QLineEdit::textEdited, this, [this] {
        // Only in Browse does each keystroke reload the user; while adding or editing, the typed
        // name waits for the look-up. A DbError from the store becomes a critical message instead
        // of leaving the slot.
        if (ModeForm() == Browse) {
            try {
                CetakData();
            } catch (const DbError &e) {
                Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
            }
        }
    });
    // These English headers must follow the Column enum order. SetBahasa replaces them only for
    // Indonesian.
    setGridColumns({QStringLiteral("Menu ID"), QStringLiteral("Menu Description"),
                    QStringLiteral("Additional Description"), QStringLiteral("Select"), QStringLiteral("View"),
                    QStringLiteral("Add"), QStringLiteral("Edit"), QStringLiteral("Delete"), QStringLiteral("Print")});
}

void fuser::SetBahasa()
{
    // Labels are set in both languages. The grid headers change only in the Indonesian branch;
    // otherwise those set by the constructor stay.
    const bool id = AppState::instance().indonesian();
    m_labels[0]->setText(id ? QStringLiteral("User ID") : QStringLiteral("User Name"));
    m_labels[5]->setText(id ? QStringLiteral("Kode User") : QStringLiteral("User Code"));
    m_labels[1]->setText(id ? QStringLiteral("Pasword") : QStringLiteral("Password"));
    m_labels[2]->setText(id ? QStringLiteral("Karyawan") : QStringLiteral("Employee"));
    m_labels[4]->setText(id ? QStringLiteral("Cabang") : QStringLiteral("Branch"));
    m_labels[3]->setText(id ? QStringLiteral("Hak Penjualan") : QStringLiteral("Sales Access"));
    m_labels[6]->setText(id ? QStringLiteral("Limit Hari Cetak") : QStringLiteral("Limit Days Reporting"));
    if (id)
        setGridColumns({QStringLiteral("Kode Menu"), QStringLiteral("Nama Menu"), QStringLiteral("Keterangan"),
                        QStringLiteral("Pilih"), QStringLiteral("View"), QStringLiteral("Add"), QStringLiteral("Edit"),
                        QStringLiteral("Delete"), QStringLiteral("Print")});
}

Rights fuser::toolbarCommands() const
{
    // Every toolbar command is offered except Print.
    Rights r = Rights::all();
    r.print = false; // there is no list of users to print
    return r;
}

QWidget *fuser::firstField() const
{
    // Focus starts on the user code, not the sign-in name, which is the code field.
    return m_noUser;
}

QString fuser::codePart(const QString &text)
{
    // Keeps the code before the first '|': "E01 | ANI" gives "E01". Text without '|' comes back
    // whole, trimmed.
    return text.section(QLatin1Char('|'), 0, 0).trimmed();
}

void fuser::choose(QComboBox *combo, const QString &code, const QString &name)
{
    // Matching is by the item's data (the code), not by its shown text.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString() == code) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // An empty code with no matching item clears the selection rather than adding a blank entry.
    if (code.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    // A code no longer in the list is still shown as it is stored.
    combo->addItem(code + QStringLiteral(" | ") + name, code);
    combo->setCurrentIndex(combo->count() - 1);
}

void fuser::LoadGrid()
{
    if (m_listsFilled)
        return; // after the opening the grid shows the user's rights, not a list
    // The grid gets every menu from allMenus(true). Each picker shows "code | name" with the code
    // as item data, and both start with no selection (index -1).
    m_listsFilled = true;
    showGrid(m_store.allMenus(true));
    m_employee->clear();
    for (const UserStore::Choice &c : m_store.employees())
        m_employee->addItem(c.code + QStringLiteral(" | ") + c.name, c.code);
    m_branch->clear();
    for (const UserStore::Choice &c : m_store.branches())
        m_branch->addItem(c.code + QStringLiteral(" | ") + c.name, c.code);
    m_employee->setCurrentIndex(-1);
    m_branch->setCurrentIndex(-1);
}

void fuser::showGrid(const QList<UserStore::MenuRight> &rows)
{
    QStandardItemModel *model = gridModel();
    // Every row is rebuilt with three read-only text cells, then six tick cells in the order
    // Select, View, Add, Edit, Delete, Print. This order matches ColSelect through ColPrint.
    model->removeRows(0, model->rowCount());
    for (const UserStore::MenuRight &r : rows) {
        QList<QStandardItem *> line;
        for (const QString &text : {r.menuId, r.namaMenu, r.ket}) {
            auto *item = new QStandardItem(text);
            // Non-editable does not stop ticking, because user-checkable is a separate item flag
            // that setCheckable turns on.
            item->setEditable(false);
            line.append(item);
        }
        const bool ticks[6] = {r.granted, r.rights.view, r.rights.add, r.rights.edit, r.rights.hapus, r.rights.print};
        for (bool t : ticks) {
            auto *item = new QStandardItem;
            item->setEditable(false);
            item->setCheckable(true);
            item->setCheckState(t ? Qt::Checked : Qt::Unchecked);
            line.append(item);
        }
        model->appendRow(line);
    }
    // The ticks take little room; the command's name takes what is left.
    QHeaderView *head = grdCari()->horizontalHeader();
    // With the last-section stretch off, Print keeps its content width. After sizing to contents,
    // only the menu name column takes the spare width.
    head->setStretchLastSection(false);
    grdCari()->resizeColumnsToContents();
    head->setSectionResizeMode(ColName, QHeaderView::Stretch);
}

QList<UserStore::MenuRight> fuser::gridRows() const
{
    QList<UserStore::MenuRight> rows;
    QStandardItemModel *model = gridModel();
    // This relies on every row having all nine cells, as showGrid builds them; model->item returns
    // null for a missing cell.
    auto ticked = [model](int row, int col) { return model->item(row, col)->checkState() == Qt::Checked; };
    for (int row = 0; row < model->rowCount(); ++row) {
        UserStore::MenuRight r;
        r.menuId = model->item(row, ColMenuId)->text();
        r.namaMenu = model->item(row, ColName)->text();
        r.ket = model->item(row, ColKet)->text();
        r.granted = ticked(row, ColSelect);
        // The Rights members are filled in the order view, add, edit, hapus, print, the same order
        // showGrid reads them in.
        r.rights = Rights{ticked(row, ColView), ticked(row, ColAdd), ticked(row, ColEdit), ticked(row, ColDelete),
                          ticked(row, ColPrint)};
        rows.append(r);
    }
    return rows;
}

void fuser::setTick(const QString &menuId, int column, bool ticked)
{
    QStandardItemModel *model = gridModel();
    // Every row with that menu id gets the tick; an unknown id changes nothing. The column is a
    // Column value.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->item(row, ColMenuId)->text() == menuId)
            model->item(row, column)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void fuser::BlankForm()
{
    // The base class blanks first. Then the day limit becomes "0", the "(none)" hint goes, and
    // every tick is cleared while the menu list stays.
    MasterScreen::BlankForm();
    m_hari->setText(QStringLiteral("0"));
    m_pass->setPlaceholderText(QString());
    // No user: nothing granted.
    QStandardItemModel *model = gridModel();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = ColSelect; col <= ColPrint; ++col)
            model->item(row, col)->setCheckState(Qt::Unchecked);
}

bool fuser::CetakData()
{
    // The sign-in name is passed to the store exactly as typed; case handling is left to
    // UserStore::find.
    const std::optional<UserStore::User> user = m_store.find(m_userId->text());
    if (!user) {
        // When no user is found, m_shownUserId is emptied so a later save uses the typed id. The
        // grid is redrawn from rightsOf with an empty code, and false is returned.
        m_shownUserId.clear();
        m_noUser->clear();
        m_pass->clear();
        m_employee->setCurrentIndex(-1);
        m_branch->setCurrentIndex(-1);
        m_ubahHarga->setChecked(false);
        m_ubahDiscount->setChecked(false);
        m_hari->setText(QStringLiteral("0"));
        showGrid(m_store.rightsOf(QString()));
        return false;
    }
    m_shownUserId = user->userId;
    m_noUser->setText(user->noUser);
    m_pass->clear(); // the stored password is a hash and is never shown
    // "(none)" appears only for a user stored without a password. Otherwise the box is blank with
    // no hint.
    m_pass->setPlaceholderText(user->hasPassword ? QString() : QStringLiteral("(none)"));
    m_ubahHarga->setChecked(user->ubahHarga);
    m_ubahDiscount->setChecked(user->ubahDiscount);
    m_cs->setChecked(user->cs);
    choose(m_employee, user->kodePegawai, user->namaPegawai);
    choose(m_branch, user->kodeCabang, user->namaCabang);
    m_hari->setText(QString::number(user->maxHari));
    // Rights are keyed by the user code (noUser), not by the sign-in name.
    showGrid(m_store.rightsOf(user->noUser));
    return true;
}

bool fuser::codeExists(const QString &code)
{
    return m_store.find(code).has_value();
}

void fuser::codeLookUp()
{
    // The sign-in name is shown in every state; typing an existing one while
    // adding goes to that user, as on the other master screens.
    if (ModeForm() == Adding && codeExists(m_userId->text())) {
        MasterScreen::codeLookUp();
        return;
    }
    CetakData();
}

bool fuser::saveUser()
{
    AppState &st = AppState::instance();
    UserStore::Entry entry;
    // A user being edited is the one shown, found by the look-up rule ("ani"
    // typed shows ANI when no "ani" exists); a new user is the id as typed.
    entry.userId = ModeForm() == Editing && !m_shownUserId.isEmpty() ? m_shownUserId : m_userId->text();
    entry.noUser = m_noUser->text();
    entry.password = m_pass->text();
    // With no item selected (index -1), the code is cut from the shown text. For example, "E01 |
    // ANI" gives "E01", and an empty text gives "".
    entry.kodePegawai = m_employee->currentIndex() >= 0 ? m_employee->currentData().toString()
                                                        : codePart(m_employee->currentText());
    entry.kodeCabang = m_branch->currentIndex() >= 0 ? m_branch->currentData().toString()
                                                     : codePart(m_branch->currentText());
    entry.ubahHarga = m_ubahHarga->isChecked();
    entry.ubahDiscount = m_ubahDiscount->isChecked();
    // The store receives the fields, every grid row as shown, and the session's company code.
    switch (m_store.save(entry, gridRows(), st.SesiKodePerusahaan)) {
    case UserStore::Saved:
        // After a save the box returns to empty, so blank again means "keep the stored password".
        m_pass->clear();
        return true;
    case UserStore::DuplicateNumber:
        Prompter::get().tell(st.PesanSudahAda, st.NamaAplikasi);
        m_noUser->setFocus();
        return false;
    case UserStore::SameIdOtherCase:
        Prompter::get().tell(st.PesanSudahAda, st.NamaAplikasi);
        m_userId->setFocus();
        return false;
    case UserStore::MissingUserId:
        Prompter::get().tell(st.PesanIsikan + m_labels[0]->text(), st.NamaAplikasi);
        m_userId->setFocus();
        return false;
    case UserStore::MissingNumber:
        Prompter::get().tell(st.PesanIsikan + m_labels[5]->text(), st.NamaAplikasi);
        m_noUser->setFocus();
        return false;
    case UserStore::MissingPassword:
        Prompter::get().tell(st.PesanIsikan + m_labels[1]->text(), st.NamaAplikasi);
        m_pass->setFocus();
        return false;
    // No message is shown here for NotWritten; the outcome is only reported as a failed save.
    case UserStore::NotWritten:
        return false;
    case UserStore::UnsignableUserId:
        Prompter::get().tell(SignInText::rule(m_labels[0]->text().trimmed(), st.indonesian()), st.NamaAplikasi);
        m_userId->setFocus();
        return false;
    case UserStore::UnsignablePassword:
        Prompter::get().tell(SignInText::rule(m_labels[1]->text().trimmed(), st.indonesian()), st.NamaAplikasi);
        m_pass->setFocus();
        return false;
    }
    // Reached only for an outcome not listed above.
    return false;
}

bool fuser::RekamData()
{
    // Adding and editing share saveUser; they differ only in which user id saveUser takes.
    return saveUser();
}

bool fuser::RekamData2()
{
    return saveUser();
}

bool fuser::HapusData()
{
    // The delete goes by the sign-in name as typed, not by m_shownUserId.
    return m_store.remove(m_userId->text());
}

} // namespace lumerak
