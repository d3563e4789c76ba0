// The window shown while the program loads its parameters and lists: the
// product name, what the program is, and the company the books belong to
// (name, slogan and address from the report-header lines).
#pragma once

#include "core/Startup.h"

#include <QWidget>

class QLabel;

namespace lumerak {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(AppState &state, QWidget *parent = nullptr);

    // Shows the window centred and draws it at once, before the long loading steps.
    void showNow();

    // Lets the start-up show a splash while it loads and close it afterwards:
    //   Startup::Hooks hooks; Splash::attach(hooks); startup.run(hooks);
    static void attach(Startup::Hooks &hooks, AppState &state = AppState::instance());

    // What the program's version information says of itself.
    static QString fileDescription();
    static QString companyName();
    static QString legalNotice();

    // Company name, line break, slogan and first address line, line break, second address line.
    static QString companyBlock(const AppState &state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppState &m_state;
    QLabel *m_company = nullptr;
};

} // namespace lumerak
