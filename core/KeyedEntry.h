// KeyedEntry: whether the record a window keys holds something the user keyed
// since it was opened for keying (New or Edit): an edit of a box, a choice in
// a list, a tick, a line added or removed, or a change of what the window
// holds of the record in no box (a product's chosen photos), which the window
// gives as a state of its own. What the window fills itself as the record
// opens (the number, the date, a proposed account, the stored photos) is not
// keyed: the form is taken as it stands once the command that opened the
// record is done, and compared with the form as it is now.
//   m_keyed = new KeyedEntry(this, [this] { return QList<QWidget *>{m_toolbar, m_searchFrame}; });
//   m_keyed->start();                          // the record opened for keying (the bases' Hidebuttons)
//   KeyedEntry::of(this)->addOwnState([this] { return photoState(); }); // a window's part in no box
//   KeyedEntry::holdsKeyed(toolbar)            // the Exit key asks (`shell/WindowKeys`)
//
// `KeyedEntry` is written once, for both screen bases (`MasterScreen`, `DocumentScreen`); what
// is not the record (the toolbar, the search frame, a master's list) is left out of the comparison.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumerak {

class KeyedEntry : public QObject {
    Q_OBJECT
public:
    // form: the screen; notRecord: its parts that are not the record.
    KeyedEntry(QWidget *form, std::function<QList<QWidget *>()> notRecord);

    // The record was opened for keying: what the form shows once the command
    // is done is where keying starts.
    void start();
    // Whether the record holds something keyed since start(). False until the
    // command that opened the record is done (nothing can have been keyed yet).
    bool keyed() const;
    // A part of the record the window holds in no box: `state` gives it as a
    // text that changes whenever the part does, and is compared as a box is.
    void addOwnState(std::function<QString()> state);

    // The form's own, or null.
    static KeyedEntry *of(const QWidget *form);
    // Whether the screen `part` is in (the screen itself, its toolbar ...)
    // keys a record that holds something the user keyed.
    static bool holdsKeyed(const QWidget *part);

private:
    QStringList formState() const;

    QWidget *m_form;
    std::function<QList<QWidget *>()> m_notRecord;
    QList<std::function<QString()>> m_ownStates;
    QStringList m_start;
    bool m_settled = false;
    quint64 m_run = 0;
};

} // namespace lumerak
