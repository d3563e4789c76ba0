#include "documents/ReturnLines.h"
#include "core/AppState.h"

#include <cmath>

namespace lumerak::ReturnLines {

bool within(double left, double qty)
{
    const qint64 q = std::llround(qty * 100.0);
    return q >= 0 && q <= std::llround(left * 100.0);
}

QString aboveRemaining()
{
    return AppState::instance().Bahasa == QStringLiteral("ID") ? QStringLiteral("Qty melebihi sisa ...")
                                                                : QStringLiteral("Qty is greater than the remaining qty ...");
}

} // namespace lumerak::ReturnLines
