#include "ledger/JournalBuilderRegistry.h"

#include "ledger/GeneralJournalPosting.h"

#include <QMap>
#include <QPair>

namespace lumerak {

namespace {
using Key = QPair<int, int>; // kind, order

QMap<Key, JournalBuilderFactory> &table()
{
    // The general journals are posted, not written: their builder is part of the ledger itself.
    static QMap<Key, JournalBuilderFactory> t{
        {Key(JournalKind::GeneralJournal, 10), [] { return std::make_unique<GeneralJournalPosting>(); }},
    };
    return t;
}
} // namespace

bool JournalBuilderRegistry::add(JournalKind::Kind kind, int order, JournalBuilderFactory factory)
{
    table().insert(Key(kind, order), std::move(factory));
    return true;
}

void JournalBuilderRegistry::remove(JournalKind::Kind kind, int order) { table().remove(Key(kind, order)); }

std::vector<std::unique_ptr<JournalBuilder>> JournalBuilderRegistry::buildersFor(JournalKind::Kind kind)
{
    std::vector<std::unique_ptr<JournalBuilder>> out;
    // QMap keeps its keys sorted: by kind, then by order.
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        if (it.key().first == kind && it.value())
            out.push_back(it.value()());
    return out;
}

bool JournalBuilderRegistry::has(JournalKind::Kind kind)
{
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        if (it.key().first == kind)
            return true;
    return false;
}

} // namespace lumerak
