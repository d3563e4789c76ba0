/*
 * Department screen built entirely from CodeNameScreen: the store is made on the screen's database
 * and handed over as a unique_ptr. One settings block then names the labels, the capitalised name
 * column and the keying-in-series behaviour.
 */
#include "masterdata/fDept.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "masterdata/DepartementStore.h"

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F07", [](const ScreenContext &c) -> QWidget * { return new fDept(c); })

fDept::fDept(const ScreenContext &context, QWidget *parent)
    : CodeNameScreen(context, std::make_unique<DepartementStore>(*context.db),
                     {.objectName = QStringLiteral("fDept"),
                      .settings = keyedInSeries(),
                      .codeLabel = "Label1_0",
                      .nameLabel = "Label1_1",
                      .codeBoxWidth = 120,
                      .nameTable = QStringLiteral("Departement"),
                      .nameColumn = QStringLiteral("NamaDept"),
                      .namesInCapitals = true},
                     parent)
{
}

// Only the two captions depend on the language; everything else comes from the settings above.
void fDept::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    setCaptions(id ? QStringLiteral("Kode") : QStringLiteral("Dept. ID"),
                id ? QStringLiteral("Departemen") : QStringLiteral("Department"));
}

} // namespace lumerak
