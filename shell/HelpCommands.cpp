#include "shell/HelpCommands.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/ChildForms.h"
#include "shell/frmAbout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumerak {

namespace {
// Opens a page in the desktop's viewer; false when none took it. Where the
// desktop opens pages through xdg-open, its answer counts: without a browser
// it ends at once with an error, which QDesktopServices would not report.
bool desktopViewer(const QUrl &url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QProcess run;
    run.setProgram(opener);
    run.setArguments({url.toString()});
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start();
    if (!run.waitForStarted(3000))
        return false;
    // A viewer that stays open keeps xdg-open waiting: that is success too.
    if (!run.waitForFinished(3000)) {
        run.setParent(nullptr);
        return true;
    }
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
#else
    return QDesktopServices::openUrl(url);
#endif
}

HelpCommands::Viewer &viewer()
{
    static HelpCommands::Viewer v;
    return v;
}

bool openInViewer(const QUrl &url)
{
    return viewer() ? viewer()(url) : desktopViewer(url);
}

QString &websiteAddress()
{
    static QString address = QStringLiteral("https://www.lumerak.com");
    return address;
}

// Opens a connection to host:port and gives up after the timeout.
bool reachable(const QString &host, int port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return false;
    bool ok = false;
    for (addrinfo *a = found; a && !ok; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, timeoutMs) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return ok;
}
} // namespace

QString HelpCommands::website() { return websiteAddress(); }

void HelpCommands::setViewer(Viewer v) { viewer() = std::move(v); }

void HelpCommands::setWebsite(const QString &address) { websiteAddress() = address; }

QString HelpCommands::helpFile(const QString &bahasa)
{
    return AppPaths::helpDir() + (bahasa == QLatin1String("ID") ? QStringLiteral("/HelpID.html")
                                                                : QStringLiteral("/Help.html"));
}

void HelpCommands::HelpContents(QWidget *owner)
{
    Q_UNUSED(owner)
    const QString file = helpFile(AppState::instance().Bahasa);
    // Without a viewer of its own the program says so, rather than leaving the user waiting.
    if (!QFileInfo::exists(file)) {
        Prompter::get().tell(QStringLiteral("The help file cannot be opened: ") + file, Prompter::defaultTitle());
        return;
    }
    if (!openInViewer(QUrl::fromLocalFile(file)))
        Prompter::get().tell(QStringLiteral("No web browser could open the help file: ") + file,
                             Prompter::defaultTitle());
}

bool HelpCommands::CekInternet() { return CekInternet(website()); }

bool HelpCommands::CekInternet(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const int port = url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
    return reachable(url.host(), port, 3000);
}

void HelpCommands::VisitWebsite(QWidget *owner)
{
    Q_UNUSED(owner)
    // The check can take seconds (the name look-up, the connection's time-out):
    // it runs on a thread of its own and the window goes on meanwhile; its
    // answer comes back to the window's thread, which then opens the site or
    // says why not.
    const QString address = website();
    QThread *check = QThread::create([address] {
        const bool connected = CekInternet(address);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [address, connected] {
                if (!connected) {
                    Prompter::get().tell(QStringLiteral("Not-Connected. Check your internet connection..."),
                                         Prompter::defaultTitle());
                    return;
                }
                if (!openInViewer(QUrl(address)))
                    Prompter::get().tell(QStringLiteral("No web browser could open ") + address,
                                         Prompter::defaultTitle());
            },
            Qt::QueuedConnection);
    });
    QObject::connect(check, &QThread::finished, check, &QObject::deleteLater);
    check->start();
}

void HelpCommands::About(QWidget *owner)
{
    // A borderless child window at the top left of the main window's working
    // area: among the other child windows once signed in, over the sign-in
    // panel before.
    auto *main = qobject_cast<QMainWindow *>(owner ? owner->window() : nullptr);
    QWidget *client = main ? main->centralWidget() : nullptr;
    auto *about = new frmAbout(client ? client : owner);
    about->setAttribute(Qt::WA_DeleteOnClose);
    if (!client) {
        about->show();
        return;
    }
    auto *area = main->findChild<QMdiArea *>();
    if (area && area->isVisible()) {
        if (QMdiSubWindow *sub = ShowChildWindow(about, area)) {
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->resize(frmAbout::boxSize().expandedTo(sub->minimumSizeHint()));
            sub->move(0, 0);
            sub->show();
            return;
        }
    }
    about->setWindowFlags(Qt::Widget);
    about->resize(frmAbout::boxSize().expandedTo(about->minimumSizeHint()));
    about->move(0, 0);
    about->show();
    about->raise();
}

} // namespace lumerak
