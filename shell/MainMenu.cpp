/*
 * Builds the main window's menu bar and keeps two lookups by object name: m_actions for every
 * command, menu and submenu entry (a menu is found through its menuAction), and m_menus for the
 * menus themselves. Each command emits chosen with its own name when triggered, and whoever
 * listens decides what it does. After construction, NamaMenu renames entries by language, HakAkses
 * enables the ones with a menu id by the user's rights, and showSignedIn shows or hides them. All
 * three find entries only through action(), so they depend on the names the constructor registers.
 */
#include "shell/MainMenu.h"
#include "core/Db.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace lumerak {

// Built once on first call and shared by every caller. It holds 48 ids, and L01 among them names a
// submenu, not a command, so HakAkses disabling L01 disables the whole Sales Report entry with its
// three reports.
const QStringList &MainMenu::menuIds()
{
    static const QStringList ids = {
        QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"), QStringLiteral("F04"),
        QStringLiteral("F05"), QStringLiteral("F06"), QStringLiteral("F07"), QStringLiteral("F08"),
        QStringLiteral("F09"), QStringLiteral("F10"), QStringLiteral("T01"), QStringLiteral("T17"),
        QStringLiteral("T02"), QStringLiteral("T03"), QStringLiteral("T04"), QStringLiteral("T05"),
        QStringLiteral("T06"), QStringLiteral("T18"), QStringLiteral("T07"), QStringLiteral("T08"),
        QStringLiteral("T09"), QStringLiteral("T10"), QStringLiteral("T11"), QStringLiteral("T15"),
        QStringLiteral("T16"), QStringLiteral("F11"), QStringLiteral("T12"), QStringLiteral("T20"),
        QStringLiteral("T21"), QStringLiteral("T13"), QStringLiteral("T14"), QStringLiteral("L01"),
        QStringLiteral("L11"), QStringLiteral("L13"), QStringLiteral("L12"), QStringLiteral("L02"),
        QStringLiteral("L03"), QStringLiteral("L04"), QStringLiteral("L05"), QStringLiteral("L06"),
        QStringLiteral("L07"), QStringLiteral("L08"), QStringLiteral("L09"), QStringLiteral("L10"),
        QStringLiteral("S01"), QStringLiteral("S02"), QStringLiteral("S06"), QStringLiteral("S07")};
    return ids;
}

// Four ids shown only with the general ledger. T16 sits in Costing and the other three in
// Reporting, so they are hidden one by one rather than with the Accounting menu.
const QStringList &MainMenu::ledgerOnlyIds()
{
    static const QStringList ids = {QStringLiteral("L08"), QStringLiteral("L09"), QStringLiteral("L10"),
                                    QStringLiteral("T16")};
    return ids;
}

