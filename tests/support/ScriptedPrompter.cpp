/*
 * Answers a Prompter's boxes from the queued answers first, then by the box's buttons;
 * PrompterScope installs one for its lifetime and then puts the previous prompter back.
 */
#include "ScriptedPrompter.h"

namespace lumerak::test {

Prompter::Answer ScriptedPrompter::ask(Buttons buttons, Icon icon, const QString &title, const QString &text)
{
    asked.append({buttons, icon, title, text});
    // A queued answer is taken whatever the buttons are, so the queue must match the boxes' order.
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (buttons) {
    case YesNo:
    case YesNoCancel: return AnswerYes;
    case AbortRetryIgnore: return AnswerAbort;
    case RetryCancel: return AnswerCancel; // never retry for ever in a test
    case RetryQuit: return AnswerQuit;
    default: return AnswerOk;
    }
}

PrompterScope::PrompterScope() : m_p(std::make_shared<ScriptedPrompter>())
{
    m_previous = Prompter::install(m_p);
}

PrompterScope::~PrompterScope() { Prompter::install(m_previous); }

} // namespace lumerak::test
