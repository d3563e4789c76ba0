// SetupOutcome: what a master screen tells of a delete its store answered
// (SetupDelete, CodeTable): the question's refusal of a record others name,
// and after the delete the reason it did not happen. The texts of a record
// not there and of a refusal by the books are the screen's own.
//   bool fBiaya::deleteRefused() { return SetupOutcome::refused(m_store.deletable(m_kode->text())); }
#pragma once

#include "masterdata/CodeTable.h"

namespace lumerak::SetupOutcome {

// Before the delete question: a record others name is told (PesanTidakBisaHapus); true then.
bool refused(SetupDelete r);
// After the delete: true when it is done; else tells notFound for a record
// that is not there, PesanTidakBisaHapus for one others name, failureText
// for one the books refused, nothing when the user cancelled.
bool deleted(SetupDelete r, const QString &notFound, const QString &failureText = QString());

} // namespace lumerak::SetupOutcome
