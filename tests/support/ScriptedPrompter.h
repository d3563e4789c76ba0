// A Prompter for tests: answers from a queue and records every question.
// With no answer queued it takes the first button (Ok, Yes or Abort), and
// Cancel in a Retry/Cancel box, Quit in a Retry/Quit box.
#pragma once

#include "core/Prompter.h"
#include <QList>
#include <QQueue>

namespace lumerak::test {

class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        Buttons buttons;
        Icon icon;
        QString title;
        QString text;
    };
    QQueue<Answer> answers;
    QList<Asked> asked;

    Answer ask(Buttons buttons, Icon icon, const QString &title, const QString &text) override;
    void queue(std::initializer_list<Answer> list) { for (auto a : list) answers.enqueue(a); }
    QString lastText() const { return asked.isEmpty() ? QString() : asked.last().text; }
};

// Installs a ScriptedPrompter for the lifetime of the object.
class PrompterScope {
public:
    PrompterScope();
    ~PrompterScope();
    ScriptedPrompter &operator*() { return *m_p; }
    ScriptedPrompter *operator->() { return m_p.get(); }
private:
    std::shared_ptr<ScriptedPrompter> m_p;
    std::shared_ptr<Prompter> m_previous;
};

} // namespace lumerak::test
