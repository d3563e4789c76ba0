#include "sales/PackingSearch.h"

#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Helpers.h"
#include "core/Prompter.h"

#include <QLocale>
#include <cmath>

namespace lumerak {

QString PackingSearch::packingOrders()
{
    return QStringLiteral("o.CANCELED = FALSE AND o.DELETED = FALSE AND o.BILL = TRUE AND o.QC = FALSE");
}

QString PackingSearch::deliveryOrders()
{
    return QStringLiteral("o.CANCELED = FALSE AND o.DELETED = FALSE AND o.BILL = TRUE AND o.QC = TRUE AND o.TAKE = FALSE");
}

PackingSearch::PackingSearch(Db &db, QString orderCondition) : m_db(db), m_orderCondition(std::move(orderCondition)) {}

PackingSearch::PackingSearch(Db &db, Screen screen)
    : m_db(db), m_orderCondition(screen == Delivery ? deliveryOrders() : packingOrders()), m_screen(screen)
{
}

QStringList PackingSearch::criteria(Target target, Screen screen)
{
    if (target == Orders)
        return {QStringLiteral("S.O Number"),    QStringLiteral("S.O Date"),    QStringLiteral("Customer Name"),
                QStringLiteral("Customer ID"),   QStringLiteral("Phone"),       QStringLiteral("Finished Date")};
    if (screen == Delivery)
        return {QStringLiteral("S.O Number"),     QStringLiteral("S.O Date"),      QStringLiteral("Invoice Number"),
                QStringLiteral("Invoice Date"),   QStringLiteral("Customer Name"), QStringLiteral("Customer ID"),
                QStringLiteral("Phone"),          QStringLiteral("Un-Delivered"),  QStringLiteral("Finished Date"),
                QStringLiteral("Delivered Date"), QStringLiteral("Packaging  Date"),
                QStringLiteral("Invoice Balance Greater Than")};
    return {QStringLiteral("S.O Number"),    QStringLiteral("S.O Date"),      QStringLiteral("Invoice Number"),
            QStringLiteral("Invoice Date"),  QStringLiteral("Customer Name"), QStringLiteral("Customer ID"),
            QStringLiteral("Phone"),         QStringLiteral("Finished Date"), QStringLiteral("Take Date"),
            QStringLiteral("Packaging  Date"), QStringLiteral("Un-Packaging")};
}

QDate PackingSearch::readDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}

