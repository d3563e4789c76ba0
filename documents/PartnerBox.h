// PartnerBox: the partner box of a document header — the customer box of the
// sales windows, the vendor box of the purchase windows. An editable combo
// whose list shows four columns (phone, name, code, address) and whose text is
// what was typed or the code of the partner found. Its keys: leaving it or
// Enter while keying looks the text up, F2 reloads the list and opens it, Down
// opens it; a row chosen from the list is handed to the window. The list is
// filled whole (fill) or read a page at a time from the books and narrowed to
// what is typed (setPages, the customer box). Codes that match the typed one
// only in case open the list on them (openOn), as core/PickBox does.
//   auto *box = new PartnerBox(PartnerBox::make(header, "txtKodeSup"), this);
//   box->onLookUp = [this] { CariSupplier(); };
#pragma once

#include "documents/LookupList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace lumerak {

class PartnerBox : public QObject {
    Q_OBJECT
public:
    struct Row {
        QString phone, name, code, address;
    };

    PartnerBox(QComboBox *combo, QObject *parent);

    // A new combo for a partner box, named as the screen names it.
    static QComboBox *make(QWidget *parent, const QString &objectName);

    QComboBox *combo() const { return m_combo; }
    // The list replaced by these rows; the text stays.
    void fill(const QList<Row> &rows);
    // The list read a page at a time (rows of the four columns, by the page
    // function), narrowed to what the user types; from then on the list is
    // that. Setting it again reads it again from the start, every row, when
    // wanted; the text stays.
    using Pages = std::function<QList<Row>(const QString &prefix, int offset, int limit)>;
    void setPages(const Pages &pages);
    LookupList *pagedList() const { return m_list; }
    // One more row (a partner registered meanwhile), its code put into the text.
    void append(const Row &row);
    // The code of a row of the list.
    QString codeAt(int row) const;
    // Opens the list on the rows of these codes only (partners whose codes
    // match the typed one only in case): the list narrowed to the box's text
    // is read until it holds them; nothing is taken, the text stays.
    void openOn(const QStringList &codes);

    std::function<bool()> keying;         // the window keys a document
    std::function<void()> onLookUp;       // leaving the box, or Enter while keying
    std::function<void()> onReload;       // F2: the list read again (then opened)
    std::function<void(int)> onPicked;    // a row chosen from the list

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_combo;
    Pages m_pages;
    LookupList *m_list = nullptr;
};

} // namespace lumerak
