/*
 * Builds the about box: a dark-grey dialog with centred labels for the program's name, the file
 * description and version, the publisher and the rights notice, plus Close and System Info
 * buttons. The name comes from AppState's NamaAplikasi, or from the product name when that is
 * empty. System Info collects machine facts from QSysInfo into "name: value" lines and shows them
 * through the Prompter.
 */
#include "shell/frmAbout.h"
#include "core/AppState.h"
#include "core/Prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QtGlobal>

namespace lumerak {

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // An empty NamaAplikasi falls back to AppState::productName(), so the window title and the
    // large product label are never blank.
    const QString name = AppState::instance().NamaAplikasi.isEmpty() ? AppState::productName()
                                                                     : AppState::instance().NamaAplikasi;
    setWindowTitle(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    // Qt style sheets write a namespace's "::" as "--" in a type selector. The yellow border
    // therefore applies to this dialog class only, not to its labels or buttons.
    setStyleSheet(QStringLiteral("lumerak--frmAbout { border: 1px solid #FFFF80; }"));

    auto *grid = new QGridLayout(this);
    // Each label is owned by the dialog, centred and given its own sheet. It is returned so the
    // grid below can place it.
    auto label = [this](const QString &objectName, const QString &text, const QString &style) {
        auto *l = new QLabel(text, this);
        l->setObjectName(objectName);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(style);
        return l;
    };
    const QString publisherStyle = QStringLiteral("color: rgb(255,255,128); font: bold 8.25pt 'Tahoma';");
    QLabel *product = label(QStringLiteral("lblProduct"), name,
                            QStringLiteral("color: rgb(255,255,0); font: bold 18pt 'Times New Roman';"));
    QLabel *description = label(QStringLiteral("Label2"), fileDescription() + QStringLiteral(" ") + version(),
                                QStringLiteral("color: white; font: bold 14.25pt 'Times New Roman';"));
    QLabel *publisher = label(QStringLiteral("lblPublisher"), QStringLiteral("Published by ") + companyName(),
                              publisherStyle);
    QLabel *rightsNotice = label(QStringLiteral("lblPublisher2"), QStringLiteral("All rights reserved."),
                                 publisherStyle);
    QLabel *empty = label(QStringLiteral("lblPublisher3"), QString(), publisherStyle);
    m_sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    m_sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_ok = new QPushButton(QStringLiteral("&Close"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sysInfo);
    buttons->addStretch(1);
    // The button column takes rows 0–1 of column 1, beside the product name. Row 0 is held at
    // least 60 pixels high. Rows 2–5 span both columns, and column 0 takes the spare width.
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->setRowMinimumHeight(0, 60);
    grid->addWidget(product, 1, 0);
    grid->addWidget(description, 2, 0, 1, 2);
    grid->addWidget(publisher, 3, 0, 1, 2);
    grid->addWidget(rightsNotice, 4, 0, 1, 2);
    grid->addWidget(empty, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(boxSize());

    // Close only closes the dialog; no accept or reject result is set.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
    connect(m_sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

QString frmAbout::systemInformation()
{
    QStringList lines;
    auto add = [&lines](const QString &name, const QString &value) {
        // A value that is blank after trimming drops its whole line. For example, an empty host
        // name leaves out "Computer name: " entirely. A kernel line that is only the joining space
        // is also dropped.
        if (!value.trimmed().isEmpty())
            lines << name + QStringLiteral(": ") + value;
    };
    add(QStringLiteral("Operating system"), QSysInfo::prettyProductName());
    add(QStringLiteral("Kernel"), QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    add(QStringLiteral("Processor"), QSysInfo::currentCpuArchitecture());
    add(QStringLiteral("Computer name"), QSysInfo::machineHostName());
    add(QStringLiteral("Program built for"), QSysInfo::buildAbi());
    add(QStringLiteral("Qt version"), QString::fromLatin1(qVersion()));
    return lines.join(u'\n');
}

void frmAbout::StartSysInfo()
{
    const QString info = systemInformation();
    // The text is empty only when every value was blank. In that case the fixed message is shown
    // under the default title instead of an empty box.
    if (info.isEmpty())
        Prompter::get().tell(QStringLiteral("System Information Is Unavailable At This Time"),
                             Prompter::defaultTitle());
    else
        Prompter::get().tell(info, QStringLiteral("System Information"));
}

} // namespace lumerak
