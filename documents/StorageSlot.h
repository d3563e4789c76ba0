// StorageSlot: the store a document window saves through, made on first use
// from the registered kind (Storage::make(db)), or the one a test put in:
//   StorageSlot<PurchaseOrderStorage> m_storage;
//   w->setStorage(...)  ->  m_storage.set(std::move(storage));
//   if (auto *s = m_storage.get(db(), QStringLiteral("Purchase orders cannot be stored in this program.")))
// When none is registered, get() tells the given text (if any) and gives null.
#pragma once

#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QString>
#include <memory>

namespace lumerak {

template <typename Storage>
class StorageSlot {
public:
    void set(std::unique_ptr<Storage> storage)
    {
        m_storage = std::move(storage);
        m_looked = true;
    }

    Storage *get(Db &db, const QString &missingText = QString())
    {
        if (!m_looked) {
            m_storage = Storage::make(db);
            m_looked = true;
        }
        if (!m_storage && !missingText.isEmpty())
            Prompter::get().tell(missingText, AppState::instance().NamaAplikasi);
        return m_storage.get();
    }

    // The store as it stands, none made.
    Storage *current() const { return m_storage.get(); }

private:
    std::unique_ptr<Storage> m_storage;
    bool m_looked = false;
};

} // namespace lumerak
