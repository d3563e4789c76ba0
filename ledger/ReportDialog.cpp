#include "ledger/ReportDialog.h"
#include "ledger/ReportChoice.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "report/CetakLaporan.h"
#include "report/ReportError.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

ReportDialog::ReportDialog(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setWindowTitle(AppState::instance().NamaAplikasi.isEmpty() ? AppState::productName()
                                                               : AppState::instance().NamaAplikasi);

    auto makeButton = [this](const char *name, const QString &icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(AppPaths::iconsDir() + QLatin1Char('/') + icon));
        b->setIconSize(QSize(28, 28));
        b->setFixedSize(36, 36);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    auto makeLabel = [this](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: black"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    OKButton = makeButton("OKButton", QStringLiteral("print.bmp"), QStringLiteral("Print"));
    CancelButton = makeButton("CancelButton", QStringLiteral("close.bmp"), QStringLiteral("Exit"));
    lblPrint = makeLabel("lblPrint", QStringLiteral("&Print"));
    lblClose = makeLabel("lblClose", QStringLiteral("E&xit"));
    lblPrint->setBuddy(OKButton);
    lblClose->setBuddy(CancelButton);

    auto *buttons = new QGridLayout;
    buttons->addWidget(OKButton, 0, 0, Qt::AlignCenter);
    buttons->addWidget(CancelButton, 0, 1, Qt::AlignCenter);
    buttons->addWidget(lblPrint, 1, 0);
    buttons->addWidget(lblClose, 1, 1);
    buttons->setColumnStretch(2, 1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buttons);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
    outer->addStretch(1);

    connect(OKButton, &QToolButton::clicked, this, &ReportDialog::print);
    connect(CancelButton, &QToolButton::clicked, this, [this] { CloseChildForm(this); });

    m_launcher = [](Db &db, const ReportRequest &r, QWidget *parent) { CetakLaporan::launch(db, r, parent); };
}

bool ReportDialog::indonesian() const
{
    return AppState::instance().indonesian();
}

void ReportDialog::digitsOnly(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

bool ReportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblPrint) {
            OKButton->click();
            return true;
        }
        if (watched == lblClose) {
            CancelButton->click();
            return true;
        }
    }
    return ChildScreen::eventFilter(watched, event);
}

void ReportDialog::print()
{
    try {
        std::optional<ReportRequest> request = buildRequest();
        if (!request)
            return;
        ReportChoice::fillFromState(*request, AppState::instance());
        // The print right of this window's own command, whatever was opened since.
        request->printRight = rights().print;
        m_launcher(db(), *request, this);
    } catch (const DbError &e) {
        Prompter::get().tell(e.text(), QString(), Prompter::Information);
    } catch (const ReportError &e) {
        Prompter::get().tell(e.text(), QString(), Prompter::Information);
    } catch (const std::exception &e) {
        Prompter::get().tell(QString::fromLocal8Bit(e.what()), QString(), Prompter::Information);
    }
}

} // namespace lumerak
