// Rights: what a signed-in user may do inside one menu command's window —
// view (search), add, edit, delete (hapus) and print. Read from the user's
// SecurityUser row when the command opens its window, and kept by that window
// (ChildScreen), so opening another command never changes what an open window
// allows; every handler that writes, deletes or prints checks it.
#pragma once

namespace lumerak {

struct Rights {
    bool view = false;
    bool add = false;
    bool edit = false;
    bool hapus = false; // delete; also the Cancel buttons of the documents
    bool print = false;

    static Rights none() { return {}; }
    static Rights all() { return {true, true, true, true, true}; }
    bool any() const { return view || add || edit || hapus || print; }
    friend bool operator==(const Rights &, const Rights &) = default;
};

} // namespace lumerak
