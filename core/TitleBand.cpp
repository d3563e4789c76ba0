/*
 * Draws the title band of a child window: a fixed-height white strip with a framed grey box and a
 * centred, upper-cased title label. resizeEvent and paintEvent both take the box from boxRect, so
 * the label and the drawn frame stay aligned as the width changes.
 */
#include "core/TitleBand.h"
#include <QLabel>
#include <QPainter>

namespace lumerak {

static const QColor kDarkGrey(0x40, 0x40, 0x40);

TitleBand::TitleBand(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShapeCaption"));
    setFixedHeight(twips(1000) + 2);
    m_label = new QLabel(QStringLiteral("[ ") + title.toUpper() + QStringLiteral(" ]"), this);
    m_label->setObjectName(QStringLiteral("LabelJudul"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    m_label->setFont(f);
    m_label->setAutoFillBackground(true);
    QPalette p = m_label->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, kDarkGrey);
    m_label->setPalette(p);
}

QString TitleBand::title() const
{
    return m_label->text();
}

QRect TitleBand::boxRect() const
{
    // The band spans the window less 10 twips each side; M is half of it.
    const int w = width() * 15;
    // For an 800-pixel band, w is 12000 and m 5990, so the box starts at x 379, y 20, and is 372
    // by 33 pixels.
    const int m = (w - 20) / 2;
    return QRect(twips(m - 300), twips(300), twips(m - 400), twips(500));
}

void TitleBand::resizeEvent(QResizeEvent *)
{
    const QRect box = boxRect();
    m_label->setGeometry(box.adjusted(twips(50), twips(100), -twips(50), -twips(80)));
}

void TitleBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(kDarkGrey);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawRect(boxRect());
}

} // namespace lumerak
