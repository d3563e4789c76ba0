// WaitCursor: the hourglass while a setup screen reads or writes the books,
// put back however the step ends (a failed statement included).
//   { WaitCursor busy; store.save(...); }
#pragma once

namespace lumerak {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_on = false;
};

} // namespace lumerak
