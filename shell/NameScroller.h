// NameScroller: the application name that walks across the first panel of the
// status bar, one position per tick, and comes back in from the left.
#pragma once

#include <QString>

namespace lumerak {

class NameScroller {
public:
    explicit NameScroller(const QString &text = QString()) { setText(text); }
    void setText(const QString &text);
    // One tick: returns what the panel shows now.
    QString tick();
    int width() const { return m_width; }

private:
    QString m_text;
    int m_width = 130;
    int m_step = 0;
    int m_tail = 0;
};

} // namespace lumerak
