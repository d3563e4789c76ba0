// CodeNameStore: the small masters that hold a code and a name and nothing
// else (departments, cost categories, customer and product categories). A new
// code is kept in capitals, cut to the table's width; a change renames the
// record of the code it was found by; a record that others name is not
// deleted. What differs between them is a CodeNameStore::Table the store
// gives: its table and columns, where the list reads, who names a record,
// the code proposal, whether names are kept in capitals.
// CodeNameStoreOf<Record> gives the store's own record type ({code, name}
// under the store's names) to find, list, RekamData and RekamData2.
//   class JenisBiayaStore : public CodeNameStoreOf<CostCategoryRecord> { ... };
//   JenisBiayaStore(db).RekamData({"004", "Transport"});   // stored as 004 / TRANSPORT
#pragma once

#include "masterdata/CodeTable.h"
#include "report/ReportRequest.h"

#include <QList>
#include <optional>

namespace lumerak {

struct CodeName {
    QString code;
    QString name;
};

class CodeNameStore {
public:
    using SaveResult = SetupSave;
    using DeleteResult = SetupDelete;

    struct Table {
        QString table;
        QString codeColumn;
        QString nameColumn;
        QString listedFrom;         // the table or view the list reads (empty: the table)
        QStringList usedBy;         // counting statements, the code their one parameter
        int codeWidth = 0;          // a new code is cut to it (0: kept whole)
        int proposedDigits = 0;     // New proposes the next all-digit code of so many digits (0: none)
        bool lookUpInCapitals = false; // a code is looked up in capitals (else as typed)
        bool namesInCapitals = false;
        // A delete the books refuse is told with their text (failure()); else the unit asks Retry or Cancel.
        bool refusalsTold = false;
        ReportRequest (*printRequest)() = nullptr;
    };

    virtual ~CodeNameStore() = default;

    bool exists(const QString &code);
    std::optional<CodeName> lookUp(const QString &code);
    // Every record in code order.
    QList<CodeName> rows();
    // The largest all-digit code + 1, proposedDigits digits at least ("1000"
    // after "999"); codes with other characters are passed by. Empty for a
    // table whose codes the user chooses.
    QString NomorKode();

    SaveResult add(const CodeName &record);
    // Renames the record; the code never changes.
    SaveResult rename(const CodeName &record);
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    // Refused (InUse) while a record of usedBy names it.
    DeleteResult remove(const QString &code);
    // The database's text of the last delete it refused (DeleteResult::Failed).
    const QString &failure() const { return m_failure; }

    ReportRequest listReport() const { return m_table.printRequest(); }

protected:
    CodeNameStore(Db &db, Table table);
    Db &m_db;

private:
    QString key(const QString &code) const;

    Table m_table;
    CodeTable m_rows;
    QString m_failure;
};

template <typename Record> class CodeNameStoreOf : public CodeNameStore {
public:
    std::optional<Record> find(const QString &code)
    {
        if (const auto r = lookUp(code))
            return Record{r->code, r->name};
        return std::nullopt;
    }
    QList<Record> list()
    {
        QList<Record> out;
        for (const CodeName &r : rows())
            out.append(Record{r.code, r.name});
        return out;
    }
    SaveResult RekamData(const Record &record)
    {
        const auto &[code, name] = record;
        return add({code, name});
    }
    SaveResult RekamData2(const Record &record)
    {
        const auto &[code, name] = record;
        return rename({code, name});
    }

protected:
    using CodeNameStore::CodeNameStore;
};

} // namespace lumerak
