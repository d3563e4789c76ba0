/*
 * Maps menu ids and a few named controls to screen classes, reads the signed-in user's rights
 * through AccessRights, and creates or reuses one child window per screen class in the MDI area.
 * OpenMenu and OpenDirect both look in m_windows first and call create only when no live window is
 * held for the class. create asks ScreenRegistry for a factory and falls back to
 * PlaceholderScreen. The constructor registers this dispatcher as the process-wide opener used by
 * ScreenRegistry, and closeAll forgets every window so the next command builds it anew.
 */
#include "shell/MenuDispatcher.h"
#include "core/AccessRights.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/ChildScreen.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "shell/PlaceholderScreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace lumerak {

// Built once, on the first call, as a function-local static, so the Row pointers that find returns
// stay valid for the whole run.
const QList<MenuDispatcher::Row> &MenuDispatcher::table()
{
    static const QList<Row> rows = {
        {QStringLiteral("F01"), QStringLiteral("fSupplier"), QStringLiteral("Vendor")},
        {QStringLiteral("F02"), QStringLiteral("fAccJenisProduk"), QStringLiteral("Product Category")},
        {QStringLiteral("F03"), QStringLiteral("fProduk"), QStringLiteral("Product Item")},
        {QStringLiteral("F04"), QStringLiteral("frmJenisCustomer"), QStringLiteral("Customer Category")},
        {QStringLiteral("F05"), QStringLiteral("fCustomer"), QStringLiteral("Customer")},
        {QStringLiteral("F06"), QStringLiteral("fBank"), QStringLiteral("Cash and Bank")},
        {QStringLiteral("F07"), QStringLiteral("fDept"), QStringLiteral("Department")},
        {QStringLiteral("F08"), QStringLiteral("fBiaya"), QStringLiteral("Cost Item")},
        {QStringLiteral("F09"), QStringLiteral("fJenisBiaya"), QStringLiteral("Cost Category")},
        {QStringLiteral("F10"), QStringLiteral("fEmployer"), QStringLiteral("Employee")},
        {QStringLiteral("F11"), QStringLiteral("DafAcc"), QStringLiteral("Account Setup")},
        {QStringLiteral("T01"), QStringLiteral("SalesOrder"), QStringLiteral("Sales Order")},
        {QStringLiteral("T02"), QStringLiteral("SalesDeliver"), QStringLiteral("Sales Delivering")},
        {QStringLiteral("T03"), QStringLiteral("Billing"), QStringLiteral("Sales Invoice")},
        {QStringLiteral("T04"), QStringLiteral("BayarInvoice"), QStringLiteral("Customer Receipt")},
        {QStringLiteral("T05"), QStringLiteral("InvoiceRetur"), QStringLiteral("Sales Return")},
        {QStringLiteral("T06"), QStringLiteral("PurchasesOrder"), QStringLiteral("Purchasing Order")},
        {QStringLiteral("T07"), QStringLiteral("BayarFaktur"), QStringLiteral("Vendor Payment")},
        {QStringLiteral("T08"), QStringLiteral("FakturRetur"), QStringLiteral("Purchases Return")},
        {QStringLiteral("T09"), QStringLiteral("CostPayment"), QStringLiteral("Cost Payment")},
        {QStringLiteral("T10"), QStringLiteral("AdvancePayment"), QStringLiteral("Cost Advance")},
        {QStringLiteral("T11"), QStringLiteral("MaterialDistribution"), QStringLiteral("Inventory Depriciation")},
        {QStringLiteral("T12"), QStringLiteral("JurnalUmum"), QStringLiteral("General Journal")},
        {QStringLiteral("T13"), QStringLiteral("JurnalOffLine"), QStringLiteral("Batch Journal And Posting")},
        {QStringLiteral("T15"), QStringLiteral("SetoranDanPenarikan"), QStringLiteral("Withdrawl and Deposit")},
        {QStringLiteral("T16"), QStringLiteral("SaldoAcc"), QStringLiteral("Budgeting And Account Balances")},
        {QStringLiteral("T17"), QStringLiteral("SalesMutation"), QStringLiteral("Packaging Order")},
        {QStringLiteral("T18"), QStringLiteral("FakturOrder"), QStringLiteral("Purchasing Bill")},
        {QStringLiteral("T20"), QStringLiteral("OtherReceipt"), QStringLiteral("Other Receipt")},
        {QStringLiteral("T21"), QStringLiteral("OtherPaymet"), QStringLiteral("Other Payment")},
        {QStringLiteral("L11"), QStringLiteral("CustomerLogReport"), QStringLiteral("Customer Logs And A/R Report")},
        {QStringLiteral("L12"), QStringLiteral("ChasierReport"), QStringLiteral("Cashiers Report")},
        {QStringLiteral("L13"), QStringLiteral("OmsetReport"), QStringLiteral("Incomes Report")},
        {QStringLiteral("L02"), QStringLiteral("PurchasesReport"), QStringLiteral("Purchases Report")},
        {QStringLiteral("L03"), QStringLiteral("LapBiaya1"), QStringLiteral("Costs Report")},
        {QStringLiteral("L04"), QStringLiteral("LapPers1"), QStringLiteral("Inventory Report")},
        {QStringLiteral("L05"), QStringLiteral("BukuBank"), QStringLiteral("Cash/Bank Mutation")},
        {QStringLiteral("L06"), QStringLiteral("BukuHutang"), QStringLiteral("A/P")},
        {QStringLiteral("L07"), QStringLiteral("BukuPiutang"), QStringLiteral("A/R")},
        {QStringLiteral("L08"), QStringLiteral("LapJurnal"), QStringLiteral("Journal Statment")},
        {QStringLiteral("L09"), QStringLiteral("LapNeraca"), QStringLiteral("Financial Position")},
        {QStringLiteral("L10"), QStringLiteral("LapRL"), QStringLiteral("Comprehensive Income")},
        {QStringLiteral("S01"), QStringLiteral("fKonstanta"), QStringLiteral("Parameter Setup")},
        {QStringLiteral("S02"), QStringLiteral("fuser"), QStringLiteral("User Setup")},
        {QStringLiteral("S06"), QStringLiteral("frmSatuan"), QStringLiteral("Unit Setup")},
        {QStringLiteral("S07"), QStringLiteral("frmSpecialPrice"), QStringLiteral("Configure Sales Price Option")},
    };
    return rows;
}

