// The text of a printed report, read back from its PDF with poppler's
// pdftotext (layout kept, so a line of the report is a line of the text).
#pragma once

#include <QString>

namespace lumerak::test {

// Empty when the file cannot be read; *error says why.
QString pdfText(const QString &pdfPath, QString *error = nullptr);
// The same text with runs of blanks squeezed to one, for matching whole lines.
QString squeezed(const QString &text);

} // namespace lumerak::test