std::optional<QList<PackingSearch::Row>> PackingSearch::find(Target target, const QString &criterionText,
                                                             const QString &value)
{
    // The criterion named (letter case and outer blanks do not count); -1 for none.
    const QStringList names = criteria(target, m_screen);
    int c = -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(criterionText.trimmed(), Qt::CaseInsensitive) == 0)
            c = i;
    const QString name = c < 0 ? QString() : names[c];

    QVariantList values;
    QString where;
    auto contains = [&](const QString &column) {
        where = QStringLiteral("UPPER(%1) LIKE UPPER(?)").arg(column) + Db::likeEscape();
        values << Db::containsPattern(value);
    };
    auto startsWith = [&](const QString &column) {
        where = column + QStringLiteral(" LIKE ?") + Db::likeEscape();
        values << Db::startsWithPattern(value);
    };
    bool badDate = false;
    auto onDate = [&](const QString &column) {
        const QDate d = readDate(value);
        badDate = !d.isValid();
        where = column + QStringLiteral(" = ?");
        values << d;
    };
    auto onDateOrNone = [&](const QString &column) {
        const QDate d = readDate(value);
        if (d.isValid()) {
            where = column + QStringLiteral(" = ?");
            values << d;
        } else {
            where = QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(column);
            values << QDate(1900, 1, 1);
        }
    };

    bool badNumber = false;
    auto above = [&](const QString &column) {
        double n = 0;
        badNumber = !IsNumeric(value, &n) || !std::isfinite(n);
        where = column + QStringLiteral(" > ?");
        values << n;
    };

    QString sql;
    if (target == Orders) {
        sql = QStringLiteral("SELECT o.NamaCus, o.KodeCus, o.NoSO, o.TglSO, o.TglJtp, o.Total, o.Saldo, r.PcsTotal, "
                             "r.PcsTotal, o.NoInvoice, o.TglInvoice, o.Telp, NULL, NULL "
                             "FROM QryOrderCustomer o INNER JOIN QryOrderRemain r ON o.NoSO = r.NoSO");
        if (name == QLatin1String("S.O Number")) contains(QStringLiteral("o.NoSO"));
        else if (name == QLatin1String("S.O Date")) onDate(QStringLiteral("o.TglOrder"));
        else if (name == QLatin1String("Phone")) startsWith(QStringLiteral("o.Telp"));
        else if (name == QLatin1String("Customer Name")) contains(QStringLiteral("o.NamaCus"));
        else if (name == QLatin1String("Customer ID")) contains(QStringLiteral("o.KodeCus"));
        else if (name == QLatin1String("Finished Date")) onDate(QStringLiteral("o.TglJtp"));
        sql += QStringLiteral(" WHERE ") + (where.isEmpty() ? QString() : where + QStringLiteral(" AND ")) +
               QLatin1Char('(') + m_orderCondition + QStringLiteral(") ORDER BY o.KodeCus, o.TglSO, o.NoSO");
    } else {
        // One row per invoice: its latest packing and delivery dates.
        sql = QStringLiteral(
            "SELECT q.NamaCus, q.KodeCus, q.NoInvoice, q.TglInvoice, q.TglJtp, q.Total, q.Saldo, r.PcsTotal, r.Sisa, "
            "q.CusPO, q.TglOrder, q.Telp, qc.TglQc, col.TglPengambilan "
            "FROM QryInvCustomer q INNER JOIN QryInvRemain r ON q.NoInvoice = r.NoInvoice "
            "LEFT JOIN (SELECT NoInvoice, MAX(TglQC) AS TglQc FROM QC GROUP BY NoInvoice) qc ON qc.NoInvoice = q.NoInvoice "
            "LEFT JOIN (SELECT NoInvoice, MAX(TglPengambilan) AS TglPengambilan FROM Collected GROUP BY NoInvoice) col "
            "ON col.NoInvoice = q.NoInvoice");
        if (name == QLatin1String("Invoice Number")) contains(QStringLiteral("q.NoInvoice"));
        else if (name == QLatin1String("Invoice Date")) onDate(QStringLiteral("q.TglInvoice"));
        else if (name == QLatin1String("S.O Number")) contains(QStringLiteral("q.CusPO"));
        else if (name == QLatin1String("S.O Date")) onDate(QStringLiteral("q.TglOrder"));
        else if (name == QLatin1String("Phone")) startsWith(QStringLiteral("q.Telp"));
        else if (name == QLatin1String("Customer Name")) contains(QStringLiteral("q.NamaCus"));
        else if (name == QLatin1String("Customer ID")) contains(QStringLiteral("q.KodeCus"));
        else if (name == QLatin1String("Finished Date")) onDate(QStringLiteral("q.TglJtp"));
        else if (name == QLatin1String("Un-Packaging")) where = QStringLiteral("q.JumQty - q.JumQC > 0");
        else if (name == QLatin1String("Packaging  Date")) onDateOrNone(QStringLiteral("qc.TglQc"));
        else if (name == QLatin1String("Take Date") || name == QLatin1String("Delivered Date"))
            onDateOrNone(QStringLiteral("col.TglPengambilan"));
        else if (name == QLatin1String("Un-Delivered")) where = QStringLiteral("q.JumQty - q.JumAmbil > 0");
        else if (name == QLatin1String("Invoice Balance Greater Than")) above(QStringLiteral("q.Saldo"));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        sql += QStringLiteral(" ORDER BY q.KodeCus, q.TglInvoice, q.NoInvoice");
    }
    if (badNumber) {
        Prompter::get().tell(AppState::instance().PesanNumerik, AppState::instance().NamaAplikasi);
        return std::nullopt;
    }
    if (badDate) {
        const AppState &a = AppState::instance();
        Prompter::get().tell(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                                 a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi);
        return std::nullopt;
    }

    QList<Row> out;
    QSqlQuery q = m_db.query(sql, values);
    while (q.next()) {
        Row r;
        r.namaCus = Db::toText(q.value(0));
        r.kodeCus = Db::toText(q.value(1));
        r.number = Db::toText(q.value(2));
        r.date = Db::toDate(q.value(3));
        r.tglJtp = Db::toDate(q.value(4));
        r.total = Db::toDouble(q.value(5));
        r.saldo = Db::toDouble(q.value(6));
        r.pcsTotal = Db::toDouble(q.value(7));
        r.sisa = Db::toDouble(q.value(8));
        r.other = Db::toText(q.value(9));
        r.otherDate = Db::toDate(q.value(10));
        r.telp = Db::toText(q.value(11));
        r.tglQc = Db::toDate(q.value(12));
        r.tglPengambilan = Db::toDate(q.value(13));
        r.invoice = target == Orders ? r.other : r.number;
        out.append(r);
    }
    q.finish();
    return out;
}

} // namespace lumerak
