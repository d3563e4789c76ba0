// Which journal builders a kind of the batch run calls, in their order: the
// sales kind calls the sales-invoice builder, the payments kind the payment
// vouchers, then the pay-outs and transfers, then the advance settlements.
// The journal libraries add their builders once at start; the general-journal
// kind has its builder here from the start.
//   JournalBuilderRegistry::add(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); });
#pragma once

#include "ledger/JournalBuilder.h"
#include "ledger/JournalKind.h"

#include <functional>
#include <memory>
#include <vector>

namespace lumerak {

using JournalBuilderFactory = std::function<std::unique_ptr<JournalBuilder>()>;

class JournalBuilderRegistry {
public:
    // Adds (or, for the same kind and order, replaces) a builder. Builders of a
    // kind run by ascending order. Returns true so it can initialise a static.
    static bool add(JournalKind::Kind kind, int order, JournalBuilderFactory factory);
    // Takes a builder out again (tests put the registry back as it was).
    static void remove(JournalKind::Kind kind, int order);
    // New builders for a kind, in their order; empty when none is registered.
    static std::vector<std::unique_ptr<JournalBuilder>> buildersFor(JournalKind::Kind kind);
    static bool has(JournalKind::Kind kind);
};

} // namespace lumerak

#define LUMERAK_JOURNAL_BUILDER_CAT2(a, b) a##b
#define LUMERAK_JOURNAL_BUILDER_CAT(a, b) LUMERAK_JOURNAL_BUILDER_CAT2(a, b)
// One line in a builder's .cpp file registers it for its kind.
#define LUMERAK_REGISTER_JOURNAL_BUILDER(kind, order, factory)                                   \
    namespace {                                                                                 \
    const bool LUMERAK_JOURNAL_BUILDER_CAT(lumerakJournalBuilder_, __LINE__) =                  \
        ::lumerak::JournalBuilderRegistry::add(kind, order, factory);                          \
    }
