// ReportError: a print that cannot go ahead (no template for the report, a
// template that cannot be read, an output file that cannot be written). Its
// text is what the print handler shows the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace lumerak {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }
private:
    QString m_text;
};

} // namespace lumerak
