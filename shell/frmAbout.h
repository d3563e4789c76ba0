// frmAbout: the about box — the product's name and description, its maker
// and rights notice, and a button that shows what this computer is (system,
// kernel, processor, machine name, the Qt version the program runs on).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumerak {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    static QString fileDescription() { return QStringLiteral("Accounting and Trading Back Office"); }
    static QString companyName() { return QStringLiteral("Lumerak"); }
    static QString version() { return QStringLiteral("1.0"); }
    // About 9465 by 5265 twips.
    static QSize boxSize() { return QSize(630, 350); }
    // The machine data shown by System Info, one "name: value" per line.
    static QString systemInformation();

    void StartSysInfo();

private:
    QPushButton *m_sysInfo, *m_ok;
};

} // namespace lumerak
