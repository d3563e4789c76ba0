// DocumentStore: the steps every document store (orders, packings,
// deliveries) takes the same way. A store takes plain structs (header + lines
// with their priced amounts); each write is one unit of work (`inUnit`): a
// refusal found inside (`DocumentRefusal` thrown) rolls the whole unit back
// and is told in the system's words with the store's title, nothing written;
// Abort in the error box rolls it back too. A new document's number is drawn
// inside that unit under its series' lock (`freeNumber`: the typed number when
// free, else the branch's next free one); a unit that decides by a document's
// state holds its row first and then reads it (`held`, over DocumentHold).
// The header's three checks (`headerRefusal`), the cancel flags
// (`markCancelled`) and a delete of lines and header (`removeRows`) are here
// too; what a document's rows hold, its texts and its rules stay in its own
// store, and header amounts are the sums of the lines it stores.
//   class SalesOrderStore : public DocumentStore { ... };
//   return inUnit(no, QStringLiteral("Err "), [&](UnitOfWork &u) {
//       const Order o = held<Order>(u, DocumentHold::salesOrder(), no, readOrder);
//       if (!o.found) throw DocumentRefusal{...};
//       ...
//   });
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace lumerak {

class UnitOfWork;

// A refusal found inside a document's unit: the unit is rolled back and the
// message told.
struct DocumentRefusal {
    QString message;
};

class DocumentStore {
public:
    enum class Outcome {
        Done,
        Refused,  // a check or the books said no; the message was shown (if any), nothing written
        Declined, // the user answered No / Cancel
        Aborted,  // Abort in the error box: the unit was rolled back
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString number;  // the document's number (a save: the one it was stored under)
        QString message; // the refusal shown, if any
        bool ok() const { return outcome == Outcome::Done; }
    };

    // A statement run on the connection or inside a unit, for the reads a
    // store makes both ways.
    using Read = std::function<QSqlQuery(const QString &, const QVariantList &)>;
    static Read reader(Db &db);
    static Read reader(UnitOfWork &unit);

    // Holds the document's row, then reads its state through the unit; a
    // document that is gone reads as State{}.
    template <typename State, typename ReadState>
    static State held(UnitOfWork &unit, const DocumentHold::Table &document, const QString &number,
                      ReadState &&readState)
    {
        if (!DocumentHold::hold(unit, document, number))
            return State{};
        return readState(reader(unit));
    }

    // Who writes: the signed-in company, branch (a number's prefix) and user.
    struct Session {
        QString company; // SesiKodePerusahaan
        QString branch;  // SesiKodeCabang
        QString noUser;  // SesiNoUser
        static Session fromAppState();
    };

    static QString noPrivilege() { return QStringLiteral("You did not have privilege ..."); }

    // The number a new document is stored under, inside its unit: the typed
    // one when no document of any company or branch has it, else the
    // branch's next free one. The series' lock (the scope's table) is held
    // before the number is looked at, so a second workstation waits until
    // this unit has stored it and then finds it taken.
    static QString freeNumber(UnitOfWork &unit, const Numbering::BranchScope &scope, const QString &typed,
                              const QDate &today = QDate::currentDate());
    // Does a document bear this number?
    static bool taken(UnitOfWork &unit, const Numbering::BranchScope &scope, const QString &number);

    // The header's checks of a new document, in the order they are told: its
    // number, its date, its partner (the captions name the boxes). "" when
    // all pass.
    static QString headerRefusal(const QString &number, const QDate &date, const QString &partner,
                                 const QString &numberCaption, const QString &partnerCaption);

    // The question before a cancelled document is made active again.
    static bool unCancelConfirmed(Prompter::Icon icon, const QString &title);
    // Cancels a document or makes it active again (its flag, date and note);
    // guard narrows the row further (its values bound after the number). The
    // rows changed.
    static int markCancelled(UnitOfWork &unit, const DocumentHold::Table &document, const QString &number,
                             bool cancel, const QDate &date, const QString &note, const QString &guard = QString(),
                             const QVariantList &guardValues = {});
    // Deletes a document: its lines, then its header.
    static void removeRows(UnitOfWork &unit, const DocumentHold::Table &document, const QString &linesTable,
                           const QString &number);

protected:
    // title: the AppState text the store's boxes carry as their title.
    DocumentStore(Db &db, QString AppState::*title);

    virtual ~DocumentStore() = default;

    QString title() const { return AppState::instance().*m_title; }
    // The icon a refusal is told with, unless the caller names one.
    virtual Prompter::Icon refusalIcon(const QString &) const { return Prompter::Information; }
    // Tells a refusal and gives its result.
    Result refuse(const QString &number, const QString &message, std::optional<Prompter::Icon> icon = {}) const;
    // Runs body as one unit whose failure box starts with prefix; a
    // DocumentRefusal thrown inside rolls it back and is told.
    Result inUnit(const QString &number, const std::function<void(UnitOfWork &)> &body,
                  const QString &prefix = QStringLiteral("Err No "), std::optional<Prompter::Icon> icon = {});

    Db &m_db;

private:
    QString AppState::*m_title;
};

} // namespace lumerak
