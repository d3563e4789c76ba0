// The Help menu: the help pages of the user's language open (and a missing
// one is said so), the web site opens only when it can be reached, and the
// about box shows the product and, on request, this computer's data.
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "shell/HelpCommands.h"
#include "shell/frmAbout.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace lumerak;
using namespace lumerak::test;

// Tests the Help menu commands through a viewer hook that records each address instead of opening
// it; its return value says whether a browser accepted the address. Before each test, init points
// the program folder at an empty temporary directory, so the shipped pages are used unless a test
// creates its own Help folder. The website checks use two loopback ports, one closed and one the
// test listens on. They wait for answers that arrive after the command has returned.
class TestSetupHelp : public QObject {
    Q_OBJECT
public slots:
    void opened(const QUrl &url) { m_opened << url; }

private:
    QList<QUrl> m_opened;
    bool m_browser = true; // whether a web browser takes what is opened
    // Stays empty for the whole run; init points the program folder here.
    QTemporaryDir m_programDir;

private slots:
    void initTestCase()
    {
        // Nothing leaves the test: every opened address is only recorded.
        HelpCommands::setViewer([this](const QUrl &url) {
            opened(url);
            return m_browser;
        });
        AppState::instance().NamaAplikasi = AppState::productName();
    }
    void cleanupTestCase()
    {
        // Removes the hook so it does not outlive this object.
        HelpCommands::setViewer({});
    }
    void init()
    {
        m_opened.clear();
        m_browser = true;
        AppPaths::setProgramDir(m_programDir.path()); // no Help folder: the shipped pages are used
    }

    void helpFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QString>("file");
        // Only the exact code ID selects HelpID.html; lowercase id and an empty language fall back
        // to Help.html.
        QTest::newRow("ID") << "ID" << "HelpID.html";
        QTest::newRow("EN") << "EN" << "Help.html";
        QTest::newRow("empty") << "" << "Help.html";
        QTest::newRow("lower id") << "id" << "Help.html";
    }
    void helpFollowsTheLanguage()
    {
        QFETCH(QString, bahasa);
        QFETCH(QString, file);
        AppState::instance().Bahasa = bahasa;
        PrompterScope prompts;
        HelpCommands::HelpContents(nullptr);
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().fileName(), file);
        QFile page(m_opened.first().toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The opened URL is a local file that can be read and holds the expected text.
        QVERIFY(page.readAll().contains("MMYYYY"));
    }

    void missingHelpIsSaid()
    {
        QTemporaryDir dir;
        // An empty Help folder in the program directory is used instead of the shipped pages, so
        // the page is missing and the message names its file.
        QDir(dir.path()).mkpath(QStringLiteral("Help"));
        AppPaths::setProgramDir(dir.path());
        AppState::instance().Bahasa = QStringLiteral("EN");
        PrompterScope prompts;
        HelpCommands::HelpContents(nullptr);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(prompts->lastText().contains(QStringLiteral("Help.html")));
    }

    void helpWithoutABrowserIsSaid()
    {
        AppState::instance().Bahasa = QStringLiteral("EN");
        m_browser = false;
        PrompterScope prompts;
        HelpCommands::HelpContents(nullptr);
        // The address still reaches the viewer once, and its false answer leads to a single
        // no-browser message.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->lastText().startsWith(QStringLiteral("No web browser could open the help file")));
    }

    void websiteOnlyWhenReachable()
    {
        const QString saved = HelpCommands::website();
        // A port nobody listens on.
        HelpCommands::setWebsite(QStringLiteral("http://127.0.0.1:1/"));
        {
            PrompterScope prompts;
            HelpCommands::VisitWebsite(nullptr);
            // The check runs beside the window: its answer comes after the command returned.
            QVERIFY(prompts->asked.isEmpty());
            LUMERAK_TRY_COMPARE(prompts->lastText(),
                                QStringLiteral("Not-Connected. Check your internet connection..."));
            QVERIFY(m_opened.isEmpty());
        }
        // A listening one.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back into a for the
        // URL.
        a.sin_port = 0;
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        QCOMPARE(::listen(fd, 1), 0);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        const QString site = QStringLiteral("http://127.0.0.1:%1/").arg(ntohs(a.sin_port));
        HelpCommands::setWebsite(site);
        {
            PrompterScope prompts;
            HelpCommands::VisitWebsite(nullptr);
            // Right after the command returns nothing is opened yet; the URL arrives once the
            // background check connects.
            QVERIFY(m_opened.isEmpty());
            LUMERAK_TRY_COMPARE(m_opened.size(), 1);
            QVERIFY(prompts->asked.isEmpty());
            QCOMPARE(m_opened.first(), QUrl(site));
        }
        ::close(fd);
        // Restores the address read at the start.
        HelpCommands::setWebsite(saved);
    }

    void aboutShowsProductAndMachine()
    {
        PrompterScope prompts;
        HelpCommands::About(nullptr);
        frmAbout *about = nullptr;
        // The about box is looked up among the top-level windows, since About does not return it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if ((about = qobject_cast<frmAbout *>(w)))
                break;
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), AppState::productName());
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblProduct"))->text(), AppState::productName());
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("lblPublisher"))->text().contains(frmAbout::companyName()));
        // The system information comes as one prompt naming the Qt version and the CPU
        // architecture.
        about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click();
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->lastText().contains(QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion())));
        QVERIFY(prompts->lastText().contains(QSysInfo::currentCpuArchitecture()));
        about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }
};

QTEST_MAIN(TestSetupHelp)
#include "tst_setuphelp.moc"