// Captions given here are the English defaults, which NamaMenu later replaces. Entries named mExit
// or mnu... are outside menuIds, so HakAkses never disables them; only showSignedIn governs them.
MainMenu::MainMenu(QMenuBar *bar, QObject *parent)
    : QObject(parent)
{
    QMenu *file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addCommand(file, QStringLiteral("F01"), QStringLiteral("Vendor"));
    addCommand(file, QStringLiteral("F02"), QStringLiteral("Products Category"));
    addCommand(file, QStringLiteral("F03"), QStringLiteral("Products Item"));
    addCommand(file, QStringLiteral("F04"), QStringLiteral("Customer Category"));
    addCommand(file, QStringLiteral("F05"), QStringLiteral("Customer"));
    addCommand(file, QStringLiteral("F06"), QStringLiteral("Cash/Bank Account"));
    addCommand(file, QStringLiteral("F07"), QStringLiteral("Departement"));
    addCommand(file, QStringLiteral("F08"), QStringLiteral("Cost Item"));
    addCommand(file, QStringLiteral("F09"), QStringLiteral("Cost Category"));
    addCommand(file, QStringLiteral("F10"), QStringLiteral("Employment"));
    file->addSeparator();
    // Reaches MainWindow through chosen like any other command, but it has no menu id and so is
    // never disabled by rights.
    addCommand(file, QStringLiteral("mExit"), QStringLiteral("E&xit"));

    QMenu *sales = addMenu(bar, QStringLiteral("mnuSales"), QStringLiteral("&Sales"));
    addCommand(sales, QStringLiteral("T01"), QStringLiteral("Sales Order"));
    addCommand(sales, QStringLiteral("T17"), QStringLiteral("Packaging Order"));
    addCommand(sales, QStringLiteral("T02"), QStringLiteral("Sales Delivery"));
    sales->addSeparator();
    addCommand(sales, QStringLiteral("T03"), QStringLiteral("Sales Invoice"));
    addCommand(sales, QStringLiteral("T04"), QStringLiteral("Customer Payment"));
    addCommand(sales, QStringLiteral("T05"), QStringLiteral("Sales Return"));

    QMenu *purchases = addMenu(bar, QStringLiteral("mnuPurchases"), QStringLiteral("&Purchases"));
    addCommand(purchases, QStringLiteral("T06"), QStringLiteral("Purchases Order"));
    addCommand(purchases, QStringLiteral("T18"), QStringLiteral("Billing Order"));
    addCommand(purchases, QStringLiteral("T07"), QStringLiteral("Supplier Payment"));
    addCommand(purchases, QStringLiteral("T08"), QStringLiteral("Purchase Return"));

    QMenu *costing = addMenu(bar, QStringLiteral("mnuCosting"), QStringLiteral("&Costing"));
    addCommand(costing, QStringLiteral("T09"), QStringLiteral("Cost Payment"));
    addCommand(costing, QStringLiteral("T10"), QStringLiteral("Cost Advance Payment"));
    addCommand(costing, QStringLiteral("T11"), QStringLiteral("Inventory Depreciation"));
    addCommand(costing, QStringLiteral("T15"), QStringLiteral("Withdrawl and Deposit"));
    addCommand(costing, QStringLiteral("T16"), QStringLiteral("Cost Budgeting"));

    QMenu *accounting = addMenu(bar, QStringLiteral("mnuAccounting"), QStringLiteral("&Accounting"));
    addCommand(accounting, QStringLiteral("F11"), QStringLiteral("Chart of Account"));
    addCommand(accounting, QStringLiteral("T12"), QStringLiteral("General Journal"));
    addCommand(accounting, QStringLiteral("T20"), QStringLiteral("Other Receipt"));
    addCommand(accounting, QStringLiteral("T21"), QStringLiteral("Other Payment"));
    addCommand(accounting, QStringLiteral("T13"), QStringLiteral("Jurnal And Posting"));
    addCommand(accounting, QStringLiteral("T14"), QStringLiteral("Yearly And Monthly Closing"));

    QMenu *reporting = addMenu(bar, QStringLiteral("mnuReporting"), QStringLiteral("&Reporting"));
    // Registered under L01, so the submenu's own entry takes a MenuList caption and a rights flag
    // just as a command does.
    QMenu *salesReport = addSubMenu(reporting, QStringLiteral("L01"), QStringLiteral("&Sales Report"));
    // A doubled ampersand shows one literal & instead of marking a shortcut letter.
    addCommand(salesReport, QStringLiteral("L11"), QStringLiteral("&Customer Log && AR"));
    addCommand(salesReport, QStringLiteral("L13"), QStringLiteral("&Omzet Report"));
    addCommand(salesReport, QStringLiteral("L12"), QStringLiteral("&Cashier Report"));
    addCommand(reporting, QStringLiteral("L02"), QStringLiteral("&Purchase Report"));
    addCommand(reporting, QStringLiteral("L03"), QStringLiteral("&Costing Report"));
    addCommand(reporting, QStringLiteral("L04"), QStringLiteral("&Inventory Report"));
    addCommand(reporting, QStringLiteral("L05"), QStringLiteral("Cash And &Bank Report"));
    addCommand(reporting, QStringLiteral("L06"), QStringLiteral("&Account Payable"));
    addCommand(reporting, QStringLiteral("L07"), QStringLiteral("Account &Receivable"));
    addCommand(reporting, QStringLiteral("L08"), QStringLiteral("&Journal Report"));
    addCommand(reporting, QStringLiteral("L09"), QStringLiteral("&Financial Position"));
    addCommand(reporting, QStringLiteral("L10"), QStringLiteral("Comprehensive &ncome"));

    QMenu *tool = addMenu(bar, QStringLiteral("mnuTool"), QStringLiteral("&Utility"));
    // Submenus with control names have no menu id, so they stay enabled whatever the rights, while
    // the commands inside them may be disabled.
    QMenu *business = addSubMenu(tool, QStringLiteral("mnuUtilBusinessInfo"), QStringLiteral("&Business Information"));
    addCommand(business, QStringLiteral("mnuUtilCompany"), QStringLiteral("&Company Setup"));
    addCommand(business, QStringLiteral("mnuUtilBranch"), QStringLiteral("&Branch Setup"));
    addCommand(tool, QStringLiteral("S06"), QStringLiteral("Setup Unit"));
    addCommand(tool, QStringLiteral("mnuUtilBackup"), QStringLiteral("Back &Up Databases"));
    addCommand(tool, QStringLiteral("mnuUtilDbConn"), QStringLiteral("Setup &Database Connection"));
    tool->addSeparator();
    QMenu *policy = addSubMenu(tool, QStringLiteral("mnuBusinessPolicy"), QStringLiteral("Business &Policy"));
    addCommand(policy, QStringLiteral("S01"), QStringLiteral("Global Parameter Setup"));
    addCommand(policy, QStringLiteral("S07"), QStringLiteral("Configure Sales Price Option"));
    addCommand(tool, QStringLiteral("S02"), QStringLiteral("&Setup User"));

    // Help holds no id commands, and showSignedIn keeps it visible in both states, so it works
    // before sign-in.
    QMenu *help = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("Help"));
    addCommand(help, QStringLiteral("mnuHelpContents"), QStringLiteral("&Help Content"));
    addCommand(help, QStringLiteral("mnuHelpvisit"), QStringLiteral("&Visit Website "));
    help->addSeparator();
    addCommand(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Software "));

    // Log Off is a command of its own on the menu bar.
    m_logOff = bar->addAction(QStringLiteral("Log &Off"));
    // Log Off goes straight onto the bar, not through addCommand, which needs a QMenu, so its
    // registration and chosen signal are written out here. Registering it lets showSignedIn hide
    // it when signed out.
    m_logOff->setObjectName(QStringLiteral("mnuLogOf"));
    m_actions.insert(QStringLiteral("mnuLogOf"), m_logOff);
    connect(m_logOff, &QAction::triggered, this, [this] { emit chosen(QStringLiteral("mnuLogOf")); });
}

