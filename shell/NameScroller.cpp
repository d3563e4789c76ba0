/*
 * Each tick moves the name one space further right until the width is reached, shows a blank once,
 * then brings the name back from its right end until it is whole.
 */
#include "shell/NameScroller.h"

namespace lumerak {

void NameScroller::setText(const QString &text)
{
    m_text = text;
    m_width = qMax(int(text.size()) + 2, 130);
}

QString NameScroller::tick()
{
    if (m_step < m_width) {
        ++m_step;
        return QString(m_step, QLatin1Char(' ')) + m_text;
    }
    if (m_step == m_width) {
        m_tail = 0;
        m_step = m_width + 1;
        return QString();
    }
    ++m_tail;
    const QString shown = m_text.right(m_tail);
    // With "ABC" the ticks give "C", then "BC", then "ABC", which restarts the walk.
    if (shown.trimmed() == m_text.trimmed() || m_tail >= m_width) {
        m_step = 0;
        m_tail = m_width + 1;
        return m_text;
    }
    return shown;
}

} // namespace lumerak
