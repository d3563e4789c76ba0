/*
 * Cost-category screen built on the shared code-and-name screen. The base gets a JenisBiayaStore
 * over the context's database, the keyed-in-series settings with their own not-found text, the
 * label names, a 120-wide code box and capitals. Only the captions by language are set here.
 */
#include "masterdata/fJenisBiaya.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "masterdata/JenisBiayaStore.h"

namespace lumerak {

// The registry key "F09" creates this screen with the caller's context.
LUMERAK_REGISTER_SCREEN("F09", [](const ScreenContext &c) -> QWidget * { return new fJenisBiaya(c); })

namespace {
MasterSettings costCategorySettings()
{
    MasterSettings s = CodeNameScreen::keyedInSeries();
    s.notFoundText = QStringLiteral("Cost categories not found...");
    return s;
}
} // namespace

fJenisBiaya::fJenisBiaya(const ScreenContext &context, QWidget *parent)
    : CodeNameScreen(context, std::make_unique<JenisBiayaStore>(*context.db),
                     {.objectName = QStringLiteral("fJenisBiaya"),
                      .settings = costCategorySettings(),
                      .codeLabel = "LabelID",
                      .nameLabel = "LblNama",
                      .codeBoxWidth = 120,
                      .namesInCapitals = true},
                     parent)
{
}

void fJenisBiaya::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    setCaptions(id ? QStringLiteral("Kode Jenis") : QStringLiteral("ID"),
                id ? QStringLiteral("Jenis Biaya") : QStringLiteral("Cost Category"));
}

} // namespace lumerak
