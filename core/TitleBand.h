// TitleBand: the white band across the top of every child window with the
// command's title in a dark grey box, e.g. "[ CUSTOMER ]". Its geometry follows
// the window's width: the box starts a little left of the middle and ends short
// of the band's right end, the title label sits centred inside it.
#pragma once

#include <QWidget>

class QLabel;

namespace lumerak {

class TitleBand : public QWidget {
    Q_OBJECT
public:
    explicit TitleBand(const QString &title, QWidget *parent = nullptr);
    QString title() const; // the text shown, "[ " + upper-cased title + " ]"
    QLabel *label() const { return m_label; }
    static int twips(int t) { return t / 15; } // 15 twips to a pixel at 96 dpi

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QRect boxRect() const;
    QLabel *m_label;
};

} // namespace lumerak
