/*
 * Sets up the shared purchase journal for purchase returns: FakturRetur header and
 * FakturReturDetail lines, the return texts, the purchase-returns source and the returned flag,
 * which puts every line on its account's other side.
 */
#include "journals/JurnalReturBeli.h"

#include "core/AppState.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::PurchasesReturn, 10, [] { return std::make_unique<JurnalReturBeli>(); })

JurnalReturBeli::JurnalReturBeli(QString kodeAccPPNMasukan)
    : PurchaseJournal({QStringLiteral("FakturRetur"), QStringLiteral("FakturReturDetail"),
                       QStringLiteral("Journal Retur Purchases  No. "), QStringLiteral("Purchase Return No. "),
                       QStringLiteral("Purchase Return No. "), SumberJurnal::PurchasesReturns, true},
                      std::move(kodeAccPPNMasukan))
{
}

// Reads the input-tax account from the shared application state when the builder is made.
JurnalReturBeli::JurnalReturBeli() : JurnalReturBeli(AppState::instance().KodeAccPPNMasukan) {}

} // namespace lumerak
