/*
 * Implements the boxes that partner screens share and the messages they show for a delete.
 * TermBoxes builds a row of three right-aligned number boxes and checks each one as it is left,
 * reading them through PartnerRecord's term parsers. AmountBox keeps the stored figure beside the
 * box text, so an untouched box gives that figure back unrounded. It works with a window's
 * ShownFigures to say whether the user typed in the box, and to follow a new stored figure after a
 * refused save.
 */
#include "masterdata/PartnerFields.h"
#include "core/NumberBoxCheck.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ShownFigures.h"
#include "masterdata/PartnerRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

bool tellRemoval(PartnerRecord::Removal r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case PartnerRecord::Removal::Deleted: return true;
    // NotFound and InUse are told with the application name as the caption, while Aborted stays
    // silent. The return after the switch covers values outside the enum.
    case PartnerRecord::Removal::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case PartnerRecord::Removal::InUse: Prompter::get().tell(s.PesanTidakBisaHapus, s.NamaAplikasi); return false;
    case PartnerRecord::Removal::Aborted: return false;
    }
    return false;
}

bool tellInUse(PartnerRecord::Removal r)
{
    if (r != PartnerRecord::Removal::InUse)
        return false;
    Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
    return true;
}

TermBoxes::TermBoxes(QWidget *parent)
    : QObject(parent)
{
    m_row = new QWidget(parent);
    auto *h = new QHBoxLayout(m_row);
    h->setContentsMargins(0, 0, 0, 0);
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(m_row);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(60);
        e->setAlignment(Qt::AlignRight);
        TextLimit::fitNumber(e);
        // m_telling blocks the check while a message is up, so an editingFinished raised as focus
        // moves to the message does not tell a second time.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isModified() && !m_telling)
                checkBox(e);
        });
        return e;
    };
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QLatin1String(text), m_row);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_dis = box("txtnDis");
    m_wDis = box("txtnwDis");
    m_jtp = box("txtnJTP");
    h->addWidget(m_dis);
    h->addWidget(label("lblTerm2", "/"));
    h->addWidget(m_wDis);
    h->addWidget(label("lblTerm3", ", n/"));
    h->addWidget(m_jtp);
    h->addStretch(1);
}

void TermBoxes::blank()
{
    for (QLineEdit *e : {m_dis, m_wDis, m_jtp})
        e->setText(QStringLiteral("0"));
}

void TermBoxes::show(double nDis, double nwDis, double nJTP)
{
    m_dis->setText(QString::number(nDis));
    m_wDis->setText(QString::number(nwDis));
    m_jtp->setText(QString::number(nJTP));
}

bool TermBoxes::checkBox(QLineEdit *box)
{
    double v = 0;
    // The first box is a discount and takes any number. The other two are days and must round into
    // 16 bits, so "40000" fails.
    const bool ok = box == m_dis ? PartnerRecord::termDiscount(box->text(), &v) : PartnerRecord::termDays(box->text(), &v);
    if (ok)
        return true;
    m_telling = true;
    Prompter::get().tell(AppState::instance().PesanNumerik, AppState::instance().NamaAplikasi);
    m_telling = false;
    box->setFocus();
    return false;
}

bool TermBoxes::check()
{
    // The checks short-circuit at the first bad box, so only one message is told and focus lands
    // on that box.
    return checkBox(m_dis) && checkBox(m_wDis) && checkBox(m_jtp);
}

double TermBoxes::discount() const
{
    double v = 0;
    // The parse result is ignored here, so a text that does not read gives 0; check is what
    // refuses it before a save.
    PartnerRecord::termDiscount(m_dis->text(), &v);
    return v;
}

double TermBoxes::discountDays() const
{
    double v = 0;
    PartnerRecord::termDays(m_wDis->text(), &v);
    return v;
}

double TermBoxes::dueDays() const
{
    double v = 0;
    PartnerRecord::termDays(m_jtp->text(), &v);
    return v;
}

AmountBox::AmountBox(QLineEdit *box, QObject *parent)
    : QObject(parent)
    , m_box(box)
{
    box->setAlignment(Qt::AlignRight);
    TextLimit::fitNumber(box);
    // A typed amount replaces the stored one; otherwise the stored value stays exact.
    connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    // Only a box the user changed is rewritten in the amount format, so a stored figure set by
    // code keeps its text.
    connect(box, &QLineEdit::editingFinished, this, [this] {
        if (m_box->isModified())
            m_box->setText(Formats::amount(TextToNumber(m_box->text())));
    });
    // Checked as it is left, before the rewrite above reads it: "1e3" is told, never shown as 13.00.
    NumberBoxCheck::watch(box, NumberBoxCheck::Sign::Any);
}

void AmountBox::setValue(double value)
{
    m_stored = value;
    m_edited = false;
    m_box->setText(Formats::amount(value));
    // The modified flag is cleared so that leaving the box does not reformat a figure that code
    // set.
    m_box->setModified(false);
}

void AmountBox::blank()
{
    setValue(0);
    // A plain "0" replaces the formatted zero, while m_stored stays 0 and m_edited stays false.
    m_box->setText(QStringLiteral("0"));
}

bool AmountBox::check()
{
    // An untouched box holds a stored figure, so it passes without being parsed again.
    return !m_edited || NumberBoxCheck::checkBox(m_box);
}

double AmountBox::value() const
{
    // Until the user types, the exact stored double is returned, not a reread of the formatted
    // text, which may have lost decimals.
    return m_edited ? TextToNumber(m_box->text()) : m_stored;
}

void AmountBox::show(ShownFigures &figures, double value)
{
    setValue(value);
    // The box is remembered after its text is set, so ShownFigures compares later text against
    // what was actually shown.
    figures.remember(m_box);
}

BalanceJournal::OpeningBox AmountBox::handed(const ShownFigures &figures) const
{
    return figures.untouched(m_box) ? BalanceJournal::OpeningBox::AsShown : BalanceJournal::OpeningBox::Typed;
}

void AmountBox::follow(ShownFigures &figures, double stored)
{
    // The exact figure behind the text follow() shows.
    if (figures.untouched(m_box))
        m_stored = stored;
    figures.follow(m_box, Formats::amount(stored));
}

} // namespace lumerak
