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

} // namespace lumerak::PickBox
