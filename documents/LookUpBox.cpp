/*
 * Formats a chosen record as the box shows it, reads the code back from that text, and leaves
 * choosing an entry and typed-code handling to PickBox.
 */
#include "documents/LookUpBox.h"
#include "core/PickBox.h"

#include <QComboBox>

namespace lumerak::LookUpBox {

QString shown(const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return QString();
    return name.trimmed().isEmpty() ? c : c + QStringLiteral(" | ") + name;
}

QString codeOf(const QString &text)
{
    // With no bar the whole trimmed text is the code: " A1 " gives "A1".
    return text.section(QLatin1Char('|'), 0, 0).trimmed();
}

bool choose(QComboBox *box, const std::function<void(int)> &picked)
{
    return PickBox::settle(box, picked) == PickBox::Typed::Found;
}

void takeTypedCodes(QComboBox *box, std::function<void(int)> picked)
{
    // What is typed stays the code typed until it chooses its entry.
    PickBox::takesTypedCodes(box, std::move(picked));
}

} // namespace lumerak::LookUpBox
