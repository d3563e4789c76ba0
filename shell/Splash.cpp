/*
 * Builds the frameless, always-on-top start-up window: program name and description on white over
 * the upper part, and a dark band below with the publisher and developer lines and the company
 * block. Splash::attach wires it into Startup's hooks; showSplash builds it and draws it at once
 * with showNow, and closeSplash closes and destroys it. The two lambdas share one heap-held
 * holder, so closeSplash finds what showSplash made. The company block is rebuilt from the
 * AppState on every show, so header lines read after construction still appear.
 */
#include "shell/Splash.h"

#include "core/AppState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace lumerak {

namespace {

// 12330 x 6165 twips at 15 twips to the pixel.
constexpr int kWidth = 822;
constexpr int kHeight = 411;

// The label is parented, so Qt deletes it with the window; the colour goes through the WindowText
// palette role.
QLabel *label(const QString &text, QWidget *parent, const QFont &font, const QColor &colour, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAlignment(align);
    return l;
}

} // namespace

QString Splash::fileDescription() { return QStringLiteral("Accounting and trading back office"); }
QString Splash::companyName() { return QStringLiteral("Lumerak"); }
QString Splash::legalNotice() { return QStringLiteral("The Lumerak Accounting developers"); }

QString Splash::companyBlock(const AppState &s)
{
    // Only the address lines are trimmed, and the separators stay when fields are empty: name "A",
    // slogan "B", addresses " X " and "Y" give "A\nB X\nY".
    return s.HeaderNamaPerusahaan + QLatin1Char('\n') + s.HeaderSlogan + QLatin1Char(' ') + s.HeaderAlamat1.trimmed()
           + QLatin1Char('\n') + s.HeaderAlamat2.trimmed();
}

Splash::Splash(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_state(state)
{
    setWindowTitle(state.NamaAplikasi);
    setFixedSize(kWidth, kHeight);
    // Without auto-fill the white Window colour set below is never painted.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const QColor darkGrey(0x40, 0x40, 0x40);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    QFont big = serif;
    big.setPointSizeF(36);
    QFont sub = serif;
    sub.setPointSizeF(15.75);
    topLayout->addStretch();
    topLayout->addWidget(label(state.NamaAplikasi, top, big, darkGrey, Qt::AlignCenter));
    auto *description = label(fileDescription(), top, sub, darkGrey, Qt::AlignCenter);
    description->setObjectName(QStringLiteral("Label2"));
    topLayout->addWidget(description);
    topLayout->addStretch();
    // Stretch factors 2 and 1 give the top part about two thirds of the fixed height and the band
    // the rest.
    outer->addWidget(top, 2);

    // The dark band across the lower third.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, darkGrey);
    band->setPalette(bandPalette);
    auto *bandLayout = new QHBoxLayout(band);
    // Taken from the widget's default font, not the serif one used above.
    QFont small = font();
    small.setPointSizeF(8.25);
    small.setBold(true);

    auto *left = new QVBoxLayout;
    auto *publisher = label(QStringLiteral("Publisher : ") + companyName(), band, small, Qt::white,
                            Qt::AlignRight | Qt::AlignVCenter);
    publisher->setObjectName(QStringLiteral("lblPublisher"));
    auto *developer = label(QStringLiteral("Developer : ") + legalNotice(), band, small, Qt::white,
                            Qt::AlignRight | Qt::AlignVCenter);
    developer->setObjectName(QStringLiteral("lblPublisher2"));
    left->addStretch();
    left->addWidget(publisher);
    left->addWidget(developer);
    left->addStretch();
    bandLayout->addLayout(left, 1);

    // Kept as a member so showEvent can reset its text.
    m_company = label(companyBlock(state), band, small, Qt::white, Qt::AlignCenter);
    m_company->setObjectName(QStringLiteral("LblVersi2"));
    bandLayout->addWidget(m_company, 1);
    outer->addWidget(band, 1);
}

void Splash::showEvent(QShowEvent *event)
{
    // The company block follows the header lines each time the window comes up.
    m_company->setText(companyBlock(m_state));
    QWidget::showEvent(event);
}

void Splash::showNow()
{
    // With no primary screen the window stays where Qt puts it.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    // Drawn once, when the window system shows the window: the loading steps
    // that follow keep the event loop from running, so the events that show
    // it are handled here (the company block is already set by showEvent).
    show();
    QElapsedTimer waited;
    waited.start();
    // Waits at most 500 ms for the window to be exposed; user input is excluded so no click or key
    // is handled in mid start-up, and the 1 ms sleep keeps the loop from spinning. With no native
    // window the loop does not run.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!windowHandle()->isExposed())
            QThread::msleep(1);
    }
    // One more pass paints the window once it is exposed.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Splash::attach(Startup::Hooks &hooks, AppState &state)
{
    // A second showSplash replaces and destroys the first splash; a closeSplash with nothing shown
    // skips close and resets an empty pointer.
    auto splash = std::make_shared<std::unique_ptr<Splash>>();
    // The state is captured by reference and must outlive the hooks.
    hooks.showSplash = [splash, &state] {
        *splash = std::make_unique<Splash>(state);
        (*splash)->showNow();
    };
    hooks.closeSplash = [splash] {
        if (*splash)
            (*splash)->close();
        splash->reset();
    };
}

} // namespace lumerak
