/*
 * Reads a printed report's PDF back as text by running pdftotext with its output sent to standard
 * output, and squeezes runs of blanks so lines can be matched whatever the column spacing.
 */
#include "PdfText.h"
#include "Waits.h"

#include <QProcess>
#include <QRegularExpression>

namespace lumerak::test {

QString pdfText(const QString &pdfPath, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdfPath, QStringLiteral("-")});
    // A run that outlasts the patience, crashes or exits nonzero gives an empty string, with its
    // error and stderr in *error.
    if (!p.waitForFinished(patienceMs()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: %1 %2").arg(p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString squeezed(const QString &text)
{
    // Newlines are not in the class, so the line breaks survive.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QString out = text;
    out.replace(blanks, QStringLiteral(" "));
    return out;
}

} // namespace lumerak::test
