/*
 * Registers the customer category screen under "F04" and builds it on the shared code-and-name
 * screen, with its own store, its captions by language and the base's missing-code message. The
 * destructor reloads the category list into the application state whenever a database is attached.
 */
#include "masterdata/frmJenisCustomer.h"
#include "core/AppState.h"
#include "core/ParameterLoader.h"
#include "core/ScreenRegistry.h"
#include "masterdata/JenisCustomerStore.h"

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F04", [](const ScreenContext &c) -> QWidget * { return new frmJenisCustomer(c); })

frmJenisCustomer::frmJenisCustomer(const ScreenContext &context, QWidget *parent)
    : CodeNameScreen(context, std::make_unique<JenisCustomerStore>(*context.db),
                     {.objectName = QStringLiteral("frmJenisCustomer"),
                      .settings = keyedByChoice(JenisCustomerStore::codeWidth),
                      .codeLabel = "LabelID",
                      .nameLabel = "LblNama",
                      .codeBoxWidth = 80},
                     parent)
{
}

frmJenisCustomer::~frmJenisCustomer()
{
    // However the screen closes, the customer screen's category list follows it.
    try {
        // Any exception from the reload is swallowed here, so closing the screen never throws out
        // of a destructor.
        if (hasDb())
            ParameterLoader::LoadJenisCustomer(db(), AppState::instance());
    } catch (...) {
    }
}

void frmJenisCustomer::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    setCaptions(id ? QStringLiteral("Kode Jenis") : QStringLiteral("ID"),
                id ? QStringLiteral("Jenis Pelanggan") : QStringLiteral("Customer Category"),
                id ? QStringLiteral("Kode") : QStringLiteral("ID"));
}

// An empty code gets the base's generic missing-code text, not a text of its own.
QString frmJenisCustomer::emptyCodeText() const
{
    return missingCodeText();
}

} // namespace lumerak