// A linear scan in which the first row whose menuId matches exactly wins; a miss, including an
// empty id, yields null.
const MenuDispatcher::Row *MenuDispatcher::find(const QString &menuId)
{
    for (const Row &r : table())
        if (r.menuId == menuId)
            return &r;
    return nullptr;
}

MenuDispatcher::MenuDispatcher(Db &db, QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_area(area)
{
    // Other windows open a command's window through the dispatcher too (a sales
    // document opening the customer window), so its rights are read the same way.
    current() = this;
    // The id is checked against the table before OpenMenu, so an unknown id returns null without
    // reading any rights. After a successful open, the window is fetched back from m_windows by
    // its class; for example, "F05" yields the fCustomer window.
    ScreenRegistry::setMenuOpener([this](const QString &menuId) -> QWidget * {
        const Row *row = find(menuId);
        if (!row || !OpenMenu(menuId, ScreenRegistry::requestedTitle()))
            return nullptr;
        return openWindow(row->windowClass);
    });
}

MenuDispatcher::~MenuDispatcher()
{
    // Only the dispatcher still registered clears the shared pointer and the opener. Destroying an
    // older dispatcher after a newer one took over therefore leaves the newer one's registration
    // in place.
    if (current() == this) {
        current() = nullptr;
        ScreenRegistry::setMenuOpener(nullptr);
    }
}

MenuDispatcher *&MenuDispatcher::current()
{
    static MenuDispatcher *d = nullptr;
    return d;
}

QWidget *MenuDispatcher::openWindow(const QString &windowClass) const
{
    // A class never opened gives a default QPointer, and a deleted window reads back through its
    // QPointer as null. Either way, callers then create a fresh window.
    return m_windows.value(windowClass).data();
}

QWidget *MenuDispatcher::create(const QString &key, const QString &windowClass, const QString &menuId,
                                const QString &title, const Rights &rights)
{
    ScreenContext context{&m_db, rights, menuId, title};
    QWidget *w = nullptr;
    // The factory is looked up by key, which is the menu id or control name, not the window class.
    // With no factory, or a factory that returns null, the placeholder that names the command is
    // used instead.
    if (ScreenFactory factory = ScreenRegistry::find(key))
        w = factory(context);
    if (!w)
        w = new PlaceholderScreen(context, windowClass);
    // A name the factory already set is kept; otherwise the window carries its class name, the
    // same key m_windows uses.
    if (w->objectName().isEmpty())
        w->setObjectName(windowClass);
    m_windows.insert(windowClass, w);
    return w;
}

bool MenuDispatcher::OpenMenu(const QString &menuId, const QString &titleAsked)
{
    // The rights come first, before the window is touched.
    Rights rights;
    try {
        // Any DbError stops the command here, with nothing opened or refreshed; other exceptions
        // are not caught at this point.
        rights = AccessRights::GetHakAkses(m_db, AppState::instance().SesiNoUser, menuId);
    } catch (const DbError &e) {
        if (!e.told()) // a connection given up in its own box was told there
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
        return false;
    }
    const Row *row = find(menuId);
    if (!row)
        return false;
    // An empty requested title means the row's English title, so "T03" gives "Sales Invoice". The
    // chosen title goes to ShowChildForm whether the window is new or reused.
    const QString title = titleAsked.isEmpty() ? row->title : titleAsked;
    QWidget *w = openWindow(row->windowClass);
    if (w) {
        // Chosen again while open: the window takes its command's rights afresh, without reloading.
        if (auto *screen = qobject_cast<ChildScreen *>(w))
            screen->setRights(rights);
    } else {
        w = create(row->menuId, row->windowClass, row->menuId, title, rights);
    }
    // True only when ShowChildForm hands back a window.
    return ShowChildForm(w, title, m_area) != nullptr;
}

bool MenuDispatcher::OpenDirect(const QString &controlName)
{
    // band selects ShowChildForm with its title band; the others go through ShowChildWindow, which
    // is given no title.
    struct Direct { const char *control; const char *windowClass; const char *title; bool band; };
    static const Direct directs[] = {
        {"T14", "TutupPeriode", "Yearly And Monthly Closing", false},
        {"mnuUtilCompany", "Company", "Company Setup", false},
        {"mnuUtilBranch", "fOutlet", "Branch of Company Setup", true},
        {"mnuUtilBackup", "frmBackup", "Back Up Databases", false},
        {"mnuUtilDbConn", "f_CreateDSN", "Setup Database Connection", false},
    };
    for (const Direct &d : directs) {
        // An exact, case-sensitive comparison against each control name; a name not in the list
        // falls through to return false.
        if (controlName != QLatin1String(d.control))
            continue;
        const QString windowClass = QString::fromLatin1(d.windowClass);
        const QString title = QString::fromLatin1(d.title);
        QWidget *w = openWindow(windowClass);
        // The closing moves the ledger: its window works with the user's rights
        // for its own command, read afresh each time it is chosen.
        const bool closing = controlName == QLatin1String("T14");
        Rights closingRights;
        // Only T14 reads rights, and it reads them even when its window is already open, so an
        // open closing window gets the fresh rights before it is shown again.
        if (closing) {
            try {
                closingRights = AccessRights::GetHakAkses(m_db, AppState::instance().SesiNoUser, controlName);
            } catch (const DbError &e) {
                if (!e.told())
                    Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi, Prompter::Critical);
                return false;
            }
            if (auto *screen = qobject_cast<ChildScreen *>(w))
                screen->setRights(closingRights);
        }
        if (!w) {
            // The other commands read no rights of their own. The branch screen keeps
            // branches, a business setting: it works with the user's rights for
            // the global-parameter command, so a user without that grant can only look.
            Rights rights = closingRights;
            // For the branch screen, a failed read is not reported and the window still opens with
            // Rights::none(). Every other command keeps closingRights, which outside T14 is a
            // default-constructed Rights.
            if (controlName == QLatin1String("mnuUtilBranch")) {
                try {
                    rights = AccessRights::GetHakAkses(m_db, AppState::instance().SesiNoUser, QStringLiteral("S01"));
                } catch (const DbError &) {
                    rights = Rights::none();
                }
            }
            w = create(controlName, windowClass, controlName, title, rights);
        }
        // For example, mnuUtilBackup opens frmBackup titled "Back Up Databases" through
        // ShowChildWindow, while mnuUtilBranch opens fOutlet through ShowChildForm.
        return (d.band ? ShowChildForm(w, title, m_area) : ShowChildWindow(w, m_area)) != nullptr;
    }
    return false;
}

void MenuDispatcher::closeAll()
{
    // With no area there are no subwindows to close, yet the map below is still cleared.
    if (m_area)
        m_area->closeAllSubWindows();
    // Clearing the map makes the next command create its window anew, even if a closed window
    // object still lingers.
    m_windows.clear();
}

} // namespace lumerak