// Both the menu and its menuAction carry the name, and the menuAction is what NamaMenu renames and
// showSignedIn hides on the bar. QHash::insert replaces an earlier entry of the same name.
QMenu *MainMenu::addMenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.insert(name, m);
    m_actions.insert(name, m->menuAction());
    return m;
}

// Same registration as addMenu, for a menu nested inside another menu.
QMenu *MainMenu::addSubMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.insert(name, m);
    m_actions.insert(name, m->menuAction());
    return m;
}

QAction *MainMenu::addCommand(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    m_actions.insert(name, a);
    // name is captured by value, so each action emits its own name after this call returns. A
    // repeated name would replace the lookup entry, while the earlier action would still emit that
    // name.
    connect(a, &QAction::triggered, this, [this, name] { emit chosen(name); });
    return a;
}

// Works in two passes: the literal pairs rename menus and submenus that have control names, then
// MenuList renames the entries with a menu id. Example: bahasa "id" in lower case is not "ID", so
// the English literals and the EN column are used.
void MainMenu::NamaMenu(Db &db, const QString &bahasa)
{
    // Only "ID", exactly, is Indonesian; anything else is English.
    const bool id = bahasa == QLatin1String("ID");
    // Each pair is a control name with its English and Indonesian caption; the strings are UTF-8
    // and are converted with fromUtf8.
    struct Pair { const char *name; const char *en; const char *in; };
    static const Pair pairs[] = {
        {"mnuSales", "&Sales", "&Penjualan"},
        {"mnuPurchases", "&Purchases", "Pem&belian"},
        {"mnuCosting", "&Costing", "&Biaya"},
        {"mnuAccounting", "&Accounting", "&Akuntansi"},
        {"mnuReporting", "&Reporting", "&Laporan"},
        {"L01", "&Sales Report", "Laporan &Penjualan"},
        {"mnuTool", "&Utility", "&Utilitas"},
        {"mnuUtilBusinessInfo", "Your &Business Information", "&Informasi Perusahaan"},
        {"mnuBusinessPolicy", "Business &Policy", "&Kebijakan Bisnis"},
        {"mnuUtilCompany", "&Company Setup", "Data &Perusahaan"},
        {"mnuUtilBranch", "&Branch Setup", "Data &Cabang"},
    };
    // action() returns null for a name that was never registered, and such a pair is skipped.
    for (const Pair &p : pairs)
        if (QAction *a = action(QLatin1String(p.name)))
            a->setText(QString::fromUtf8(id ? p.in : p.en));

    QSqlQuery q = db.query(id ? QStringLiteral("SELECT MenuID, ID FROM MenuList ORDER BY MenuID")
                              : QStringLiteral("SELECT MenuID, EN FROM MenuList ORDER BY MenuID"));
    QHash<QString, QString> captions;
    // Ids are trimmed, so "F01 " matches F01. If two rows trim to the same id, the first in MenuID
    // order keeps its caption and later ones are ignored.
    while (q.next()) {
        const QString menuId = Db::toText(q.value(0)).trimmed();
        if (!captions.contains(menuId))
            captions.insert(menuId, Db::toText(q.value(1))); // a Null caption empties the command's caption
    }
    // Only ids in menuIds are applied. A MenuList row for any other id is ignored, and a command
    // with no row keeps the caption it had, either the constructor's default or one from an
    // earlier call.
    for (const QString &menuId : menuIds()) {
        auto it = captions.constFind(menuId);
        if (it != captions.constEnd())
            if (QAction *a = action(menuId))
                a->setText(*it);
    }
}

