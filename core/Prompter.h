// Prompter: the one way the program asks or tells the user anything. The
// program installs MessageBoxPrompter (a QMessageBox, over the child window in
// use when the main window shows it); tests install a scripted
// one that answers from a queue and records every question.
//   Prompter::get().ask(Prompter::YesNo, Prompter::Question, NamaAplikasi, "Delete ?")
#pragma once

#include <QString>
#include <memory>

namespace lumerak {

class Prompter {
public:
    enum Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel, RetryQuit };
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    enum Answer { AnswerOk, AnswerCancel, AnswerYes, AnswerNo, AnswerAbort, AnswerRetry, AnswerIgnore, AnswerQuit };

    virtual ~Prompter() = default;
    virtual Answer ask(Buttons buttons, Icon icon, const QString &title, const QString &text) = 0;

    // Shorthands for the common boxes.
    void tell(const QString &text, const QString &title = QString(), Icon icon = Information);
    bool confirm(const QString &text, const QString &title = QString(), Icon icon = Question); // Yes/No, true on Yes

    // The active prompter (a QMessageBox one unless something else was installed).
    static Prompter &get();
    // Installs a prompter; the previous one is returned so tests can restore it.
    static std::shared_ptr<Prompter> install(std::shared_ptr<Prompter> p);
    // Title used when a box has none of its own: the product name.
    static QString defaultTitle();
};

// Asks with QMessageBox (the program's own boxes).
class MessageBoxPrompter : public Prompter {
public:
    Answer ask(Buttons buttons, Icon icon, const QString &title, const QString &text) override;
};

} // namespace lumerak
