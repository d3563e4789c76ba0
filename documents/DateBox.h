// The date box of the document and voucher windows: a QDateEdit with its
// calendar, showing dates in the user's date pattern (FormatTanggal).
//   m_jtp = userDateBox(header, "txtTglJtp");
#pragma once

class QDateEdit;
class QWidget;

namespace lumerak {

QDateEdit *userDateBox(QWidget *parent, const char *objectName);

} // namespace lumerak
