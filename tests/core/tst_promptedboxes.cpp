// Every message box goes through Prompter, kept over the program's sources:
// outside core/Prompter no code (comments and literals left out) shows a
// message box of Qt's own — a QMessageBox's static call (information,
// warning, critical, question, about), a QMessageBox or QErrorMessage made
// (a variable, new, a temporary, make_unique, a class derived from one) and
// so shown or run with exec(), or QErrorMessage's handler. Such a box asks
// the clerk past the tests' ScriptedPrompter and is worded and buttoned
// apart from the rest.
#include "core/AppPaths.h"
#include "tests/support/SourceTexts.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace lumerak;
using lumerak::test::codeOf;

namespace {

const QStringList kProgram{QStringLiteral("cash"),     QStringLiteral("core"),       QStringLiteral("documents"),
                           QStringLiteral("journals"), QStringLiteral("ledger"),     QStringLiteral("masterdata"),
                           QStringLiteral("purchasing"), QStringLiteral("report"),   QStringLiteral("sales"),
                           QStringLiteral("shell"),    QStringLiteral("plugins"),    QStringLiteral("tools")};

// The lines of a source that show a message box of Qt's own.
QList<int> ownBoxes(const QString &src)
{
    static const QRegularExpression box(QStringLiteral(
        "\\bQMessageBox\\s*::\\s*(information|warning|critical|question|about|aboutQt)\\s*\\("
        "|\\bQErrorMessage\\s*::\\s*qtHandler\\s*\\("
        "|\\b(QMessageBox|QErrorMessage)\\s*(\\*\\s*)?\\w+\\s*[({;=]"
        "|\\bnew\\s+(QMessageBox|QErrorMessage)\\b"
        "|\\b(QMessageBox|QErrorMessage)\\s*[({]"
        "|<\\s*(QMessageBox|QErrorMessage)\\s*>"
        "|\\b(public|private|protected)\\s+(QMessageBox|QErrorMessage)\\b"));
    const QString code = codeOf(src);
    QList<int> lines;
    for (auto it = box.globalMatch(code); it.hasNext();) {
        const int line = int(QStringView(code).left(it.next().capturedStart()).count(u'\n')) + 1;
        if (!lines.contains(line))
            lines << line;
    }
    return lines;
}

} // namespace

class TestPromptedBoxes : public QObject {
    Q_OBJECT
private slots:
    // What the walk takes for a box of Qt's own, and what it leaves.
    void findsOwnBoxes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a warning") << "QMessageBox::warning(this, tr(\"Save\"), text);" << true;
        QTest::newRow("a question's answer")
            << "if (QMessageBox::question(this, title, text) == QMessageBox::Yes)\n    save();" << true;
        QTest::newRow("a box run") << "QMessageBox box(this);\nbox.setText(text);\nbox.exec();" << true;
        QTest::newRow("a box made") << "auto *b = new QMessageBox(QMessageBox::Warning, title, text);\nb->show();" << true;
        QTest::newRow("a box made by make_unique") << "auto b = std::make_unique<QMessageBox>(this);" << true;
        QTest::newRow("a temporary") << "QMessageBox(QMessageBox::Information, title, text).exec();" << true;
        QTest::newRow("a class of its own") << "class SaveBox : public QMessageBox {\n};" << true;
        QTest::newRow("an error message") << "QErrorMessage shown(this);\nshown.showMessage(text);" << true;
        QTest::newRow("through Prompter")
            << "Prompter::get().ask(Prompter::YesNo, Prompter::Question, Prompter::defaultTitle(), text);" << false;
        QTest::newRow("in a comment") << "// never QMessageBox::warning(this, t, x);" << false;
        QTest::newRow("in a text") << "qInfo(\"QMessageBox::warning(this, t, x)\");" << false;
    }
    void findsOwnBoxes()
    {
        QFETCH(QString, code);
        QFETCH(bool, shown);
        QCOMPARE(!ownBoxes(code).isEmpty(), shown);
    }

    // Outside core/Prompter the program shows no box of Qt's own.
    void everyBoxThroughPrompter()
    {
        const QDir root = QFileInfo(AppPaths::sourceSqlDir()).dir();
        QStringList found;
        int files = 0;
        int inPrompter = 0;
        for (const QString &area : kProgram) {
            QDirIterator it(root.filePath(area), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = root.relativeFilePath(path);
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(name));
                ++files;
                const QList<int> lines = ownBoxes(QString::fromUtf8(f.readAll()));
                if (name.startsWith(QLatin1String("core/Prompter."))) {
                    inPrompter += int(lines.size());
                    continue;
                }
                for (const int line : lines)
                    found << QStringLiteral("%1:%2: a message box past Prompter").arg(name).arg(line);
            }
        }
        QVERIFY2(files > 200, qPrintable(QString::number(files)));
        QVERIFY2(inPrompter > 0, "the walk no longer finds Prompter's own box");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(TestPromptedBoxes)
#include "tst_promptedboxes.moc"
