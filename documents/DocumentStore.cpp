/*
 * Implements the steps shared by the document windows' saves. inUnit runs a body in one UnitOfWork
 * and turns a DocumentRefusal into a rollback and a shown message. freeNumber picks a document
 * number after NumberLock::acquire. markCancelled and removeRows set the cancel flags or delete a
 * document with its lines. Table and column names pass through DocumentHold::checkedName before
 * they enter the text, and every value is bound. Prompter shows refusals and the un-cancel
 * question under title().
 */
#include "documents/DocumentStore.h"

#include "core/NumberLock.h"
#include "core/UnitOfWork.h"

namespace lumerak {

DocumentStore::DocumentStore(Db &db, QString AppState::*title) : m_db(db), m_title(title) {}

DocumentStore::Session DocumentStore::Session::fromAppState()
{
    const AppState &a = AppState::instance();
    return {a.SesiKodePerusahaan, a.SesiKodeCabang, a.SesiNoUser};
}

DocumentStore::Read DocumentStore::reader(Db &db)
{
    // The reader captures db by reference, so it must not outlive db.
    return [&db](const QString &sql, const QVariantList &values) { return db.query(sql, values); };
}

DocumentStore::Read DocumentStore::reader(UnitOfWork &unit)
{
    return [&unit](const QString &sql, const QVariantList &values) { return unit.step(sql, values); };
}

DocumentStore::Result DocumentStore::refuse(const QString &number, const QString &message,
                                            std::optional<Prompter::Icon> icon) const
{
    // Without an explicit icon, refusalIcon picks one from the message.
    Prompter::get().tell(message, title(), icon.value_or(refusalIcon(message)));
    return {Outcome::Refused, number, message};
}

DocumentStore::Result DocumentStore::inUnit(const QString &number, const std::function<void(UnitOfWork &)> &body,
                                            const QString &prefix, std::optional<Prompter::Icon> icon)
{
    QString refusal;
    UnitOfWork::Options options;
    options.prefix = prefix;
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            // Cleared at the start of each call of the body, so a refusal left from an earlier
            // call is not reported.
            refusal.clear();
            try {
                body(u);
            } catch (const DocumentRefusal &r) {
                refusal = r.message;
                // A refusal rolls the unit back, so nothing the body wrote is committed; the
                // message is shown only after run returns.
                u.rollback();
            }
        },
        options);
    if (!refusal.isEmpty())
        return refuse(number, refusal, icon);
    // Without a refusal, a unit that did not commit reports Aborted with no message.
    return {committed ? Outcome::Done : Outcome::Aborted, number, QString()};
}

bool DocumentStore::taken(UnitOfWork &unit, const Numbering::BranchScope &scope, const QString &number)
{
    return unit.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                           .arg(DocumentHold::checkedName(scope.table), DocumentHold::checkedName(scope.column)),
                       {number})
               .toLongLong() > 0;
}

QString DocumentStore::freeNumber(UnitOfWork &unit, const Numbering::BranchScope &scope, const QString &typed,
                                  const QDate &today)
{
    NumberLock::acquire(unit, scope.table);
    // A typed number is kept when no row holds it yet; otherwise the next number comes from
    // Numbering::nomorCabang.
    if (!typed.isEmpty() && !taken(unit, scope, typed))
        return typed;
    QString number = Numbering::nomorCabang(unit, scope, today);
    // A stored number of another shape can make the counter meet one in
    // use: go on to the first free one.
    const QString prefix = number.left(scope.branch.size() + 4);
    qint64 counter = number.mid(prefix.size()).toLongLong();
    while (taken(unit, scope, number))
        number = prefix + QString::number(++counter).rightJustified(5, u'0');
    return number;
}

QString DocumentStore::headerRefusal(const QString &number, const QDate &date, const QString &partner,
                                     const QString &numberCaption, const QString &partnerCaption)
{
    const AppState &s = AppState::instance();
    // The checks run in the order number, date, partner, and only the first failure's message is
    // returned; empty means all passed.
    if (number.trimmed().isEmpty())
        return s.PesanIsikan + numberCaption + QStringLiteral("...");
    if (!date.isValid())
        return QStringLiteral("Please enter the correct date format\nExample the current date is ") +
               s.formatDate(QDate::currentDate());
    if (partner.trimmed().isEmpty())
        return s.PesanIsikan + partnerCaption + QStringLiteral("...");
    return QString();
}

bool DocumentStore::unCancelConfirmed(Prompter::Icon icon, const QString &title)
{
    return Prompter::get().ask(Prompter::OkCancel, icon, title,
                               QStringLiteral("Item was CANCELED. Are you want to UN-CANCEL this records... ? ")) ==
           Prompter::AnswerOk;
}

int DocumentStore::markCancelled(UnitOfWork &unit, const DocumentHold::Table &document, const QString &number,
                                 bool cancel, const QDate &date, const QString &note, const QString &guard,
                                 const QVariantList &guardValues)
{
    // The values follow the ? order: date, note, number, then the guard's own values.
    // Un-cancelling writes the note UN-CANCEL in place of the given one.
    QVariantList values{date, cancel ? note : QStringLiteral("UN-CANCEL"), number};
    values += guardValues;
    // The guard text is appended directly after the key condition, so it must read as a
    // continuation of the WHERE.
    return unit.exec(QStringLiteral("UPDATE %1 SET CANCELED = %2, TglCANCELED = ?, NoteCANCELED = ? WHERE %3 = ?")
                             .arg(DocumentHold::checkedName(document.table),
                                  cancel ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                                  DocumentHold::checkedName(document.key)) +
                         guard,
                     values);
}

void DocumentStore::removeRows(UnitOfWork &unit, const DocumentHold::Table &document, const QString &linesTable,
                               const QString &number)
{
    const QString key = DocumentHold::checkedName(document.key);
    // The lines are deleted before the header row, both matched on the header's key column.
    unit.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(DocumentHold::checkedName(linesTable), key), {number});
    unit.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(DocumentHold::checkedName(document.table), key),
              {number});
}

} // namespace lumerak
