#include "core/PickBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumerak::PickBox {

void typedStays(QComboBox *box)
{
    // The combo's own completer, made with its line edit, completes the text
    // inline from the first row that begins with it, in any case.
    if (box && box->isEditable())
        box->setCompleter(nullptr);
}

int rowOfCode(const QComboBox *box, const QString &code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        const QString own = data.isValid() && !data.toString().trimmed().isEmpty()
                                ? data.toString().trimmed()
                                : box->itemText(i).section(QLatin1Char('|'), 0, 0).trimmed();
        if (own.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace lumerak::PickBox