// Touches only the 48 id entries. An empty set disables them all, which SetLogin uses as a reset
// before it reads the grants. Names in granted that are not menu ids change nothing.
void MainMenu::HakAkses(const QSet<QString> &granted)
{
    for (const QString &menuId : menuIds())
        if (QAction *a = action(menuId))
            a->setEnabled(granted.contains(menuId));
}

// Signed out, only Help stays visible on the bar, and mExit and the ledger-only commands keep
// their last visibility, unseen while their menus are hidden. Example: signed in without the
// ledger, Accounting, L08, L09, L10 and T16 are hidden and the rest are shown.
void MainMenu::showSignedIn(bool signedIn, bool ledger)
{
    static const char *always[] = {"mnuFile", "mnuSales", "mnuPurchases", "mnuCosting", "mnuReporting", "mnuTool",
                                   "mnuLogOf"};
    for (const char *name : always)
        action(QLatin1String(name))->setVisible(signedIn);
    action(QStringLiteral("mnuAccounting"))->setVisible(signedIn && ledger);
    if (signedIn) {
        for (const QString &menuId : ledgerOnlyIds())
            action(menuId)->setVisible(ledger);
        action(QStringLiteral("mExit"))->setVisible(true);
    }
    action(QStringLiteral("mnuHelp"))->setVisible(true);
}

} // namespace lumerak
